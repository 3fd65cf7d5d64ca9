// Evaluates a formula's tree in the cell that holds it, reading the values
// other cells hold at the time (the recalculation computes precedents first).
#pragma once

#include "FormulaTree.h"
#include "Operand.h"

#include <vector>

namespace sheetserver::calc {

class Evaluator {
public:
    Evaluator(const sheet::Workbook& book, const sheet::Sheet& sheet, sheet::CellRef cell)
        : book_(book), sheet_(sheet), cell_(cell) {}

    // The formula's value as the cell shows it: a reference gives the value of
    // the cell it meets in the formula's row or column, nothing gives 0.
    sheet::Value Result(const FormulaNode& formula);

    Operand Evaluate(const FormulaNode& node);
    // A single value from an operand: a reference of one cell gives that
    // cell; a column or row gives the cell in the formula's own row or column
    // (#VALUE! when there is none).
    sheet::Value Scalar(const Operand& operand) const;

    // The formula names something this calculation does not know (a function,
    // a sheet): its result is not to be trusted over a value already stored.
    bool MetUnknown() const { return metUnknown_; }
    void NoteUnknown() { metUnknown_ = true; }

    sheet::CellRef Cell() const { return cell_; }

private:
    Operand Binary(const FormulaNode& node);
    Operand Call(const FormulaNode& node);

    const sheet::Workbook& book_;
    const sheet::Sheet& sheet_;
    sheet::CellRef cell_;
    bool metUnknown_ = false;
};

// The sheet a reference names ("" for the formula's own); null when the
// workbook has none of that name.
const sheet::Sheet* ResolveSheet(const sheet::Workbook& book, const sheet::Sheet& own, const std::wstring& name);

}  // namespace sheetserver::calc
