// quorvel-batch with three more operations, for tests that run the console
// program as a person would and need to know exactly where it was stopped:
//   91, 93  append "<workbook name> A" or "... C" to journal.txt beside the workbook;
//   90      on one.xlsx only, prints "waiting for Ctrl+C" and runs until a stop is requested;
//   94      on two.xlsx only, kills the spreadsheet application's process and then
//           asks the workbook its name, as an operation would that is cut off
//           mid-way (it fails when that call fails).
// Every other type code makes the product's own operation.
#include "BatchCommand.h"
#include "ConsoleOutput.h"
#include "automation/VexBook.h"
#include "engine/BatchOperation.h"
#include "engine/RunContext.h"
#include "operations/OperationFactory.h"
#include "sheetserver/com/ServerIds.h"

#include <windows.h>
#include <tlhelp32.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

class CJournalOperation : public BatchOperation {
public:
    CJournalOperation(int typeCode, const char* label) : m_typeCode(typeCode), m_label(label) {}
    int GetTypeCode() const override { return m_typeCode; }

    bool Execute(CVexBook& workbook) override {
        BatchOperation::Execute(workbook);
        std::wstring folder, name;
        workbook.Path(folder);
        workbook.Name(name);
        std::ofstream journal(std::filesystem::path(folder + L"\\journal.txt"), std::ios::app);
        journal << std::string(name.begin(), name.end()) << ' ' << m_label << '\n';
        return journal.good();
    }

private:
    int m_typeCode;
    const char* m_label;
};

class CWaitForStopOperation : public CJournalOperation {
public:
    CWaitForStopOperation() : CJournalOperation(90, "wait") {}

    bool Execute(CVexBook& workbook) override {
        CJournalOperation::Execute(workbook);
        std::wstring name;
        workbook.Name(name);
        if (name != L"one.xlsx") return true;
        PrintLine(L"waiting for Ctrl+C");
        while (!GetRunContext()->IsStopRequested()) SwitchToThread();
        return true;
    }
};

// Ends every process of the substitute spreadsheet application at once, as
// a crash would, once it takes no more activations (before that, Wine would
// keep its class registered and no new instance could start).
void KillSpreadsheetApplication() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, L"sheetserver.exe") != 0) continue;
        const std::wstring settledName = sheetserver::kSettledEventPrefix + std::to_wstring(entry.th32ProcessID);
        if (HANDLE settled = OpenEventW(SYNCHRONIZE, FALSE, settledName.c_str())) {
            WaitForSingleObject(settled, INFINITE);
            CloseHandle(settled);
        }
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(process, 9);
            WaitForSingleObject(process, INFINITE);
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
}

class CKillApplicationOperation : public CJournalOperation {
public:
    CKillApplicationOperation() : CJournalOperation(94, "kill") {}

    bool Execute(CVexBook& workbook) override {
        CJournalOperation::Execute(workbook);
        std::wstring name;
        workbook.Name(name);
        if (name != L"two.xlsx") return true;
        KillSpreadsheetApplication();
        return workbook.Name(name);
    }
};

std::unique_ptr<BatchOperation> CreateTestOperation(int typeCode) {
    switch (typeCode) {
    case 90:
        return std::make_unique<CWaitForStopOperation>();
    case 91:
        return std::make_unique<CJournalOperation>(91, "A");
    case 93:
        return std::make_unique<CJournalOperation>(93, "C");
    case 94:
        return std::make_unique<CKillApplicationOperation>();
    default:
        return CreateOperation(typeCode);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) { return BatchMain(argc - 1, argv + 1, CreateTestOperation); }
