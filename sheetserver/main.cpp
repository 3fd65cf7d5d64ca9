// The substitute spreadsheet application's program: registers or removes
// itself for the current user, or runs as the server COM started.
//
//   sheetserver.exe /RegServer     register the ProgID and class (HKCU, and
//                                  HKLM too where COM reads only the machine's)
//   sheetserver.exe /UnregServer   remove them again
//   sheetserver.exe -Embedding     started by COM to serve activations
#include "com/LocalServer.h"
#include "com/ProgramPath.h"
#include "com/Registration.h"

#include <windows.h>

#include <sstream>
#include <string>

namespace {

enum class Command { Register, Unregister, Serve, None };

bool IsSwitch(const std::wstring& word, const wchar_t* name) {
    return word.size() > 1 && (word[0] == L'/' || word[0] == L'-') &&
           CompareStringOrdinal(word.c_str() + 1, -1, name, -1, TRUE) == CSTR_EQUAL;
}

Command ParseCommand(const wchar_t* commandLine) {
    std::wistringstream words(commandLine ? commandLine : L"");
    for (std::wstring word; words >> word;) {
        if (IsSwitch(word, L"RegServer")) return Command::Register;
        if (IsSwitch(word, L"UnregServer")) return Command::Unregister;
        if (IsSwitch(word, L"Embedding")) return Command::Serve;
    }
    return Command::None;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    switch (ParseCommand(commandLine)) {
        case Command::Register: {
            std::wstring path = sheetserver::ProgramPath();
            return !path.empty() && SUCCEEDED(sheetserver::RegisterServer(path)) ? 0 : 1;
        }
        case Command::Unregister:
            return SUCCEEDED(sheetserver::UnregisterServer()) ? 0 : 1;
        case Command::Serve:
            return sheetserver::RunLocalServer();
        case Command::None:
            break;
    }
    // Without a user interface there is nothing to do when started by hand.
    return 2;
}
