// Splits delimited text (CSV and its relatives) into fields.
#pragma once

#include <string>
#include <string_view>

#include "formats/text/ParsedField.h"

namespace sheet::text {

struct DelimitedRules {
    std::wstring delimiters;   // each character ends a field
    wchar_t qualifier = L'"';  // 0 for none
    bool consecutiveDelimiter = false;
};

// Records end at CR LF, LF or CR. A field that starts with the qualifier runs
// to the next single qualifier (a doubled one stands for itself) and may hold
// delimiters and line breaks, which become LF; characters between its closing
// qualifier and the next delimiter are kept. A qualifier elsewhere is an
// ordinary character. An unterminated qualified field runs to the end of the
// text. Every field is passed on, empty ones too. Returns false when the sink
// stopped the parse.
bool ParseDelimited(std::wstring_view text, const DelimitedRules& rules, const FieldSink& sink);

}  // namespace sheet::text
