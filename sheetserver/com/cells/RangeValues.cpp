/*
 * Converts between a sheet's cells and automation variants for Range.Value and Range.Formula style
 * access. ReadRange returns one cell as a scalar and a larger range as a rows-by-columns SAFEARRAY
 * of variants based on 1. It fills only the cells that exist and, for the formula readings, puts
 * empty text everywhere else. WriteRange clears the range for an empty scalar. Otherwise it takes
 * each target's element through ArraySource, which repeats a dimension of one and pads with #N/A,
 * and converts it with StoreVariant into a copy of the cell. Every copy is built before any is
 * stored, so a refused element changes nothing.
 */
#include "RangeValues.h"

#include "../DispatchError.h"
#include "CellEntry.h"
#include "CellVariants.h"
#include "CellsInRange.h"
#include "R1C1Formula.h"

#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace sheetserver {

namespace {

// The Value reading gives an absent cell an empty value, and the formula readings give it empty
// text. Only FormulaR1C1 converts, and only for cells with a formula; every other case returns the
// entry text as typed in the formula bar.
VARIANT Reading(const sheet::Cell* cell, CellReading reading, sheet::CellRef ref) {
    if (reading == CellReading::Value) return VariantOf(cell ? cell->value : sheet::Value{});
    if (!cell) return VariantOf(sheet::Value::Str(L""));
    // The stored formula is rewritten relative to this cell, and "=" is put in front of it here.
    if (reading == CellReading::FormulaR1C1 && !cell->formula.empty())
        return VariantOf(sheet::Value::Str(L"=" + A1ToR1C1(cell->formula, ref)));
    return VariantOf(sheet::Value::Str(EntryTextOf(*cell)));
}

void CheckSize(const sheet::RangeRef& range) {
    // The limit is 2^20, which is 1048576 cells. For example, a range of 1100 rows by 1000 columns
    // (1100000 cells) is refused before any array is allocated.
    if (AreaOf(range) > kMaxCellsPerCall)
        throw CallFailure(L"The range holds too many cells (" + std::to_wstring(AreaOf(range)) +
                          L") to be read or written in one call.");
}

const sheet::CellFormat& FormatOf(const sheet::Workbook& book, const sheet::Cell& cell) {
    // A format index past the end of the table falls back to the first format, so the table must
    // hold at least one format.
    return cell.format < book.formats.size() ? book.formats[cell.format] : book.formats.front();
}

// The array a value put sends, seen through a reference.
SAFEARRAY* ArrayOf(const VARIANT& value) {
    if (!(V_VT(&value) & VT_ARRAY)) return nullptr;
    // A by-reference array whose pointer is null counts as no array.
    return (V_VT(&value) & VT_BYREF) ? (V_ARRAYREF(&value) ? *V_ARRAYREF(&value) : nullptr) : V_ARRAY(&value);
}

struct Dimension {
    LONG lower = 0;
    LONG count = 1;
};

// Dimensions are numbered from 1. Bounds of 0..4 give lower 0 and count 5.
Dimension DimensionOf(SAFEARRAY* array, UINT dimension) {
    LONG lower = 0, upper = 0;
    if (FAILED(SafeArrayGetLBound(array, dimension, &lower)) || FAILED(SafeArrayGetUBound(array, dimension, &upper)))
        throw CallFailure(L"The array's bounds cannot be read.");
    return {lower, upper - lower + 1};
}

// The element for the cell at (row, col) from the range's corner; a
// dimension of one repeats, and outside the array the value is #N/A.
class ArraySource {
public:
    // A one-dimensional array is read as a single row. rows_ keeps its default of one row from 0,
    // so the repeat rule in At spreads it down every row of the range.
    explicit ArraySource(SAFEARRAY* array) : array_(array), dimensions_(SafeArrayGetDim(array)) {
        if (dimensions_ < 1 || dimensions_ > 2) throw CallFailure(L"Only arrays of one or two dimensions fit a range.");
        VARTYPE type = VT_EMPTY;
        if (FAILED(SafeArrayGetVartype(array, &type))) throw CallFailure(L"The array's element type is unknown.");
        type_ = type;
        if (dimensions_ == 1) {
            columns_ = DimensionOf(array, 1);
        } else {
            rows_ = DimensionOf(array, 1);
            columns_ = DimensionOf(array, 2);
        }
    }

    // A new variant; the caller clears it.
    VARIANT At(int64_t row, int64_t col) const {
        VARIANT element;
        VariantInit(&element);
        // A dimension of one repeats. For example, a 1-by-3 array written to 2 rows by 5 columns
        // fills both rows with elements 0..2, and columns 3 and 4 get #N/A.
        if (rows_.count == 1) row = 0;
        if (columns_.count == 1) col = 0;
        if (row >= rows_.count || col >= columns_.count) {
            V_VT(&element) = VT_ERROR;
            V_ERROR(&element) = static_cast<SCODE>(0x800A0000) + 2042;  // #N/A
            return element;
        }
        LONG index[2];
        // row and col count from the range's corner. The array's own lower bounds are added here,
        // so arrays not based on 0 map the same way.
        if (dimensions_ == 1) {
            index[0] = columns_.lower + static_cast<LONG>(col);
        } else {
            index[0] = rows_.lower + static_cast<LONG>(row);
            index[1] = columns_.lower + static_cast<LONG>(col);
        }
        if (type_ == VT_VARIANT) {
            if (FAILED(SafeArrayGetElement(array_, index, &element))) throw CallFailure(L"An array element cannot be read.");
            return element;
        }
        // A typed array (of numbers, strings, ...): read into a variant of that type.
        VARIANT typed;
        VariantInit(&typed);
        if (type_ == VT_BSTR || type_ == VT_R8 || type_ == VT_R4 || type_ == VT_I4 || type_ == VT_I2 ||
            type_ == VT_BOOL || type_ == VT_INT || type_ == VT_UI1 || type_ == VT_DATE || type_ == VT_CY) {
            // The element is copied into the variant's value storage, and the type tag is set
            // afterwards. Element types not in this list are refused.
            if (FAILED(SafeArrayGetElement(array_, index, &V_UI1(&typed)))) throw CallFailure(L"An array element cannot be read.");
            V_VT(&typed) = type_;
            return typed;
        }
        throw CallFailure(L"Arrays of this element type cannot be stored in cells.");
    }

private:
    SAFEARRAY* array_;
    UINT dimensions_;
    VARTYPE type_ = VT_EMPTY;
    Dimension rows_;
    Dimension columns_;
};

void ClearContents(sheet::Sheet& sheet, const sheet::RangeRef& range) {
    // Only cells that already exist are visited. Their formats stay, and only the formula and the
    // value are cleared.
    ForEachCellIn(sheet.cells, range, [](sheet::CellRef, sheet::Cell& cell) {
        cell.formula.clear();
        cell.value = {};
    });
}

bool IsEmptyScalar(const VARIANT& value) {
    // Empty and null count as empty even by reference. An empty string counts only when it is held
    // directly, and a null BSTR has length 0.
    VARTYPE type = V_VT(&value) & ~VT_BYREF;
    if (type == VT_EMPTY || type == VT_NULL) return true;
    if (V_VT(&value) == VT_BSTR) return SysStringLen(V_BSTR(&value)) == 0;
    return false;
}

}  // namespace

VARIANT ReadRange(const sheet::Sheet& sheet, const sheet::RangeRef& range, CellReading reading) {
    // A single cell is returned as a scalar and skips the size check.
    if (range.first == range.last) return Reading(sheet.Find(range.first), reading, range.first);
    CheckSize(range);

    const LONG rows = range.last.row - range.first.row + 1;
    const LONG cols = range.last.col - range.first.col + 1;
    // Both dimensions are based on 1, with rows first.
    SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows), 1}, {static_cast<ULONG>(cols), 1}};
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
    if (!array) throw std::bad_alloc();
    // Only existing cells need filling: the elements start out empty, which
    // is what an empty cell reads as.
    HRESULT failure = S_OK;
    ForEachCellIn(sheet.cells, range, [&](sheet::CellRef ref, const sheet::Cell& cell) {
        // After the first failed put, the remaining cells are skipped, and the failure is reported
        // once below.
        if (FAILED(failure)) return;
        VARIANT element = Reading(&cell, reading, ref);
        LONG index[2] = {ref.row - range.first.row + 1, ref.col - range.first.col + 1};
        failure = SafeArrayPutElement(array, index, &element);
        VariantClear(&element);
    });
    if (reading != CellReading::Value) {
        // Empty cells read as empty text rather than as nothing.
        for (LONG r = 1; r <= rows && SUCCEEDED(failure); ++r) {
            for (LONG c = 1; c <= cols && SUCCEEDED(failure); ++c) {
                if (sheet.Find({range.first.row + r - 1, range.first.col + c - 1})) continue;
                // Cells that exist were filled above, so only the missing ones get empty text
                // here.
                VARIANT empty = Reading(nullptr, reading, {});
                LONG index[2] = {r, c};
                failure = SafeArrayPutElement(array, index, &empty);
                VariantClear(&empty);
            }
        }
    }
    if (FAILED(failure)) {
        // The array is destroyed here because no variant owns it yet.
        SafeArrayDestroy(array);
        throw CallFailure(L"The range's values could not be collected.");
    }
    VARIANT result;
    VariantInit(&result);
    V_VT(&result) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(&result) = array;
    return result;
}

void WriteRange(sheet::Workbook& book, sheet::Sheet& sheet, const sheet::RangeRef& range, const VARIANT& value) {
    SAFEARRAY* array = ArrayOf(value);
    // Emptying skips the size check, because clearing visits only existing cells, so even a
    // whole-sheet range costs nothing extra.
    if (!array && IsEmptyScalar(value)) {
        ClearContents(sheet, range);
        sheet.modified = true;
        return;
    }
    CheckSize(range);

    // Every new content is worked out first, so that a refused element
    // leaves the whole range as it was.
    std::optional<ArraySource> source;
    if (array) source.emplace(array);
    std::vector<std::pair<sheet::CellRef, sheet::Cell>> changes;
    for (int32_t row = range.first.row; row <= range.last.row; ++row) {
        for (int32_t col = range.first.col; col <= range.last.col; ++col) {
            const sheet::CellRef ref{row, col};
            const sheet::Cell* existing = sheet.Find(ref);
            // Working on a copy keeps the cell's format and leaves the sheet untouched until every
            // element is accepted.
            sheet::Cell cell = existing ? *existing : sheet::Cell{};
            VARIANT element;
            VariantInit(&element);
            // At throws CallFailure for an element that cannot be read or has an unsupported type,
            // and the sheet is still unchanged when it does.
            if (source) element = source->At(row - range.first.row, col - range.first.col);
            const VARIANT& stored = source ? element : value;
            bool accepted = false;
            try {
                accepted = StoreVariant(cell, stored, FormatOf(book, cell));
            } catch (const CallFailure&) {
                VariantClear(&element);
                throw CellTextTooLong(ref);
            }
            VariantClear(&element);
            if (!accepted) throw CallFailure(L"A value given for the range cannot be stored in a cell.");
            changes.emplace_back(ref, std::move(cell));
        }
    }
    // The commit creates cells as needed, and only now is the sheet marked modified.
    for (auto& [ref, cell] : changes) sheet.cells[ref] = std::move(cell);
    sheet.modified = true;
}

}  // namespace sheetserver
