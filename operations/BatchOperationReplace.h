// Find and replace in every target range: an ordered list of value and
// replacement pairs, applied one after the other with the same match settings.
#pragma once
#include "engine/BatchOperation.h"

#include <string>
#include <utility>
#include <vector>

struct ReplacementPair {
    std::wstring Value;        // what to find
    std::wstring Replacement;  // what to put in its place
};

class BatchOperationReplace : public BatchOperation {
public:
    // LookAt, in the spreadsheet's own codes.
    static constexpr int kLookAtWhole = 1;  // the whole cell must equal the value
    static constexpr int kLookAtPart = 2;   // the value may be part of the cell
    // SearchOrder, in the spreadsheet's own codes.
    static constexpr int kByRows = 1;
    static constexpr int kByColumns = 2;

    int GetTypeCode() const override { return OperationType::kReplace; }
    const wchar_t* GetTypeName() const override { return L"Replace"; }

    // Applies every pair, in list order, to every target range and saves the
    // workbook. False only when the workbook could not be saved.
    bool Execute(CVexBook& workbook) override;
    // A value or replacement with a line break, or a value holding the text
    // that separates the two on the pair's line, cannot be stored.
    bool CheckStorable(std::wstring& problem) const override;

    const std::vector<ReplacementPair>& GetPairs() const { return m_pairs; }
    void AddPair(std::wstring value, std::wstring replacement);
    void SetPairs(std::vector<ReplacementPair> pairs) { m_pairs = std::move(pairs); }

    int GetLookAt() const { return m_lookAt; }
    void SetLookAt(int lookAt) { m_lookAt = lookAt; }
    int GetSearchOrder() const { return m_searchOrder; }
    void SetSearchOrder(int order) { m_searchOrder = order; }
    bool GetMatchCase() const { return m_matchCase; }
    void SetMatchCase(bool matchCase) { m_matchCase = matchCase; }

protected:
    void ParseField(std::string_view line) override;
    void WriteFields(std::ostream& out) const override;

private:
    std::vector<ReplacementPair> m_pairs;
    int m_lookAt = kLookAtWhole;
    int m_searchOrder = kByRows;
    bool m_matchCase = true;
};
