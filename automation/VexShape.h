// A shape of a worksheet that holds a chart. It keeps the base class name.
#pragma once
#include "automation/VexObject.h"

class CVexShape : public CVexObject {
public:
    using CVexObject::CVexObject;
};
