// The frame of a chart embedded in a worksheet. Its parent is the worksheet.
// It keeps the base class name.
#pragma once
#include "automation/VexObject.h"

class CVexChart;

class CVexChartObject : public CVexObject {
public:
    using CVexObject::CVexObject;

    // The chart inside the frame, owned by this wrapper; null when none.
    CVexChart* Chart();
    bool Delete();
};
