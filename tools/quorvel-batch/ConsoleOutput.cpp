/*
 * Writes each line, with its line end, to standard output or error while holding one lock, so
 * lines printed from different threads never mix. A console handle gets the UTF-16 text through
 * WriteConsoleW. A redirected handle, on which GetConsoleMode fails, gets the text converted to
 * UTF-8 and written as bytes with WriteFile.
 */
#include "ConsoleOutput.h"

#include <windows.h>

#include <mutex>
#include <string>

namespace {

std::mutex g_outputLock;

void WriteLine(DWORD stream, const std::wstring& line) {
    const std::wstring text = line + L"\n";
    std::lock_guard<std::mutex> lock(g_outputLock);
    HANDLE out = GetStdHandle(stream);
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
        WriteConsoleW(out, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    // The length is given explicitly, so the conversion includes no terminating null and the
    // written bytes are exactly the line.
    const int length = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes > 0 ? bytes : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, utf8.data(), bytes, nullptr, nullptr);
    WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace

void PrintLine(const std::wstring& line) { WriteLine(STD_OUTPUT_HANDLE, line); }

void PrintErrorLine(const std::wstring& line) { WriteLine(STD_ERROR_HANDLE, line); }
