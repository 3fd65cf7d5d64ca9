#include "operations/BatchOperationReplace.h"

#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexRange.h"
#include "engine/ProjectText.h"
#include "operations/SaveInPlace.h"
#include "util/AnsiText.h"
#include "util/Text.h"

#include <string>
#include <vector>

namespace {

constexpr std::string_view kLookAtKey = "LookAt:";
constexpr std::string_view kSearchOrderKey = "SearchOrder:";
constexpr std::string_view kMatchCaseKey = "MatchCase:";
// Separates a pair's value from its replacement on one line. Nothing escapes
// it, so a value holding it splits at its first occurrence on reading.
constexpr std::string_view kPairMarker = "|replacement:";

}  // namespace

void BatchOperationReplace::AddPair(std::wstring value, std::wstring replacement) {
    m_pairs.push_back({std::move(value), std::move(replacement)});
}

bool BatchOperationReplace::Execute(CVexBook& workbook) {
    BatchOperation::Execute(workbook);
    // Alerts off, so that a value that is not found asks nothing.
    CVexApplication* application = workbook.GetApplication();
    const bool displayAlerts = application ? application->DisplayAlerts() : true;
    if (application) application->DisplayAlerts(false);

    std::vector<CVexRange*> ranges;
    GetTargetRanges(workbook, ranges);
    for (CVexRange* range : ranges) {
        // Each pair sees what the earlier ones left. A failed call (such as a
        // value that is not there) changes nothing and is not an error.
        for (const ReplacementPair& pair : m_pairs)
            range->Replace(pair.Value, pair.Replacement, m_lookAt, m_searchOrder, m_matchCase, false);
    }

    if (application) application->DisplayAlerts(displayAlerts);
    return !workbook.IsValid() || SaveInPlace(workbook, *this);
}

void BatchOperationReplace::ParseField(std::string_view line) {
    if (auto value = ValueAfterKey(line, kLookAtKey)) {
        m_lookAt = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kSearchOrderKey)) {
        m_searchOrder = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kMatchCaseKey)) {
        m_matchCase = TextToInt(*value) == 1;
    } else if (const std::size_t marker = line.find(kPairMarker); marker != std::string_view::npos) {
        AddPair(ToWideAnsi(line.substr(0, marker)), ToWideAnsi(line.substr(marker + kPairMarker.size())));
    }
}

void BatchOperationReplace::WriteFields(std::ostream& out) const {
    for (const ReplacementPair& pair : m_pairs)
        WriteProjectLine(out, ToNarrowAnsi(pair.Value) + std::string(kPairMarker) + ToNarrowAnsi(pair.Replacement));
    WriteKeyLine(out, kLookAtKey, m_lookAt);
    WriteKeyLine(out, kSearchOrderKey, m_searchOrder);
    WriteKeyLine(out, kMatchCaseKey, m_matchCase ? 1 : 0);
}
