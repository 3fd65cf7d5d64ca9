// An edit box; its text is read and written with the CWindow wrappers.
#pragma once
#include "ui/framework/Control.h"

class CEdit : public CControl {
public:
    using CControl::CControl;
    LPCWSTR GetClassName() const override { return L"EDIT"; }
};
