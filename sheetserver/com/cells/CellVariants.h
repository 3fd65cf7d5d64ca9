// Cell values as automation variants, with the tags clients read: VT_R8 for
// numbers, VT_BSTR for text, VT_BOOL, VT_ERROR (the spreadsheet's error
// codes) and VT_EMPTY.
#pragma once

#include "model/Workbook.h"

#include <oaidl.h>

namespace sheetserver {

// A new variant; the caller clears it.
VARIANT VariantOf(const sheet::Value& value);

// Stores a variant in the cell as Range.Value does: numbers, dates and
// currency as numbers, booleans, error codes, and text as typed input
// (see EnterText). Returns false, leaving the cell as it was, for a variant
// that is no cell value (an object, an array, an unknown error code); text
// longer than a cell holds throws CellTextTooLong.
bool StoreVariant(sheet::Cell& cell, const VARIANT& value, const sheet::CellFormat& format);

}  // namespace sheetserver
