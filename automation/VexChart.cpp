/*
 * Sends chart commands through automation; each one checks validity first and reports whether the
 * call succeeded.
 */
#include "automation/VexChart.h"

#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/VexRange.h"

bool CVexChart::SetSourceData(CVexRange* source, int plotBy) {
    if (!IsValid() || !source || !source->IsValid()) return false;
    const VARIANT sourceArg = MakeDispatchArg(source->GetDispatch());
    // plotBy goes unchecked, so values other than 1 or 2 reach the application as given.
    const VARIANT plotByArg = MakeIntArg(plotBy);
    return DispCall(GetDispatch(), "SetSourceData", nullptr, {&sourceArg, &plotByArg});
}

bool CVexChart::ChartType(long type) { return IsValid() && PutLongProperty("ChartType", type); }

bool CVexChart::Delete() { return IsValid() && DispCall(GetDispatch(), "Delete", nullptr); }
