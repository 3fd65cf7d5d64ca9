// Removes from every workbook its empty worksheets, one worksheet, one chart
// sheet or one embedded chart, by name. The common keys play no part.
#pragma once
#include "engine/BatchOperation.h"

#include <string>

class CVexBook;

class BatchOperationSheetRemove : public BatchOperation {
public:
    // RemoveType values as stored in project files; any other value removes
    // a chart object, as EmbeddedChart does.
    enum class RemoveType : int { EmptySheets = 0, Worksheet = 1, ChartSheet = 2, EmbeddedChart = 3 };
    // Longest RemoveName kept; a longer one from a hand-edited file is cut.
    static constexpr std::size_t kMaxRemoveName = 255;

    int GetTypeCode() const override { return OperationType::kSheetRemove; }
    const wchar_t* GetTypeName() const override { return L"Sheet/Chart Remove"; }

    // Removes what RemoveType names, then saves. Finding nothing to remove
    // is no failure. A named removal the application refuses fails without
    // saving; refusals while removing empty sheets are reported and passed
    // over. A failed save fails.
    bool Execute(CVexBook& workbook) override;

    int GetRemoveType() const { return removeType_; }
    void SetRemoveType(int type) { removeType_ = type; }
    const std::wstring& GetRemoveName() const { return removeName_; }
    void SetRemoveName(std::wstring name);

protected:
    void ParseField(std::string_view line) override;
    void WriteFields(std::ostream& out) const override;

private:
    void RemoveEmptySheets(CVexBook& workbook, const std::wstring& bookName);
    bool RemoveWorksheet(CVexBook& workbook, const std::wstring& bookName);
    bool RemoveChartSheet(CVexBook& workbook, const std::wstring& bookName);
    bool RemoveEmbeddedChart(CVexBook& workbook, const std::wstring& bookName);
    void ReportRefused(const wchar_t* what, const std::wstring& name, const std::wstring& bookName);

    int removeType_ = static_cast<int>(RemoveType::EmptySheets);
    std::wstring removeName_;
};
