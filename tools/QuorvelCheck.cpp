// quorvel-check: finds the spreadsheet application the way Quorvel does at
// start-up, starts an instance of it, prints what it reports about itself,
// and quits it.
//
// Exit codes: 0 found and started, 1 not installed, 2 installed but it
// could not be started.
#include "automation/Dispatch.h"
#include "automation/ExcelPresence.h"
#include "automation/VersionMessages.h"
#include "automation/VexApplication.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// To a console as UTF-16; to a file or pipe as UTF-8.
void Print(const std::wstring& line) {
    std::wstring text = line + L"\n";
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
        DWORD written = 0;
        WriteConsoleW(out, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
    std::string utf8(bytes > 0 ? bytes : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr,
                        nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

int wmain() {
    if (!IsExcelInstalled()) {
        Print(std::wstring(L"Not installed: no class is registered for ") + kExcelProgId);
        return 1;
    }
    Print(std::wstring(L"Installed: ") + kExcelProgId);

    CVexApplication application;
    if (!application.IsValid()) {
        Print(L"The application could not be started");
        return 2;
    }
    std::wstring versionText;
    DispGetString(application.GetDispatch(), "Version", versionText);
    std::wstring folder;
    application.Path(folder);

    Print(L"Version: " + versionText + L" (" + VersionMessageFor(application.Version()).text + L")");
    Print(L"Build: " + std::to_wstring(application.Build()));
    Print(L"Folder: " + folder);
    if (!application.Quit()) Print(L"Quit failed");
    return 0;
}
