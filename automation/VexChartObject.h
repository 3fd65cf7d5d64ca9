// The frame of a chart embedded in a worksheet. It keeps the base class name.
#pragma once
#include "automation/VexObject.h"

class CVexChartObject : public CVexObject {
public:
    using CVexObject::CVexObject;
};
