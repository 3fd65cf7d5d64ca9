// Dialog procedures of the options sheet's pages ("Save", "Text Parse",
// "Run"). Each takes the record from its PROPSHEETPAGEW::lParam.
#pragma once
#include <windows.h>

INT_PTR CALLBACK SaveOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TextParseOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RunOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
