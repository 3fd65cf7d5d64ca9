#include "operations/BatchOperationReplace.h"

#include "automation/Dispatch.h"
#include "automation/VexBook.h"
#include "automation/VexRange.h"
#include "engine/ProjectText.h"
#include "util/Text.h"

#include <string>
#include <vector>

namespace {

constexpr std::string_view kLookAtKey = "LookAt:";
constexpr std::string_view kSearchOrderKey = "SearchOrder:";
constexpr std::string_view kMatchCaseKey = "MatchCase:";
// Separates a pair's value from its replacement on one line. Nothing escapes
// it, so the line splits at its first occurrence: a value must not hold it
// (CheckStorable), a replacement may.
constexpr std::string_view kPairMarker = "|replacement:";
constexpr std::wstring_view kWidePairMarker = L"|replacement:";

}  // namespace

void BatchOperationReplace::AddPair(std::wstring value, std::wstring replacement) {
    m_pairs.push_back({std::move(value), std::move(replacement)});
}

bool BatchOperationReplace::Execute(CVexBook& workbook) {
    BatchOperation::Execute(workbook);
    // The runner turns the application's alerts off for the whole run, so a
    // value that is not found asks nothing.
    std::vector<CVexRange*> ranges;
    GetTargetRanges(workbook, ranges);
    for (CVexRange* range : ranges) {
        // Each pair sees what the earlier ones left. A failed call (such as a
        // value that is not there) changes nothing and is not an error.
        for (const ReplacementPair& pair : m_pairs)
            range->Replace(pair.Value, pair.Replacement, m_lookAt, m_searchOrder, m_matchCase, false);
    }

    if (!workbook.IsValid()) return true;
    // The runner closes the workbook unsaved: changes that were not saved are
    // lost, so the file must not count as done.
    if (!workbook.Save()) {
        std::wstring name;
        if (!workbook.GetFullName(name)) name = L"?";
        ReportError(L"Replace: can not save workbook [%s]: %s\n", name.c_str(), DescribeLastCallError().c_str());
        return false;
    }
    return true;
}

bool BatchOperationReplace::CheckStorable(std::wstring& problem) const {
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        const ReplacementPair& pair = m_pairs[i];
        const wchar_t* why = nullptr;
        if (HasLineBreak(pair.Value) || HasLineBreak(pair.Replacement))
            why = L"holds a line break";
        else if (pair.Value.find(kWidePairMarker) != std::wstring::npos)
            why = L"holds the text \"|replacement:\" in its value";
        if (!why) continue;
        problem = FormatText(L"Replace operation, pair %zu (\"%s\" by \"%s\") %s, which the project file cannot store",
                             i + 1, pair.Value.c_str(), pair.Replacement.c_str(), why);
        return false;
    }
    return BatchOperation::CheckStorable(problem);
}

void BatchOperationReplace::ParseField(std::string_view line) {
    // The marker first: a pair's value may begin like a key ("LookAt:x"),
    // while the keys' own values are numbers that never hold it.
    if (const std::size_t marker = line.find(kPairMarker); marker != std::string_view::npos) {
        AddPair(ProjectTextToWide(line.substr(0, marker)), ProjectTextToWide(line.substr(marker + kPairMarker.size())));
    } else if (auto value = ValueAfterKey(line, kLookAtKey)) {
        m_lookAt = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kSearchOrderKey)) {
        m_searchOrder = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kMatchCaseKey)) {
        m_matchCase = TextToInt(*value) == 1;
    }
}

void BatchOperationReplace::WriteFields(std::ostream& out) const {
    for (const ReplacementPair& pair : m_pairs)
        WriteProjectLine(out, WideToProjectText(pair.Value) + std::string(kPairMarker) +
                                  WideToProjectText(pair.Replacement));
    WriteKeyLine(out, kLookAtKey, m_lookAt);
    WriteKeyLine(out, kSearchOrderKey, m_searchOrder);
    WriteKeyLine(out, kMatchCaseKey, m_matchCase ? 1 : 0);
}
