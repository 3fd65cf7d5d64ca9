/*
 * Reads the arguments of an OpenText call into import options, refusing any value that names no
 * option. A fixed-width FieldInfo arrives as a safe array, either rows of (start, type) or a list
 * of two-element arrays; ArrayElements walks such arrays, NumberOf turns each element into a
 * 32-bit number, and the columns come back sorted by start.
 */
#include "TextImportArguments.h"

#include "DispatchError.h"
#include "Invocation.h"

#include <algorithm>
#include <cstdint>

namespace sheetserver {

namespace {

using sheet::text::ColumnType;
using sheet::text::FixedWidthColumn;
using sheet::text::TextLayout;
using sheet::text::TextQualifier;

// A fixed-width layout with more columns than a sheet has is not one.
constexpr size_t kMaxFieldInfoColumns = 16384;

[[noreturn]] void BadFieldInfo() {
    throw CallFailure(L"FieldInfo must list (start, type) pairs of numbers.");
}

SAFEARRAY* ArrayIn(const VARIANT& value) {
    if (!(V_VT(&value) & VT_ARRAY)) return nullptr;
    // Handles an array held directly or by reference; a non-array, or a null reference, gives
    // nullptr, which each caller turns into BadFieldInfo.
    return (V_VT(&value) & VT_BYREF) ? (V_ARRAYREF(&value) ? *V_ARRAYREF(&value) : nullptr) : V_ARRAY(&value);
}

// Every element of a safe array of one or two dimensions, in storage order
// (the first index varying fastest), as variants.
class ArrayElements {
public:
    explicit ArrayElements(SAFEARRAY* array) : array_(array) {
        dimensions_ = SafeArrayGetDim(array);
        // Only one or two dimensions are accepted, and the element type must be readable.
        if (dimensions_ < 1 || dimensions_ > 2 || FAILED(SafeArrayGetVartype(array, &type_))) BadFieldInfo();
        for (UINT d = 1; d <= dimensions_; ++d) {
            LONG lower = 0, upper = -1;
            if (FAILED(SafeArrayGetLBound(array, d, &lower)) || FAILED(SafeArrayGetUBound(array, d, &upper)))
                BadFieldInfo();
            lower_[d - 1] = lower;
            // Counts are 64-bit so upper - lower + 1 cannot overflow; bounds 1..2 give 2, and an
            // upper bound below the lower one gives 0.
            count_[d - 1] = upper >= lower ? int64_t{upper} - lower + 1 : 0;
        }
    }

    UINT Dimensions() const { return dimensions_; }
    int64_t Count(UINT dimension) const { return count_[dimension - 1]; }

    // A new variant for the element at the given offsets from the lower bounds.
    VARIANT At(int64_t first, int64_t second = 0) const {
        LONG index[2] = {lower_[0] + static_cast<LONG>(first), lower_[1] + static_cast<LONG>(second)};
        VARIANT element;
        VariantInit(&element);
        if (type_ == VT_VARIANT) {
            if (FAILED(SafeArrayGetElement(array_, index, &element))) BadFieldInfo();
            return element;
        }
        // Numeric elements have their raw value read into the variant's data and tagged with the
        // array's type, so NumberOf can convert them later; a VT_R8 array holding 2.0 yields a
        // VT_R8 variant of 2.0.
        if (type_ != VT_I4 && type_ != VT_I2 && type_ != VT_INT && type_ != VT_R8 && type_ != VT_R4) BadFieldInfo();
        if (FAILED(SafeArrayGetElement(array_, index, &V_I4(&element)))) BadFieldInfo();
        V_VT(&element) = type_;
        return element;
    }

private:
    SAFEARRAY* array_;
    UINT dimensions_ = 0;
    VARTYPE type_ = VT_EMPTY;
    LONG lower_[2] = {0, 0};
    int64_t count_[2] = {0, 0};
};

int32_t NumberOf(VARIANT& element) {
    VARIANT number;
    VariantInit(&number);
    // Objects and arrays are refused without conversion; anything else goes through
    // VariantChangeType, so the text "9" gives 9 and "x" fails.
    HRESULT hr = (V_VT(&element) == VT_DISPATCH || V_VT(&element) == VT_UNKNOWN || (V_VT(&element) & VT_ARRAY))
                     ? DISP_E_TYPEMISMATCH
                     : VariantChangeType(&number, &element, 0, VT_I4);
    // The element is cleared before any throw, so the caller's variant is released whether or not
    // the conversion succeeds.
    VariantClear(&element);
    if (FAILED(hr)) BadFieldInfo();
    return V_I4(&number);
}

FixedWidthColumn ColumnOf(int32_t start, int32_t type) {
    if (start < 0) throw CallFailure(L"FieldInfo holds a negative start position.");
    // Type 2 reads the column as text, 9 skips it, and any other number reads it as General.
    ColumnType columnType = type == 2 ? ColumnType::Text : type == 9 ? ColumnType::Skip : ColumnType::General;
    return {start, columnType};
}

// One element of a list: an array of two numbers, of one or two dimensions.
FixedWidthColumn PairOf(VARIANT& element) {
    SAFEARRAY* pair = ArrayIn(element);
    if (!pair) {
        VariantClear(&element);
        BadFieldInfo();
    }
    std::vector<int32_t> numbers;
    // Whatever throws inside, the element is cleared before the failure goes on.
    try {
        ArrayElements values(pair);
        // A pair may be a two-element vector, a 1-by-2 array or a 2-by-1 array; 2 rows by 2
        // columns gives 4 and is refused.
        const int64_t total = values.Count(1) * (values.Dimensions() == 2 ? values.Count(2) : 1);
        if (total != 2) BadFieldInfo();
        for (int64_t i = 0; i < values.Count(1); ++i) {
            for (int64_t j = 0; j < (values.Dimensions() == 2 ? values.Count(2) : 1); ++j) {
                VARIANT value = values.At(i, j);
                numbers.push_back(NumberOf(value));
            }
        }
    } catch (...) {
        VariantClear(&element);
        throw;
    }
    VariantClear(&element);
    // numbers holds exactly two entries here, since total was checked to be 2.
    return ColumnOf(numbers[0], numbers[1]);
}

}  // namespace

std::vector<FixedWidthColumn> FixedWidthColumnsOf(const VARIANT& fieldInfo) {
    SAFEARRAY* array = ArrayIn(fieldInfo);
    if (!array) BadFieldInfo();
    ArrayElements elements(array);
    std::vector<FixedWidthColumn> columns;
    if (elements.Dimensions() == 2) {
        if (elements.Count(2) != 2) BadFieldInfo();
        if (elements.Count(1) > static_cast<int64_t>(kMaxFieldInfoColumns)) BadFieldInfo();
        for (int64_t row = 0; row < elements.Count(1); ++row) {
            VARIANT start = elements.At(row, 0);
            VARIANT type = elements.At(row, 1);
            const int32_t startNumber = NumberOf(start);
            columns.push_back(ColumnOf(startNumber, NumberOf(type)));
        }
    } else {
        if (elements.Count(1) > static_cast<int64_t>(kMaxFieldInfoColumns)) BadFieldInfo();
        for (int64_t i = 0; i < elements.Count(1); ++i) {
            VARIANT element = elements.At(i);
            // A by-reference element is read through its pointer.
            VARIANT plain;
            VariantInit(&plain);
            // The element is cleared whether or not the copy worked, and a failed copy refuses the
            // FieldInfo.
            HRESULT hr = VariantCopyInd(&plain, &element);
            VariantClear(&element);
            if (FAILED(hr)) BadFieldInfo();
            columns.push_back(PairOf(plain));
        }
    }
    // The sort is stable, so columns listed with the same start keep their order; (10, 1) then (0,
    // 2) becomes (0, 2) then (10, 1).
    std::stable_sort(columns.begin(), columns.end(),
                     [](const FixedWidthColumn& a, const FixedWidthColumn& b) { return a.start < b.start; });
    return columns;
}

sheet::text::TextImportOptions TextImportOptionsOf(const Invocation& call) {
    sheet::text::TextImportOptions options;
    options.origin = call.Arg(1).Long(options.origin);
    options.startRow = call.Arg(2).Long(1);
    if (options.startRow < 1) throw CallFailure(L"StartRow must be 1 or more.");

    const int32_t dataType = call.Arg(3).Long(1);
    if (dataType != 1 && dataType != 2) throw CallFailure(L"DataType must be 1 (delimited) or 2 (fixed width).");
    options.layout = static_cast<TextLayout>(dataType);

    const int32_t qualifier = call.Arg(4).Long(1);
    if (qualifier != 1 && qualifier != 2 && qualifier != -4142)
        throw CallFailure(L"TextQualifier must be 1 (\"), 2 (') or -4142 (none).");
    options.qualifier = static_cast<TextQualifier>(qualifier);

    options.consecutiveDelimiter = call.Arg(5).Bool(false);
    options.tab = call.Arg(6).Bool(false);
    options.semicolon = call.Arg(7).Bool(false);
    options.comma = call.Arg(8).Bool(false);
    options.space = call.Arg(9).Bool(false);
    if (call.Arg(10).Bool(false)) {
        // OtherChar is read only when Other is true, and only its first character is kept; "|;"
        // gives '|', and an empty text leaves other unset.
        const std::wstring other = call.Arg(11).String(L"");
        if (!other.empty()) options.other = other.front();
    }
    if (options.layout == TextLayout::FixedWidth) {
        // Without FieldInfo a fixed-width import has no column positions, so it is refused.
        if (call.Arg(12).IsMissing()) throw CallFailure(L"A fixed-width import needs FieldInfo.");
        options.columns = FixedWidthColumnsOf(call.Arg(12).Raw());
    }
    // A delimited FieldInfo gives column types by position; every column is
    // read as General here.
    return options;
}

}  // namespace sheetserver
