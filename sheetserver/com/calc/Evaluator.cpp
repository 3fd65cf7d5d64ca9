/*
 * Evaluates a parsed formula tree for one cell of one sheet. Evaluate dispatches on the node kind:
 * literals and references become Operands; negation, percent and operators reduce their children
 * to single values through Scalar; calls find their function and receive unreduced operands, so
 * that functions can read whole ranges. References to unknown sheets and calls to unknown
 * functions set metUnknown_, which callers read through MetUnknown(). Result is the entry point,
 * and it turns the final operand into the single value the cell shows.
 */
#include "Evaluator.h"

#include "Functions.h"

#include <cmath>

namespace sheetserver::calc {

namespace {

using Op = FormulaNode::Op;

sheet::Value Arithmetic(Op op, double left, double right) {
    switch (op) {
        case Op::Add: return NumberResult(left + right);
        case Op::Subtract: return NumberResult(left - right);
        case Op::Multiply: return NumberResult(left * right);
        case Op::Divide:
            // Division by zero gives #DIV/0!.
            if (right == 0) return sheet::Value::Err(errors::kDiv0);
            return NumberResult(left / right);
        default: break;
    }
    // Power.
    if (left == 0 && right < 0) return sheet::Value::Err(errors::kDiv0);
    if (left == 0 && right == 0) return sheet::Value::Err(errors::kNum);
    return NumberResult(std::pow(left, right));
}

bool CompareResult(Op op, int order) {
    switch (op) {
        case Op::Equal: return order == 0;
        case Op::NotEqual: return order != 0;
        case Op::Less: return order < 0;
        case Op::LessEqual: return order <= 0;
        case Op::Greater: return order > 0;
        // Only GreaterEqual remains for the default case.
        default: return order >= 0;
    }
}

}  // namespace

const sheet::Sheet* ResolveSheet(const sheet::Workbook& book, const sheet::Sheet& own, const std::wstring& name) {
    // An empty sheet name means the formula's own sheet; any other name is looked up in the
    // workbook and may come back null.
    return name.empty() ? &own : book.FindSheet(name);
}

sheet::Value Evaluator::Result(const FormulaNode& formula) {
    sheet::Value value = Scalar(Evaluate(formula));
    // An empty result shows as 0; for example, "=A1" with A1 blank gives 0.
    return value.IsEmpty() ? sheet::Value::Num(0) : value;
}

Operand Evaluator::Evaluate(const FormulaNode& node) {
    switch (node.kind) {
        case FormulaNode::Kind::Literal: return Operand::Of(node.value);
        // An omitted argument, as in the empty middle slot of IF(A1,,2), becomes a default
        // Operand.
        case FormulaNode::Kind::Missing: return Operand{};
        case FormulaNode::Kind::Reference: {
            const sheet::Sheet* target = ResolveSheet(book_, sheet_, node.sheetName);
            // A sheet that is not in the workbook gives #REF! and marks the result as unknown.
            if (!target) {
                NoteUnknown();
                return Operand::Error(errors::kRef);
            }
            return Operand::Reference(*target, node.reference.range);
        }
        case FormulaNode::Kind::Negate:
        case FormulaNode::Kind::Percent: {
            sheet::Value error;
            // The operand is first reduced to one value, so "=A1:A10%" reads the cell in the
            // formula's own row; for example, 50% gives 0.5.
            const std::optional<double> number = ToNumber(Scalar(Evaluate(*node.children[0])), error);
            if (!number) return Operand::Of(error);
            return Operand::Of(NumberResult(node.kind == FormulaNode::Kind::Negate ? -*number : *number / 100));
        }
        case FormulaNode::Kind::Binary: return Binary(node);
        case FormulaNode::Kind::Call: return Call(node);
    }
    return Operand::Error(errors::kValue);
}

Operand Evaluator::Binary(const FormulaNode& node) {
    // Both sides are evaluated before any error is checked; when both are errors, the left one is
    // returned.
    const sheet::Value left = Scalar(Evaluate(*node.children[0]));
    const sheet::Value right = Scalar(Evaluate(*node.children[1]));
    if (IsError(left)) return Operand::Of(left);
    if (IsError(right)) return Operand::Of(right);
    sheet::Value error;
    switch (node.op) {
        case Op::Concat: {
            const auto a = ToText(left, error);
            const auto b = ToText(right, error);
            return Operand::Of(sheet::Value::Str(*a + *b));
        }
        case Op::Equal:
        case Op::NotEqual:
        case Op::Less:
        case Op::LessEqual:
        case Op::Greater:
        // Comparisons work on any pair of kinds through CompareValues and always give a flag.
        case Op::GreaterEqual: return Operand::Of(sheet::Value::Bool(CompareResult(node.op, CompareValues(left, right))));
        default: break;
    }
    // The remaining operators need two numbers; the error from the first conversion that fails is
    // returned.
    const auto a = ToNumber(left, error);
    if (!a) return Operand::Of(error);
    const auto b = ToNumber(right, error);
    if (!b) return Operand::Of(error);
    return Operand::Of(Arithmetic(node.op, *a, *b));
}

Operand Evaluator::Call(const FormulaNode& node) {
    const FunctionInfo* function = FindFunction(node.name);
    if (!function) {
        NoteUnknown();
        return Operand::Error(errors::kName);
    }
    const size_t count = node.children.size();
    // The argument count is checked before any argument is evaluated; a count outside the
    // function's range gives #VALUE!.
    if (count < function->minArgs || count > function->maxArgs) return Operand::Error(errors::kValue);
    std::vector<Operand> arguments;
    arguments.reserve(count);
    // Arguments are evaluated left to right and passed as Operands, so references stay ranges
    // until the function reduces them.
    for (const auto& child : node.children) arguments.push_back(Evaluate(*child));
    return function->call(*this, arguments);
}

sheet::Value Evaluator::Scalar(const Operand& operand) const {
    if (!operand.IsReference()) return operand.value;
    const sheet::RangeRef& range = operand.range;
    // This is implicit intersection. Example: in C5, A1:A10 gives A5 and B5:F5 gives C5, while
    // A1:A3 from C5 matches neither case and gives #VALUE!.
    if (range.first == range.last) return CellValue(*operand.sheet, range.first);
    if (range.first.col == range.last.col && cell_.row >= range.first.row && cell_.row <= range.last.row)
        return CellValue(*operand.sheet, {cell_.row, range.first.col});
    if (range.first.row == range.last.row && cell_.col >= range.first.col && cell_.col <= range.last.col)
        return CellValue(*operand.sheet, {range.first.row, cell_.col});
    return sheet::Value::Err(errors::kValue);
}

}  // namespace sheetserver::calc
