/*
 * Converts cell values of the sheet model to automation VARIANTs and back. VariantOf builds a
 * variant from a Value. StoreVariant first copies the incoming variant, reading through any
 * by-reference pointer. It then writes the matching value into the cell, clearing its formula, or
 * hands text to EnterText. Error values go through one fixed table that maps error text to SCODE,
 * and both directions use it.
 */
#include "CellVariants.h"

#include "CellEntry.h"

#include <cmath>
#include <new>
#include <string_view>

namespace sheetserver {

namespace {

// The spreadsheet reports error values as VT_ERROR with these codes above
// 0x800A0000.
struct ErrorCode {
    const wchar_t* text;
    SCODE code;
};

// The codes in the table below are this base plus a fixed offset for each error.
constexpr SCODE kErrorBase = static_cast<SCODE>(0x800A0000);

constexpr ErrorCode kErrorCodes[] = {
    {L"#NULL!", kErrorBase + 2000}, {L"#DIV/0!", kErrorBase + 2007}, {L"#VALUE!", kErrorBase + 2015},
    {L"#REF!", kErrorBase + 2023},  {L"#NAME?", kErrorBase + 2029},  {L"#NUM!", kErrorBase + 2036},
    {L"#N/A", kErrorBase + 2042},
};

SCODE CodeOfError(std::wstring_view text) {
    for (const ErrorCode& error : kErrorCodes) {
        if (text == error.text) return error.code;
    }
    return kErrorBase + 2042;  // an error the model does not name reads as #N/A
}

// A code missing from the table gives nullptr, which StoreVariant takes as a variant it cannot
// store.
const wchar_t* ErrorOfCode(SCODE code) {
    for (const ErrorCode& error : kErrorCodes) {
        if (code == error.code) return error.text;
    }
    return nullptr;
}

}  // namespace

VARIANT VariantOf(const sheet::Value& value) {
    VARIANT result;
    // VariantInit tags the variant VT_EMPTY, so the Empty case needs no step of its own.
    VariantInit(&result);
    switch (value.kind) {
        case sheet::Value::Kind::Number:
            V_VT(&result) = VT_R8;
            V_R8(&result) = value.number;
            break;
        case sheet::Value::Kind::Text:
            // The length is passed so text holding null characters is copied whole. The tag is set
            // only after allocation succeeds, so a thrown bad_alloc never leaves a VT_BSTR holding
            // a null string.
            V_BSTR(&result) = SysAllocStringLen(value.text.data(), static_cast<UINT>(value.text.size()));
            if (!V_BSTR(&result)) throw std::bad_alloc();
            V_VT(&result) = VT_BSTR;
            break;
        case sheet::Value::Kind::Boolean:
            V_VT(&result) = VT_BOOL;
            V_BOOL(&result) = value.boolean ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case sheet::Value::Kind::Error:
            V_VT(&result) = VT_ERROR;
            // For example, the text "#DIV/0!" gives kErrorBase + 2007.
            V_ERROR(&result) = CodeOfError(value.text);
            break;
        case sheet::Value::Kind::Empty: break;
    }
    return result;
}

bool StoreVariant(sheet::Cell& cell, const VARIANT& value, const sheet::CellFormat& format) {
    VARIANT plain;
    VariantInit(&plain);
    // By-reference values are read through their pointer.
    if (FAILED(VariantCopyInd(&plain, const_cast<VARIANT*>(&value)))) return false;

    bool stored = true;
    // Too-long text is only noted here and thrown after VariantClear, so the copy in `plain` is
    // freed on that path too.
    bool tooLong = false;
    switch (V_VT(&plain)) {
        case VT_EMPTY:
        case VT_NULL:
            cell.formula.clear();
            cell.value = {};
            break;
        case VT_BOOL:
            cell.formula.clear();
            cell.value = sheet::Value::Bool(V_BOOL(&plain) != VARIANT_FALSE);
            break;
        case VT_BSTR:
            // The length is checked before EnterText runs, so refused text leaves the cell
            // untouched. A null BSTR counts as empty text of length 0.
            tooLong = SysStringLen(V_BSTR(&plain)) > sheet::kMaxCellTextLength;
            stored = !tooLong;
            if (stored)
                EnterText(cell, std::wstring_view(V_BSTR(&plain) ? V_BSTR(&plain) : L"", SysStringLen(V_BSTR(&plain))),
                          format);
            break;
        case VT_ERROR:
            if (const wchar_t* error = ErrorOfCode(V_ERROR(&plain))) {
                cell.formula.clear();
                cell.value = sheet::Value::Err(error);
            } else {
                stored = false;
            }
            break;
        case VT_DISPATCH:
        case VT_UNKNOWN:
            // Converting an object would call into it; a cell holds no objects.
            stored = false;
            break;
        default: {
            VARIANT number;
            VariantInit(&number);
            // Arrays are refused. Any other type, such as VT_I4, VT_DATE or VT_CY, is coerced to a
            // double. A VT_I4 of 42 is stored as 42.0, and a NaN or infinite result is refused.
            stored = (V_VT(&plain) & VT_ARRAY) == 0 && SUCCEEDED(VariantChangeType(&number, &plain, 0, VT_R8)) &&
                     std::isfinite(V_R8(&number));
            if (stored) {
                cell.formula.clear();
                cell.value = sheet::Value::Num(V_R8(&number));
            }
            break;
        }
    }
    VariantClear(&plain);
    if (tooLong) throw CellTextTooLong();
    return stored;
}

}  // namespace sheetserver
