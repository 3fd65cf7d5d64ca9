/*
 * Reaches the chart inside an embedded frame, wrapped as this frame's child and reused when
 * already registered, and deletes the frame.
 */
#include "automation/VexChartObject.h"

#include "automation/Dispatch.h"
#include "automation/VexAccessor.h"
#include "automation/VexChart.h"

CVexChart* CVexChartObject::Chart() { return WrapChild<CVexChart>(this, GetObjectProperty("Chart")); }

bool CVexChartObject::Delete() { return IsValid() && DispCall(GetDispatch(), "Delete", nullptr); }
