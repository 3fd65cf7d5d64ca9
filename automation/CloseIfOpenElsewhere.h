// Freeing a workbook file that another running spreadsheet instance holds
// open, before this program opens it.
#pragma once
#include <string>

// How often the file is tried before giving up on a lock that stays.
inline constexpr int kCloseElsewhereAttempts = 10;

// While the file cannot be opened for reading and writing because another
// process holds it (a sharing violation), asks the instance that has it open
// (CoGetObject on the path) to close it without saving, and tries again, up to
// kCloseElsewhereAttempts times. True when the file is not held (or does not
// exist); false when it is still held after the last attempt. The calling
// thread must have COM initialised.
bool CloseIfOpenElsewhere(const std::wstring& path);
