// Quorvel.exe: the splash, the presence check of the spreadsheet
// application, the main window and its message loop. "Quorvel.exe
// PROJECT.pxl" opens that project.
#include "automation/ExcelPresence.h"
#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "ui/mainframe/MainFrame.h"
#include "ui/mainframe/MessageLoop.h"
#include "ui/mainframe/Splash.h"
#include "ui/options/LanguageLibrary.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <iterator>
#include <memory>

namespace {

constexpr DWORD kSplashMilliseconds = 2000;

// The project named on the command line, or empty.
std::wstring ProjectFromCommandLine() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring project = arguments && count > 1 ? arguments[1] : L"";
    LocalFree(arguments);
    if (project.empty()) return project;
    // A full path: the title and later saves name the file the person meant.
    wchar_t full[MAX_PATH * 4] = L"";
    const DWORD length = GetFullPathNameW(project.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
    return length > 0 && length < std::size(full) ? std::wstring(full, length) : project;
}

// QUORVEL_LANGUAGE=fr or zh starts in that language (the screenshots of
// scripts/run.sh use it); the Language dialog switches at any time.
void ApplyStartLanguage() {
    wchar_t code[8] = L"";
    if (!GetEnvironmentVariableW(L"QUORVEL_LANGUAGE", code, 8)) return;
    if (lstrcmpiW(code, L"fr") == 0) SwitchLanguage(UiLanguage::French);
    if (lstrcmpiW(code, L"zh") == 0) SwitchLanguage(UiLanguage::ChineseSimplified);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // The folder chooser and the shell need an apartment on this thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    ApplyStartLanguage();
    // QUORVEL_NO_SPLASH: the tests and benches start the program many times.
    if (!GetEnvironmentVariableW(L"QUORVEL_NO_SPLASH", nullptr, 0)) ShowSplash(kSplashMilliseconds);
    if (!IsExcelInstalled()) {
        MessageBoxW(nullptr, LoadResourceString(IDS_EXCEL_MISSING).c_str(),
                    LoadResourceString(IDS_EXCEL_MISSING_CAPTION).c_str(), MB_OK | MB_ICONERROR);
        CoUninitialize();
        return 1;
    }

    int exitCode = 0;
    {
        auto frame = std::make_unique<CMainFrame>();
        if (!frame->CreateMainWindow(instance)) return 1;
        frame->BuildChildren();
        CWindow::CentreWindow(frame->GetHandle(), true);
        frame->ShowWindow(show);
        frame->UpdateWindow();
        const std::wstring project = ProjectFromCommandLine();
        if (!project.empty()) frame->OpenProject(project);
        exitCode = RunMessageLoop(*frame);
    }
    CoUninitialize();
    return exitCode;
}
