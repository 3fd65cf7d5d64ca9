/*
 * Names the file an operation writes next to its workbook, removes any old file at that path, and
 * waits for the new one to appear. NameOutputTarget builds the path. ClearOutputTarget deletes
 * what is there, so it comes before the write starts, and WaitForOutputTarget or AwaitOutputTarget
 * follow it. The waits test the file system every kPollMs, let window messages through, and give
 * up at the run context's OutputWaitLimitMs.
 */
#include "operations/OutputTarget.h"

#include "automation/VexBook.h"
#include "automation/VexSheet.h"
#include "engine/BatchOperation.h"
#include "engine/RunContext.h"
#include "util/MessagePump.h"
#include "util/Paths.h"
#include "util/Text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Between two tests of the file system the thread sleeps this long unless a
// message arrives: short enough that a finished file is seen at once, long
// enough not to keep a core busy.
constexpr DWORD kPollMs = 25;

std::wstring SystemErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // When there is no system text the code is shown as a number, such as "error 5".
    std::wstring text = length ? std::wstring(buffer, length) : FormatText(L"error %lu", error);
    LocalFree(buffer);
    // System texts end with a period and a line break, which are trimmed so the text fits inside a
    // sentence.
    TrimChars(text, L" \r\n.");
    return text;
}

// The file exists, from the file system's point of view (it may still be
// held open by whoever writes it).
bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Opening for update fails with a sharing violation while another program
// holds the file.
bool IsHeldOpen(const std::wstring& path) {
    FILE* file = _wfopen(path.c_str(), L"rb+");
    if (file) {
        fclose(file);
        return false;
    }
    // Any other failure, such as a read-only file, counts as not held, and the deletion below then
    // reports it.
    return _doserrno == ERROR_SHARING_VIOLATION;
}

void WaitBriefly() { MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT); }

void PumpPendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) PumpMessages();
}

}  // namespace

bool NameOutputTarget(BatchOperation& operation, CVexBook& workbook, CVexSheet* sheet, std::wstring_view extension,
                      OutputTarget& target) {
    std::wstring folder;
    std::wstring name;
    if (!workbook.Path(folder) || !workbook.Name(name)) {
        operation.ReportError(L"Can not read the path of the workbook to name its output\n");
        return false;
    }
    // A root folder already ends in a backslash, so a backslash is added only when it is missing.
    if (folder.empty() || folder.back() != L'\\') folder += L'\\';
    // Everything from the last dot is dropped, and a name with no dot is kept whole; for example,
    // folder "C:\data", name "Sales.xlsx", sheet "Q1" and ".csv" give "C:\data\Sales_Q1.csv".
    std::wstring stem = name.substr(0, name.rfind(L'.'));
    if (sheet) {
        std::wstring sheetName;
        if (!sheet->GetName(sheetName)) {
            operation.ReportError(L"Can not read the worksheet's name to name the output of [%s]\n", name.c_str());
            return false;
        }
        stem += L"_" + sheetName;
    }
    target.Folder = folder;
    target.Stem = stem;
    target.Path = folder + stem + std::wstring(extension);
    return true;
}

bool ClearOutputTarget(BatchOperation& operation, const std::wstring& path) {
    const RunContext* context = operation.GetRunContext();
    // Without an owner window the user cannot be asked to close the file, so that case fails at
    // once.
    const HWND owner = context && context->MainWindow ? context->MainWindow->GetOwnerWindow() : nullptr;
    while (PathExists(path)) {
        if (IsHeldOpen(path)) {
            if (!owner) {
                operation.ReportError(L"File %s is opening in another program; close it and run again\n",
                                      path.c_str());
                return false;
            }
            const std::wstring text = FormatText(L"File %s is opening, please close the file", path.c_str());
            MessageBoxW(owner, text.c_str(), L"Error", MB_OK);
            // The message box blocks until it is dismissed, then the file is tested again; this
            // repeats for as long as the file stays held.
            continue;
        }
        if (!DeleteFileW(path.c_str())) {
            const DWORD error = GetLastError();
            // The file vanished between the two tests, which is the wanted outcome.
            if (error == ERROR_FILE_NOT_FOUND) break;
            operation.ReportError(L"Can not delete the old file %s: %s\n", path.c_str(),
                                  SystemErrorText(error).c_str());
            return false;
        }
        break;
    }
    // A deletion completes once the last handle to the file is closed.
    const ULONGLONG start = GetTickCount64();
    const DWORD limit = context ? context->OutputWaitLimitMs : RunContext::kDefaultOutputWaitLimitMs;
    while (PathExists(path)) {
        if (GetTickCount64() - start >= limit) {
            operation.ReportError(L"The old file %s is still there after its deletion\n", path.c_str());
            return false;
        }
        WaitBriefly();
    }
    return true;
}

WaitOutcome WaitForOutputTarget(const BatchOperation& operation, const std::wstring& path) {
    const RunContext* context = operation.GetRunContext();
    const ULONGLONG start = GetTickCount64();
    while (!FileExists(path)) {
        // With no run context the wait ends at once as stopped.
        if (!context || context->IsStopRequested()) return WaitOutcome::Stopped;
        if (GetTickCount64() - start >= context->OutputWaitLimitMs) return WaitOutcome::TimedOut;
        // Messages are handled between tests so the waiting thread does not leave the window
        // unserved.
        PumpPendingMessages();
        WaitBriefly();
    }
    return WaitOutcome::Appeared;
}

bool AwaitOutputTarget(BatchOperation& operation, const std::wstring& path) {
    switch (WaitForOutputTarget(operation, path)) {
    case WaitOutcome::Appeared:
        return true;
    case WaitOutcome::Stopped:
        operation.ReportError(L"Stopped while waiting for %s\n", path.c_str());
        return false;
    case WaitOutcome::TimedOut:
        break;
    }
    // This is reached only on TimedOut, which needs a run context, so context is not null here.
    const RunContext* context = operation.GetRunContext();
    // The limit is shown in whole seconds; for example, 30500 ms shows as 30.
    operation.ReportError(L"%s did not appear within %lu seconds\n", path.c_str(),
                          static_cast<unsigned long>(context->OutputWaitLimitMs / 1000));
    return false;
}
