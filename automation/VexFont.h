// The font of a range; made and owned by that range (CVexRange::Font).
#pragma once
#include "automation/VexObject.h"

class CVexFont : public CVexObject {
public:
    using CVexObject::CVexObject;

    const wchar_t* GetClassName() const override { return L"CVexFont"; }
};
