// How an automation object names a chart object of a worksheet. Every use
// checks that the workbook is open, the sheet still in it and the chart
// object still on the sheet, so that an object a client kept after a Delete
// fails cleanly.
#pragma once

#include "SheetHandle.h"

#include <memory>

namespace sheetserver {

class ChartObjectHandle {
public:
    ChartObjectHandle(SheetHandle sheet, std::shared_ptr<sheet::ChartObject> object)
        : sheet_(std::move(sheet)), object_(std::move(object)) {}

    // Throw CallFailure when the workbook, the sheet or the chart object is gone.
    sheet::ChartObject& Object() const;
    const SheetHandle& Sheet() const { return sheet_; }

private:
    SheetHandle sheet_;
    std::shared_ptr<sheet::ChartObject> object_;
};

}  // namespace sheetserver
