// The Range object: a rectangle of cells on a worksheet, seen as cells, as
// rows (Range.Rows) or as columns (Range.Columns), which only changes what
// Count counts.
#pragma once

#include "DispatchObject.h"
#include "FormatAttributes.h"
#include "SheetHandle.h"

#include "model/Workbook.h"

namespace sheetserver {

enum class RangeView { Cells, Rows, Columns };

class RangeObject final : public DispatchObject {
public:
    RangeObject(SheetHandle sheet, sheet::RangeRef range, RangeView view = RangeView::Cells);

    const SheetHandle& Handle() const { return sheet_; }
    const sheet::RangeRef& Range() const { return range_; }

protected:
    const MemberTable& Members() const override;

private:
    void GetValue(Invocation& call);
    void PutValue(Invocation& call);
    void GetFormula(Invocation& call);
    void PutFormula(Invocation& call);
    void GetFormulaR1C1(Invocation& call);
    void PutFormulaR1C1(Invocation& call);
    void GetAddress(Invocation& call);
    void GetRow(Invocation& call);
    void GetColumn(Invocation& call);
    int64_t CountOfView() const;
    void GetCount(Invocation& call);
    void GetCountLarge(Invocation& call);
    void GetRows(Invocation& call);
    void GetColumns(Invocation& call);
    void GetCells(Invocation& call);
    void Replace(Invocation& call);
    void Insert(Invocation& call);
    void GetFont(Invocation& call);
    // After a change of contents: the workbook's formulas computed again.
    void Recalculate();

    template <auto Attribute>
    void GetFormat(Invocation& call) {
        FormatTarget(sheet_, range_).Read(call, Attribute);
    }
    template <auto Attribute, auto ReadValue>
    void PutFormat(Invocation& call) {
        FormatTarget(sheet_, range_).Write(Attribute, ReadValue(call.NewValue()));
    }

    SheetHandle sheet_;
    sheet::RangeRef range_;
    RangeView view_;
};

}  // namespace sheetserver
