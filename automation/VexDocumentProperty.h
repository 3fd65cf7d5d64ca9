// A workbook's collection of built-in document properties.
#pragma once
#include "automation/VexObject.h"

class CVexDocumentProperty : public CVexObject {
public:
    using CVexObject::CVexObject;

    const wchar_t* GetClassName() const override { return L"CVexDocumentProperty"; }
};
