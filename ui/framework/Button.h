// A button, check box or radio button.
#pragma once
#include "ui/framework/Control.h"

class CButton : public CControl {
public:
    using CControl::CControl;
    LPCWSTR GetClassName() const override { return L"BUTTON"; }

    int GetCheck() const { return static_cast<int>(SendMessageW(BM_GETCHECK)); }
    void SetCheck(int state) { SendMessageW(BM_SETCHECK, static_cast<WPARAM>(state)); }
};
