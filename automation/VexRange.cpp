/*
 * Wraps a range of cells and names its automation class Range, so member lookups are cached per
 * class. Formatting getters read through LongOrDefault or BoolOrDefault, which keep a fixed
 * default when the wrapper holds no object or the read fails; setters put directly. Values are
 * read as one safe array and flattened row by row into text. The font wrapper is made once, kept
 * in font_ and deleted in this destructor; Columns and Rows wrap sub-ranges with this range as
 * their parent.
 */
#include "automation/VexRange.h"

#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "automation/VariantText.h"
#include "automation/VexAccessor.h"
#include "automation/VexFont.h"
#include "automation/VexSheet.h"

namespace {

// Bounds of one dimension of a safe array; 1 to 1 when it has none.
void DimensionBounds(SAFEARRAY* array, UINT dimension, LONG& lower, LONG& upper) {
    // A one-dimensional array finds no dimension 2 and gets column bounds 1 to 1, so it reads as a
    // single column of rows.
    lower = upper = 1;
    if (SafeArrayGetDim(array) < dimension) return;
    SafeArrayGetLBound(array, dimension, &lower);
    SafeArrayGetUBound(array, dimension, &upper);
}

}  // namespace

CVexRange::CVexRange(CVexObject* parent, IDispatch* range) : CVexObject(parent, range) {
    SetAutomationClass("Range");
}

CVexRange::~CVexRange() {
    delete font_;
    font_ = nullptr;
}

const wchar_t* CVexRange::GetClassName() const { return L"CVexRange"; }

long CVexRange::LongOrDefault(const char* name, long fallback) {
    long value = fallback;
    // A failed get leaves value at the fallback, because a failed get leaves its output as it was.
    if (IsValid()) GetLongProperty(name, value);
    return value;
}

bool CVexRange::BoolOrDefault(const char* name, bool fallback) {
    bool value = fallback;
    if (IsValid()) GetBoolProperty(name, value);
    return value;
}

long CVexRange::GetHorizontalAlignment() { return LongOrDefault("HorizontalAlignment", 1); }

bool CVexRange::SetHorizontalAlignment(int alignment) { return PutIntProperty("HorizontalAlignment", alignment); }

long CVexRange::GetVerticalAlignment() { return LongOrDefault("VerticalAlignment", -4160); }

bool CVexRange::SetVerticalAlignment(int alignment) { return PutIntProperty("VerticalAlignment", alignment); }

bool CVexRange::GetWrapText() { return BoolOrDefault("WrapText", true); }

bool CVexRange::SetWrapText(bool wrap) { return PutBoolProperty("WrapText", wrap); }

long CVexRange::GetOrientation() { return LongOrDefault("Orientation", 0); }

bool CVexRange::SetOrientation(int degrees) { return PutIntProperty("Orientation", degrees); }

long CVexRange::GetIndentLevel() { return LongOrDefault("IndentLevel", 0); }

bool CVexRange::SetIndentLevel(int level) { return PutIntProperty("IndentLevel", level); }

bool CVexRange::GetShrinkToFit() { return BoolOrDefault("ShrinkToFit", true); }

bool CVexRange::SetShrinkToFit(bool shrink) { return PutBoolProperty("ShrinkToFit", shrink); }

bool CVexRange::GetNumberFormat(std::wstring& format) { return IsValid() && GetStringProperty("NumberFormat", format); }

bool CVexRange::SetNumberFormat(const std::wstring& format) { return PutStringProperty("NumberFormat", format); }

bool CVexRange::GetValues(long& rows, long& columns, std::vector<std::wstring>& values) {
    CVariant value;
    if (!IsValid() || !DispGet(GetDispatch(), "Value", &value)) return false;
    // A single cell yields a scalar rather than an array and is turned down here.
    if (value.vt != (VT_ARRAY | VT_VARIANT) || !value.parray) return false;
    SAFEARRAY* array = value.parray;
    const UINT dimensions = SafeArrayGetDim(array);
    // A range's values have one or two dimensions; more cannot be laid out
    // in rows and columns.
    if (dimensions < 1 || dimensions > 2) return false;

    LONG firstRow, lastRow, firstColumn, lastColumn;
    DimensionBounds(array, 1, firstRow, lastRow);
    DimensionBounds(array, 2, firstColumn, lastColumn);
    // Example: bounds 1..3 by 1..2 give 3 rows and 2 columns, so six texts.
    const long rowCount = lastRow - firstRow + 1;
    const long columnCount = lastColumn - firstColumn + 1;
    // Zero passes and gives an empty result. A negative count comes from an upper bound below
    // lower minus one and is rejected.
    if (rowCount < 0 || columnCount < 0) return false;

    // Sized up front so that next addresses each slot. A cell whose element cannot be read stays
    // an empty string.
    std::vector<std::wstring> texts(static_cast<std::size_t>(rowCount) * columnCount);
    std::size_t next = 0;
    for (LONG row = firstRow; row <= lastRow; ++row) {
        for (LONG column = firstColumn; column <= lastColumn; ++column) {
            LONG index[2] = {row, column};
            CVariant element;
            if (SUCCEEDED(SafeArrayGetElement(array, index, &element))) VariantToText(element, texts[next]);
            ++next;
        }
    }
    // Outputs are written only after the whole array is read, so a false return leaves rows,
    // columns and values unchanged.
    rows = rowCount;
    columns = columnCount;
    values = std::move(texts);
    return true;
}

CVexFont* CVexRange::Font() {
    // Later calls return the kept wrapper; a wrapper without an object returns null.
    if (!IsValid() || font_) return font_;
    // When this comes back null, the check above lets the next call ask the application again.
    font_ = MakeChildWrapper<CVexFont>(this, GetObjectProperty("Font"));
    return font_;
}

bool CVexRange::SetFormulaR1C1(const std::wstring& formula) { return PutStringProperty("FormulaR1C1", formula); }

bool CVexRange::Insert(long shift, long copyOrigin) {
    const VARIANT shiftArg = MakeLongArg(shift);
    const VARIANT copyOriginArg = MakeLongArg(copyOrigin);
    // shift and copyOrigin go positionally as the first two Insert arguments, both as VT_I4.
    return DispCall(GetDispatch(), "Insert", nullptr, {&shiftArg, &copyOriginArg});
}

bool CVexRange::Replace(const std::wstring& what, const std::wstring& replacement, long lookAt, long searchOrder,
                        bool matchCase, bool matchByte) {
    CVariant whatArg(TextToVariant(what.c_str()));
    CVariant replacementArg(TextToVariant(replacement.c_str()));
    const VARIANT lookAtArg = MakeLongArg(lookAt);
    const VARIANT searchOrderArg = MakeLongArg(searchOrder);
    const VARIANT matchCaseArg = MakeBoolArg(matchCase);
    const VARIANT matchByteArg = MakeBoolArg(matchByte);
    // The call's result is received here but not used; only success is returned.
    CVariant result;
    return DispCall(GetDispatch(), "Replace", &result,
                    {&whatArg, &replacementArg, &lookAtArg, &searchOrderArg, &matchCaseArg, &matchByteArg});
}

CVexRange* CVexRange::Columns() {
    if (!IsValid()) return nullptr;
    // The sub-range gets this range as its parent, so its GetSheet walks up through this range.
    return WrapChild<CVexRange>(this, GetObjectProperty("Columns"));
}

CVexRange* CVexRange::Rows() {
    if (!IsValid()) return nullptr;
    return WrapChild<CVexRange>(this, GetObjectProperty("Rows"));
}

long CVexRange::Count() { return LongOrDefault("Count", 0); }

CVexSheet* CVexRange::GetSheet() {
    // Starts at the parent, since a range is not a sheet. From a Columns or Rows sub-range the
    // walk passes through the ranges above it.
    for (CVexObject* object = GetParent(); object; object = object->GetParent()) {
        if (auto* sheet = dynamic_cast<CVexSheet*>(object)) return sheet;
    }
    return nullptr;
}
