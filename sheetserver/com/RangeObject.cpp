/*
 * Implements the Range dispatch object. Its member table routes each property and method to a
 * handler that works on one rectangle of one sheet, reached through the SheetHandle. Readers go
 * through ReadRange. Writers go through WriteRange, EnterText, ReplaceInRange or InsertCells, and
 * each writer ends with Recalculate so the whole workbook's formulas are current. Rows, Columns
 * and Cells return new RangeObjects over the same sheet that differ only in rectangle or view, and
 * formatting members delegate to FormatTarget.
 */
#include "RangeObject.h"

#include "DispatchError.h"
#include "FontObject.h"
#include "Invocation.h"
#include "calc/Recalculation.h"
#include "RangeArguments.h"
#include "cells/CellEntry.h"
#include "cells/CellsInRange.h"
#include "cells/R1C1Formula.h"
#include "cells/RangeReplace.h"
#include "cells/RangeValues.h"

#include "model/Address.h"

#include <limits>

namespace sheetserver {

namespace {

// These are the LookAt values Replace accepts; any other number is refused.
constexpr int32_t kLookAtWhole = 1;
constexpr int32_t kLookAtPart = 2;

using F = sheet::CellFormat;

std::wstring AbsoluteCell(sheet::CellRef cell) {
    return L"$" + sheet::ColumnLetters(cell.col) + L"$" + std::to_wstring(cell.row);
}

// Gives the cell's format, or the workbook's first format when the cell does not exist or its
// index is past the table, so formats must hold at least one entry.
const sheet::CellFormat& FormatAt(const sheet::Workbook& book, const sheet::Sheet& sheet, sheet::CellRef ref) {
    const sheet::Cell* cell = sheet.Find(ref);
    return cell && cell->format < book.formats.size() ? book.formats[cell->format] : book.formats.front();
}

}  // namespace

RangeObject::RangeObject(SheetHandle sheet, sheet::RangeRef range, RangeView view)
    : sheet_(std::move(sheet)), range_(range), view_(view) {}

const MemberTable& RangeObject::Members() const {
    // The table is built once, on first use, and shared by every instance. Value carries
    // DISPID_VALUE, which makes it the default member, and Value2 uses the same getter and putter
    // as Value.
    static const MemberTable table{
        Member(L"Value").Get<&RangeObject::GetValue>(0, 1).Put<&RangeObject::PutValue>(0, 1).Id(DISPID_VALUE),
        Member(L"Value2").Get<&RangeObject::GetValue>().Put<&RangeObject::PutValue>(),
        Member(L"Formula").Get<&RangeObject::GetFormula>().Put<&RangeObject::PutFormula>(),
        Member(L"FormulaR1C1").Get<&RangeObject::GetFormulaR1C1>().Put<&RangeObject::PutFormulaR1C1>(),
        Member(L"Address").Get<&RangeObject::GetAddress>(0, 5),
        Member(L"Row").Get<&RangeObject::GetRow>(),
        Member(L"Column").Get<&RangeObject::GetColumn>(),
        Member(L"Count").Get<&RangeObject::GetCount>(),
        Member(L"CountLarge").Get<&RangeObject::GetCountLarge>(),
        Member(L"Rows").Get<&RangeObject::GetRows>(),
        Member(L"Columns").Get<&RangeObject::GetColumns>(),
        Member(L"Cells").Get<&RangeObject::GetCells>(0, 2),
        Member(L"Replace").Call<&RangeObject::Replace>(2, 8),
        Member(L"Insert").Call<&RangeObject::Insert>(0, 2),
        Member(L"Font").Get<&RangeObject::GetFont>(),
        Member(L"HorizontalAlignment")
            .Get<&RangeObject::GetFormat<&F::horizontalAlignment>>()
            .Put<&RangeObject::PutFormat<&F::horizontalAlignment, HorizontalAlignmentValue>>(),
        Member(L"VerticalAlignment")
            .Get<&RangeObject::GetFormat<&F::verticalAlignment>>()
            .Put<&RangeObject::PutFormat<&F::verticalAlignment, VerticalAlignmentValue>>(),
        Member(L"WrapText")
            .Get<&RangeObject::GetFormat<&F::wrapText>>()
            .Put<&RangeObject::PutFormat<&F::wrapText, BooleanValue>>(),
        Member(L"Orientation")
            .Get<&RangeObject::GetFormat<&F::orientation>>()
            .Put<&RangeObject::PutFormat<&F::orientation, OrientationValue>>(),
        Member(L"IndentLevel")
            .Get<&RangeObject::GetFormat<&F::indentLevel>>()
            .Put<&RangeObject::PutFormat<&F::indentLevel, IndentLevelValue>>(),
        Member(L"ShrinkToFit")
            .Get<&RangeObject::GetFormat<&F::shrinkToFit>>()
            .Put<&RangeObject::PutFormat<&F::shrinkToFit, BooleanValue>>(),
        Member(L"NumberFormat")
            .Get<&RangeObject::GetFormat<&F::numberFormat>>()
            .Put<&RangeObject::PutFormat<&F::numberFormat, NumberFormatValue>>(),
    };
    return table;
}

void RangeObject::GetValue(Invocation& call) {
    call.ReturnVariant(ReadRange(sheet_.Sheet(), range_, CellReading::Value));
}

void RangeObject::PutValue(Invocation& call) {
    sheet::Sheet& sheet = sheet_.Sheet();
    WriteRange(sheet_.Book().model, sheet, range_, call.NewValue().Raw());
    Recalculate();
}

void RangeObject::GetFormula(Invocation& call) {
    call.ReturnVariant(ReadRange(sheet_.Sheet(), range_, CellReading::Formula));
}

void RangeObject::GetFormulaR1C1(Invocation& call) {
    call.ReturnVariant(ReadRange(sheet_.Sheet(), range_, CellReading::FormulaR1C1));
}

// The text goes into every cell as typed input.
void RangeObject::PutFormula(Invocation& call) {
    // The new value is first turned into a string and written as a BSTR variant, so each cell
    // receives the same text to parse rather than the raw value.
    sheet::Sheet& sheet = sheet_.Sheet();
    VARIANT text;
    VariantInit(&text);
    const std::wstring input = call.NewValue().String();
    V_VT(&text) = VT_BSTR;
    V_BSTR(&text) = SysAllocStringLen(input.data(), static_cast<UINT>(input.size()));
    if (!V_BSTR(&text)) throw std::bad_alloc();
    // The BSTR is freed on both paths: before rethrowing on failure, otherwise after the write.
    try {
        WriteRange(sheet_.Book().model, sheet, range_, text);
    } catch (...) {
        VariantClear(&text);
        throw;
    }
    VariantClear(&text);
    Recalculate();
}

// Each cell gets the formula with its relative references resolved from
// that cell, stored in A1 style.
void RangeObject::PutFormulaR1C1(Invocation& call) {
    sheet::Sheet& sheet = sheet_.Sheet();
    sheet::Workbook& book = sheet_.Book().model;
    const std::wstring formula = call.NewValue().String();
    // The size is checked before any cell is touched, so an oversized range changes nothing.
    if (AreaOf(range_) > kMaxCellsPerCall) throw CallFailure(L"The range holds too many cells to fill.");
    for (int32_t row = range_.first.row; row <= range_.last.row; ++row) {
        for (int32_t col = range_.first.col; col <= range_.last.col; ++col) {
            const sheet::CellRef ref{row, col};
            // Only input starting with "=" is translated, relative to this cell; for example,
            // R[1]C entered into A1 and A2 refers to A2 and A3. Other text is entered as it is.
            const std::wstring input =
                formula.starts_with(L"=") ? R1C1ToA1(formula, ref, ReferenceMarks::KeepAsWritten) : formula;
            sheet::Cell& cell = sheet.cells[ref];
            EnterText(cell, input, FormatAt(book, sheet, ref));
        }
    }
    // EnterText works on the cell alone, so the sheet is marked as changed here.
    sheet.modified = true;
    Recalculate();
}

// "$A$1" or "$B$2:$D$5"; the arguments (absolute flags, style, ...) are
// accepted and not applied.
void RangeObject::GetAddress(Invocation& call) {
    // The result of Sheet() is not used; the call is made before answering, as in the other
    // getters.
    sheet_.Sheet();
    std::wstring address = AbsoluteCell(range_.first);
    // A one-cell range gives "$B$2", and B2:D5 gives "$B$2:$D$5".
    if (range_.first != range_.last) address += L":" + AbsoluteCell(range_.last);
    call.ReturnText(address);
}

void RangeObject::GetRow(Invocation& call) {
    sheet_.Sheet();
    call.ReturnLong(range_.first.row);
}

void RangeObject::GetColumn(Invocation& call) {
    sheet_.Sheet();
    call.ReturnLong(range_.first.col);
}

int64_t RangeObject::CountOfView() const {
    sheet_.Sheet();
    // For B2:D5 the Rows view counts 4, the Columns view 3, and the Cells view 4 x 3 = 12.
    if (view_ == RangeView::Rows) return range_.last.row - range_.first.row + 1;
    if (view_ == RangeView::Columns) return range_.last.col - range_.first.col + 1;
    return AreaOf(range_);
}

// As in the spreadsheet, a Long cannot count every cell of a sheet; such a
// range has to be counted with CountLarge.
void RangeObject::GetCount(Invocation& call) {
    const int64_t count = CountOfView();
    // The count is taken as int64 so the test is exact, and the failure carries DISP_E_OVERFLOW as
    // its code.
    if (count > std::numeric_limits<int32_t>::max())
        throw CallFailure(L"The range holds more cells (" + std::to_wstring(count) + L") than a Long can count.",
                          DISP_E_OVERFLOW);
    call.ReturnLong(static_cast<int32_t>(count));
}

// Unlike Count, this goes out as a double with no limit check.
void RangeObject::GetCountLarge(Invocation& call) { call.ReturnDouble(static_cast<double>(CountOfView())); }

void RangeObject::GetRows(Invocation& call) {
    sheet_.Sheet();
    call.ReturnObject(MakeObject<RangeObject>(sheet_, range_, RangeView::Rows));
}

void RangeObject::GetColumns(Invocation& call) {
    sheet_.Sheet();
    call.ReturnObject(MakeObject<RangeObject>(sheet_, range_, RangeView::Columns));
}

void RangeObject::GetCells(Invocation& call) {
    sheet_.Sheet();
    // With no arguments the result is the same rectangle in the Cells view, whatever this object's
    // view is. Otherwise the cell is counted from this range's top-left corner, so Cells(1, 1) of
    // B2:D5 is B2.
    if (call.Arg(0).IsMissing() && call.Arg(1).IsMissing()) {
        call.ReturnObject(MakeObject<RangeObject>(sheet_, range_));
        return;
    }
    const sheet::CellRef cell = CellAt(range_, call.Arg(0), call.Arg(1));
    call.ReturnObject(MakeObject<RangeObject>(sheet_, sheet::RangeRef{cell, cell}));
}

// What, Replacement, LookAt, SearchOrder, MatchCase, MatchByte, SearchFormat,
// ReplaceFormat. The order of the search does not change what is replaced,
// and byte matching and formats are not looked at.
void RangeObject::Replace(Invocation& call) {
    sheet::Sheet& sheet = sheet_.Sheet();
    ReplaceOptions options;
    options.what = call.Arg(0).String();
    options.replacement = call.Arg(1).String();
    // LookAt defaults to part of the cell. Argument 3, SearchOrder, is never read, and MatchCase,
    // argument 4, defaults to false.
    const int32_t lookAt = call.Arg(2).Long(kLookAtPart);
    if (lookAt != kLookAtWhole && lookAt != kLookAtPart)
        throw CallFailure(L"LookAt must be 1 (whole cell) or 2 (part of the cell).");
    options.wholeCell = lookAt == kLookAtWhole;
    options.matchCase = call.Arg(4).Bool(false);
    ReplaceInRange(sheet_.Book().model, sheet, range_, options);
    Recalculate();
    call.ReturnBool(true);
}

void RangeObject::Insert(Invocation& call) {
    sheet::Sheet& sheet = sheet_.Sheet();
    // Argument 0 is Shift and argument 1 is CopyOrigin; when Shift is missing, the shape of this
    // range picks the direction.
    InsertCells(sheet_.Book().model, sheet, range_, InsertShiftFrom(call.Arg(0), range_), FormatOriginFrom(call.Arg(1)));
    Recalculate();
    call.ReturnBool(true);
}

// Every change of contents recomputes the workbook's formulas, so that values
// read back and values saved are current.
void RangeObject::Recalculate() { calc::Recalculate(sheet_.Book().model); }

void RangeObject::GetFont(Invocation& call) {
    sheet_.Sheet();
    // The font object is built on the same handle and rectangle.
    call.ReturnObject(MakeObject<FontObject>(sheet_, range_));
}

}  // namespace sheetserver
