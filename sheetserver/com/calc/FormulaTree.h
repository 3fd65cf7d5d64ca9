// A formula's text (A1 style, without "=") read into a tree of operations
// that the evaluator walks.
#pragma once

#include "../cells/FormulaReferences.h"
#include "model/Workbook.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sheetserver::calc {

struct FormulaNode {
    enum class Kind {
        Literal,    // value
        Reference,  // sheetName, reference
        Negate,     // children[0]
        Percent,    // children[0]
        Binary,     // op, children[0] and [1]
        Call,       // name (upper case, "_xlfn." removed), children are the arguments
        Missing,    // an argument left out: "IF(A1,,2)"
    };
    enum class Op { Add, Subtract, Multiply, Divide, Power, Concat, Equal, NotEqual, Less, LessEqual, Greater,
                    GreaterEqual };

    Kind kind = Kind::Literal;
    sheet::Value value;
    std::wstring sheetName;  // "" for the formula's own sheet
    FormulaReference reference;
    Op op = Op::Add;
    std::wstring name;
    std::vector<std::unique_ptr<FormulaNode>> children;
    int depth = 1;  // levels below and including this node
};

// The tree of a formula; null for text this reader does not understand
// (array constants, structured or external references, a syntax error).
std::unique_ptr<FormulaNode> ParseFormula(std::wstring_view formula);

// Calls `visit` for every reference in the tree.
template <class Visit>
void ForEachReference(const FormulaNode& node, Visit&& visit) {
    if (node.kind == FormulaNode::Kind::Reference) visit(node);
    for (const auto& child : node.children) ForEachReference(*child, visit);
}

}  // namespace sheetserver::calc
