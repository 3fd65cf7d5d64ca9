// The arguments of Workbooks.OpenText, read into import options.
#pragma once

#include "formats/text/TextImport.h"

#include <oaidl.h>

#include <vector>

namespace sheetserver {

class Invocation;

// Filename, Origin, StartRow, DataType, TextQualifier, ConsecutiveDelimiter,
// Tab, Semicolon, Comma, Space, Other, OtherChar, FieldInfo; the arguments
// after those are accepted and not read. Throws CallFailure for values that
// name no option.
sheet::text::TextImportOptions TextImportOptionsOf(const Invocation& call);

// The columns of a fixed-width FieldInfo: (start, type) pairs, either as a
// rows-by-2 array or as a list of two-element arrays, of numbers in any
// variant type. Throws CallFailure for anything else.
std::vector<sheet::text::FixedWidthColumn> FixedWidthColumnsOf(const VARIANT& fieldInfo);

}  // namespace sheetserver
