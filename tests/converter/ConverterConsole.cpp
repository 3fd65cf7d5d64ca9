/*
 * Starts COM and one spreadsheet application, then hands each argument to the work in turn and
 * prints one line per result, flushed so a reading program sees it at once.
 */
#include "ConverterConsole.h"

#include "automation/VexApplication.h"

#include <windows.h>

#include <cstdio>

int RunEachArgument(const std::vector<std::wstring>& arguments,
                    const std::function<ConverterResult(CVexApplication&, const std::wstring&)>& work) {
    if (FAILED(CoInitialize(nullptr))) return 255;
    int failures = 0;
    {
        // Scoped so the application is destroyed before COM is released below.
        CVexApplication application;
        if (!application.IsValid()) {
            std::fwprintf(stderr, L"the spreadsheet application cannot be started\n");
            CoUninitialize();
            return 255;
        }
        for (const std::wstring& argument : arguments) {
            const ConverterResult result = work(application, argument);
            if (result.Completed) {
                // A completed result with no targets prints nothing after the word.
                std::wprintf(L"Completed %ls\n", result.Targets.empty() ? L"" : result.Targets.front().c_str());
            } else {
                ++failures;
                std::wprintf(L"Fail %ls\n", result.ErrorText.c_str());
            }
            std::fflush(stdout);
        }
        application.Quit();
    }
    CoUninitialize();
    return failures;
}
