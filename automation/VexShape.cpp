/*
 * Gets the shape's Chart property and wraps it as a child of this shape.
 */
#include "automation/VexShape.h"

#include "automation/VexAccessor.h"
#include "automation/VexChart.h"

CVexChart* CVexShape::Chart() { return WrapChild<CVexChart>(this, GetObjectProperty("Chart")); }
