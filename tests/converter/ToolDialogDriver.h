// Drives a converter tool's dialog on a real window: the dialog runs modally
// on the test's thread while a driver thread finds it by its caption and
// works it as a person would.
#pragma once
#include "ui/framework/Dialog.h"

#include <windows.h>

#include <functional>
#include <string>

// Runs drive with the dialog's window once it shows, then closes the dialog
// if drive left it open; false when no window with that caption showed.
bool DriveToolDialog(CDialog& dialog, const std::wstring& caption, const std::function<void(HWND)>& drive);
