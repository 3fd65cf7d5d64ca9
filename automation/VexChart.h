// A chart: a chart sheet of a workbook, or the chart of an embedded chart object or shape.
#pragma once
#include "automation/VexObject.h"

class CVexChart : public CVexObject {
public:
    using CVexObject::CVexObject;

    const wchar_t* GetClassName() const override { return L"CVexChart"; }
};
