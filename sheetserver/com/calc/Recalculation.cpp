/*
 * Parses every formula of the workbook once and computes them so that each formula runs after the
 * formula cells it reads, writing each result into its cell's value. The constructor builds a flat
 * list of formula cells and, per sheet, a map from cell to list index. Precedents uses that map to
 * turn a formula's references into list indices. Compute walks those precedents depth first, using
 * each entry's Waiting, Visiting and Done state both as a visited mark and to detect circular
 * chains. Store then decides what value the cell keeps. Run is meant to be called once, right
 * after construction.
 */
#include "Recalculation.h"

#include "Evaluator.h"
#include "Operand.h"

#include "../cells/CellsInRange.h"

#include <map>
#include <memory>
#include <vector>

namespace sheetserver::calc {

namespace {

struct FormulaCell {
    sheet::Sheet* sheet;
    sheet::CellRef ref;
    sheet::Cell* cell;
    std::unique_ptr<FormulaNode> tree;  // null when the text is not understood
    // Waiting means not reached yet, Visiting means its precedents are being computed, and Done
    // means its value has been stored.
    enum class State { Waiting, Visiting, Done } state = State::Waiting;
};

class Recalculation {
public:
    explicit Recalculation(sheet::Workbook& book) : book_(book) {
        for (const auto& sheet : book.sheets) {
            // Every sheet gets an entry, even one without formulas, so a reference to it finds an
            // empty map instead of nothing.
            auto& onSheet = bySheet_[sheet.get()];
            for (auto& [ref, cell] : sheet->cells) {
                if (cell.formula.empty()) continue;
                // The index is taken before push_back, so it is the position the new entry will
                // occupy.
                onSheet[ref] = formulas_.size();
                formulas_.push_back({sheet.get(), ref, &cell, ParseFormula(cell.formula)});
            }
        }
    }

    void Run() {
        for (size_t i = 0; i < formulas_.size(); ++i) Compute(i);
    }

private:
    // The formula cells that formula `index` reads, directly.
    std::vector<size_t> Precedents(size_t index) const {
        std::vector<size_t> precedents;
        const FormulaCell& formula = formulas_[index];
        if (!formula.tree) return precedents;
        ForEachReference(*formula.tree, [&](const FormulaNode& node) {
            const sheet::Sheet* target = ResolveSheet(book_, *formula.sheet, node.sheetName);
            // A sheet name that does not resolve adds no precedents.
            auto found = target ? bySheet_.find(target) : bySheet_.end();
            if (found == bySheet_.end()) return;
            // Only the formula cells inside the range are reported, because the walk runs over
            // this sheet's formula index. Plain values need no computing first.
            ForEachCellIn(found->second, node.reference.range,
                          [&](sheet::CellRef, size_t precedent) { precedents.push_back(precedent); });
        });
        return precedents;
    }

    // Depth first without recursion, so that a long chain of formulas cannot
    // exhaust the stack.
    void Compute(size_t start) {
        if (formulas_[start].state == FormulaCell::State::Done) return;
        std::vector<size_t> stack{start};
        while (!stack.empty()) {
            const size_t index = stack.back();
            FormulaCell& formula = formulas_[index];
            if (formula.state == FormulaCell::State::Done) {
                stack.pop_back();
                continue;
            }
            bool circular = false;
            bool waiting = false;
            // On the first visit, mark the formula Visiting and look at its precedents. A formula
            // met again in Visiting state has all its precedents done, so it goes straight to
            // Store. For A1 =B1 and B1 =A1, B1 finds A1 Visiting, so B1 stores #VALUE!. A1 is then
            // evaluated reading that value.
            if (formula.state == FormulaCell::State::Waiting) {
                formula.state = FormulaCell::State::Visiting;
                std::vector<size_t> pending;
                for (size_t precedent : Precedents(index)) {
                    const FormulaCell::State state = formulas_[precedent].state;
                    if (state == FormulaCell::State::Visiting) circular = true;
                    else if (state == FormulaCell::State::Waiting) pending.push_back(precedent);
                }
                if (!circular && !pending.empty()) {
                    // The pending precedents go on top of the stack, so they are finished before
                    // this entry comes back to the top.
                    stack.insert(stack.end(), pending.begin(), pending.end());
                    waiting = true;
                }
            }
            // The entry stays on the stack and is stored when it is reached again.
            if (waiting) continue;
            Store(formula, circular);
            formula.state = FormulaCell::State::Done;
            stack.pop_back();
        }
    }

    void Store(FormulaCell& formula, bool circular) {
        sheet::Value& value = formula.cell->value;
        if (circular) {
            value = sheet::Value::Err(errors::kValue);
            return;
        }
        if (!formula.tree) {
            // A formula that could not be parsed keeps any value it already had, such as one read
            // with the file. It gets #NAME? only when it has no value.
            if (value.IsEmpty()) value = sheet::Value::Err(errors::kName);
            return;
        }
        Evaluator evaluator(book_, *formula.sheet, formula.ref);
        sheet::Value result = evaluator.Result(*formula.tree);
        // When evaluation met something it does not know, an existing value wins over the new
        // result. An empty cell still takes the result.
        if (evaluator.MetUnknown() && !value.IsEmpty()) return;
        value = std::move(result);
    }

    sheet::Workbook& book_;
    // Indices into this list identify formulas everywhere else in the class.
    std::vector<FormulaCell> formulas_;
    // For each sheet, maps a cell to the index of its entry in formulas_.
    std::map<const sheet::Sheet*, std::map<sheet::CellRef, size_t>> bySheet_;
};

}  // namespace

void Recalculate(sheet::Workbook& book) { Recalculation(book).Run(); }

}  // namespace sheetserver::calc
