// Lines for the person at the console. The worker thread, the console's
// control handler and the main thread all print, so whole lines are written
// one at a time.
#pragma once
#include <string>

// To a console as UTF-16; to a file or pipe as UTF-8. Appends the line end.
void PrintLine(const std::wstring& line);
void PrintErrorLine(const std::wstring& line);
