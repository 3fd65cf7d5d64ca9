// What the text parsers hand on: one field of the text with its place.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "formats/text/TextImport.h"

namespace sheet::text {

struct ParsedField {
    size_t row = 0;     // from 0
    size_t column = 0;  // from 0
    std::wstring_view text;
    ColumnType type = ColumnType::General;
};

// Receives the fields in row order; returns false to stop the parser.
using FieldSink = std::function<bool(const ParsedField&)>;

}  // namespace sheet::text
