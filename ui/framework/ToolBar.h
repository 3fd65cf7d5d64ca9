// A tool bar control.
#pragma once
#include "ui/framework/Control.h"

#include <commctrl.h>

// Inherits CControl's constructors and only supplies the tool bar class name.
class CToolBar : public CControl {
public:
    using CControl::CControl;
    LPCWSTR GetClassName() const override { return TOOLBARCLASSNAMEW; }
};
