// The page setup of a worksheet.
#pragma once
#include "automation/VexObject.h"

class CVexPageSetup : public CVexObject {
public:
    using CVexObject::CVexObject;

    const wchar_t* GetClassName() const override { return L"CVexPageSetup"; }
};
