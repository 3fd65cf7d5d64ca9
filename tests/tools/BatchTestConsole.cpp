// quorvel-batch with three more operations, for tests that run the console
// program as a person would and need to know exactly where it was stopped:
//   91, 93  append "<workbook name> A" or "... C" to journal.txt beside the workbook;
//   90      on one.xlsx only, prints "waiting for Ctrl+C" and runs until a stop is requested.
// Every other type code makes the product's own operation.
#include "BatchCommand.h"
#include "ConsoleOutput.h"
#include "automation/VexBook.h"
#include "engine/BatchOperation.h"
#include "engine/RunContext.h"
#include "operations/OperationFactory.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>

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

std::unique_ptr<BatchOperation> CreateTestOperation(int typeCode) {
    switch (typeCode) {
    case 90:
        return std::make_unique<CWaitForStopOperation>();
    case 91:
        return std::make_unique<CJournalOperation>(91, "A");
    case 93:
        return std::make_unique<CJournalOperation>(93, "C");
    default:
        return CreateOperation(typeCode);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) { return BatchMain(argc - 1, argv + 1, CreateTestOperation); }
