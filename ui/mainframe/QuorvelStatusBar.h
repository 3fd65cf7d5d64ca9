// The main window's status bar: two equal parts, the detected spreadsheet
// version (or the progress of a run) on the left and the product's web
// address on the right.
#pragma once
#include "ui/framework/StatusBar.h"

class CQuorvelStatusBar : public CStatusBar {
public:
    static constexpr wchar_t kWebAddress[] = L"https://www.quorvel.example";

    CQuorvelStatusBar();

    // False without an owner window.
    bool CreateStatusBar(CWindow* owner);
    // Two parts: the version message of the module's language and the web
    // address.
    void SetupParts(HINSTANCE module);
    // The owner's WM_SIZE: the bar follows the window and its parts share
    // the new width equally.
    void ResizeParts(WPARAM wParam, LPARAM lParam);
    // "File i of n" during a run.
    void ShowProgress(int file, int count);
    // Back to the version message.
    void ShowVersion();

private:
    static constexpr int kMaxParts = 20;
};
