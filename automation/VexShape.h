// A shape of a worksheet that holds a chart. Its parent is the worksheet. It
// keeps the base class name.
#pragma once
#include "automation/VexObject.h"

class CVexChart;

class CVexShape : public CVexObject {
public:
    using CVexObject::CVexObject;

    // The chart the shape holds, owned by this wrapper; null when none.
    CVexChart* Chart();
};
