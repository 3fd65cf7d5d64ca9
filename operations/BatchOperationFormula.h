// One formula, in R1C1 notation, written into a row or a column of every
// target worksheet: a given row or column, or the last used one, over the
// cells there or into cells inserted in front of or after them. The cells
// are chosen by a list of columns (when a row is the target) or of rows
// (when a column is the target).
#pragma once
#include "engine/BatchOperation.h"

#include <string>
#include <utility>
#include <vector>

class CVexRange;
class CVexSheet;

class BatchOperationFormula : public BatchOperation {
public:
    enum AddFormulaType : int { kInsertInFrontOf = 0, kInsertAfter = 1, kOverwrite = 2 };
    enum PositionType : int { kRow = 0, kColumn = 1, kLastRow = 2, kLastColumn = 3 };

    int GetTypeCode() const override { return OperationType::kFormula; }
    const wchar_t* GetTypeName() const override { return L"Formula"; }

    // Writes the formula into every listed line of every target worksheet and
    // saves the workbook. False, with a line in the error text for each
    // refusal, when nothing was listed, no worksheet was found, a cell could
    // not be inserted or took no formula; the workbook is then not saved.
    bool Execute(CVexBook& workbook) override;

    int GetAddFormulaType() const { return addFormulaType_; }
    void SetAddFormulaType(int type) { addFormulaType_ = type; }
    int GetPositionType() const { return positionType_; }
    void SetPositionType(int type) { positionType_ = type; }
    int GetPosition() const { return position_; }
    void SetPosition(int position) { position_ = position; }
    const std::wstring& GetFormula() const { return formula_; }
    void SetFormula(std::wstring formula) { formula_ = std::move(formula); }
    const std::wstring& GetColRow() const { return colRow_; }
    void SetColRow(std::wstring text) { colRow_ = std::move(text); }
    const std::vector<int>& GetIndexList() const { return indices_; }
    void SetIndexList(std::vector<int> indices) { indices_ = std::move(indices); }

    // Whether the position type lists columns (rows are the target) rather
    // than rows.
    static bool ListsColumns(int positionType) { return positionType == kRow || positionType == kLastRow; }
    // The list parser that the position type selects (FormulaLineList.h).
    static bool ParseList(int positionType, std::wstring& text, std::vector<int>& indices);

protected:
    void ParseField(std::string_view line) override;
    void WriteFields(std::ostream& out) const override;

private:
    // One line of a sheet to fill: column `index` (PositionType 0, 2) or row
    // `index` (1, 3), as long as the used area.
    struct Strip {
        CVexSheet* sheet;
        CVexRange* range;
        int index;
    };

    void BuildStrips(CVexSheet& sheet, std::vector<Strip>& strips);
    // Writes into one strip; false, with a line in the error text, when a
    // cell was refused. `written` tells whether a formula was set.
    bool FillStrip(const Strip& strip, bool& written);

    int addFormulaType_ = kOverwrite;
    int positionType_ = kRow;
    int position_ = 1;
    std::wstring formula_;
    std::wstring colRow_;
    std::vector<int> indices_;
};
