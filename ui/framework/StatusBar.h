// A status bar control.
#pragma once
#include "ui/framework/Control.h"

#include <commctrl.h>

#include <string>
#include <vector>

class CStatusBar : public CControl {
public:
    using CControl::CControl;
    LPCWSTR GetClassName() const override { return STATUSCLASSNAMEW; }

    // The right edges of at most `limit` parts.
    std::vector<int> GetParts(int limit) const;
    bool SetParts(const std::vector<int>& rightEdges);
    // drawType: 0, SBT_NOBORDERS, SBT_POPOUT, ...
    bool SetText(int part, const std::wstring& text, UINT drawType = 0);
};
