// Computes every formula of a workbook and stores each result as the cell's
// value, so that the value saved beside the formula is what it computes.
#pragma once

#include "model/Workbook.h"

namespace sheetserver::calc {

// Precedents are computed before the formulas that read them; a formula in
// a circular chain gets #VALUE!. A formula that uses something this
// calculation does not know (a function, a defined name, an external
// workbook) keeps the value it already has, and gets #NAME? only when it has
// none, so that a workbook another program computed loses nothing.
void Recalculate(sheet::Workbook& book);

}  // namespace sheetserver::calc
