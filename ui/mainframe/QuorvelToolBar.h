// The main window's tool bar: New, Open, Save, Run, Stop and Exit, with
// images, labels and tips from the resource module, so that a language
// change reloads it.
#pragma once
#include "ui/framework/ToolBar.h"
#include "ui/framework/UniqueHandles.h"

class CQuorvelToolBar : public CToolBar {
public:
    CQuorvelToolBar() = default;

    // A flat tool bar with tips along the top of the owner's window; false
    // without an owner window.
    bool CreateToolBar(CWindow* owner);
    // Rebuilds every button from the module's strings and pictures. Stop
    // ends disabled, the others enabled.
    void LoadButtons(HINSTANCE module);
    // Index of the new label.
    int AddString(HINSTANCE module, UINT stringId);
    int AddBitmap(int count, UINT bitmapId);
    void LoadImages(LPARAM lParam, WPARAM wParam);
    // Run disabled and Stop enabled while a batch runs; the reverse after.
    void SetRunning(bool running);

    // Gives the tip of a button: the string whose identifier is its command.
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;

private:
    UniqueImageList images_;
    wchar_t tip_[320] = L"";
};
