/*
 * Maps between the seven error texts of cells and their one-byte BIFF codes by a linear search of
 * one table. Unknown texts and unknown codes both fall back to #N/A.
 */
#include "formats/xls/ErrorCodes.h"

namespace sheet::xls {

namespace {

struct ErrorValue {
    uint8_t code;
    const wchar_t* text;
};

constexpr ErrorValue kErrors[] = {{0x00, L"#NULL!"}, {0x07, L"#DIV/0!"}, {0x0F, L"#VALUE!"}, {0x17, L"#REF!"},
                                  {0x1D, L"#NAME?"}, {0x24, L"#NUM!"},   {0x2A, L"#N/A"}};
constexpr uint8_t kNotAvailable = 0x2A;

}  // namespace

// The comparison is exact, so "#div/0!" in lower case is not matched and gives the #N/A code.
uint8_t ErrorCodeOf(std::wstring_view text) {
    for (const ErrorValue& error : kErrors)
        if (text == error.text) return error.code;
    return kNotAvailable;
}

std::wstring ErrorTextOf(uint8_t code) {
    for (const ErrorValue& error : kErrors)
        if (code == error.code) return error.text;
    return L"#N/A";
}

}  // namespace sheet::xls
