// A chart: a chart sheet of a workbook, or the chart of an embedded chart
// object or shape. Its parent is whichever of those gave it.
#pragma once
#include "automation/VexObject.h"

class CVexRange;

class CVexChart : public CVexObject {
public:
    using CVexObject::CVexObject;

    const wchar_t* GetClassName() const override { return L"CVexChart"; }

    // Plots the range's cells, series taken by rows (1) or columns (2). False
    // when the chart or the range is not valid (nothing is sent) or when the
    // application refuses the range.
    bool SetSourceData(CVexRange* source, int plotBy);
    // The application's chart type code, forwarded unchanged.
    bool ChartType(long type);
    // Deletes the chart sheet or the embedded chart. The wrapper keeps its
    // reference; its holder deletes it.
    bool Delete();
};
