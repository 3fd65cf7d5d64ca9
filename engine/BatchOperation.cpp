/*
 * Implements the base operation's part: the common keys ApplyToObject, SheetName and Range in its
 * project block, the error text gathered during a run, and the storability check on the common
 * text fields. Load and Save wrap the derived class's ParseField and WriteFields, so a derived
 * class handles only its own keys.
 */
#include "engine/BatchOperation.h"

#include "engine/ProjectText.h"
#include "util/Text.h"

#include <cstdarg>
#include <string>
#include <utility>

namespace {

constexpr std::string_view kEnd = "[End Operation]";
constexpr std::string_view kApplyToObjectKey = "ApplyToObject:";
constexpr std::string_view kSheetNameKey = "SheetName:";
constexpr std::string_view kRangeKey = "Range:";

}  // namespace

bool BatchOperation::Load(std::istream& in) {
    std::string line;
    while (ReadProjectLine(in, line) && line != kEnd) {
        // A derived ParseField that also calls the base parses the common keys twice, which only
        // assigns the same values again.
        ParseField(line);
        // The common keys are read here whether or not the class forwards.
        BatchOperation::ParseField(line);
    }
    return true;
}

bool BatchOperation::Save(std::ostream& out) const {
    WriteProjectLine(out, kBlockHeader);
    // The type code goes out as a bare decimal line, which the project reader hands to the
    // operation factory before calling Load.
    WriteProjectLine(out, std::to_string(GetTypeCode()));
    WriteFields(out);
    WriteKeyLine(out, kApplyToObjectKey, m_applyToObject);
    WriteKeyLine(out, kSheetNameKey, m_sheetName);
    WriteKeyLine(out, kRangeKey, m_range);
    WriteProjectLine(out, kEnd);
    return true;
}

bool BatchOperation::Execute(CVexBook&) {
    ClearErrorText();
    return true;
}

void BatchOperation::ReportError(const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // Messages are joined with no separator, so each must carry its own line end.
    m_errorText += FormatTextV(format, arguments);
    va_end(arguments);
}

void BatchOperation::ParseField(std::string_view line) {
    if (auto value = ValueAfterKey(line, kApplyToObjectKey))
        m_applyToObject = TextToInt(*value);
    else if (auto value = ValueAfterKey(line, kSheetNameKey))
        m_sheetName = ProjectTextToWide(*value);
    else if (auto value = ValueAfterKey(line, kRangeKey))
        m_range = ProjectTextToWide(*value);
}

void BatchOperation::WriteFields(std::ostream&) const {}

bool BatchOperation::CheckStorable(std::wstring& problem) const {
    const std::pair<const wchar_t*, const std::wstring*> fields[] = {{L"SheetName", &m_sheetName},
                                                                     {L"Range", &m_range}};
    for (const auto& [name, value] : fields) {
        // Only the first field holding a line break is named, SheetName checked before Range.
        if (!HasLineBreak(*value)) continue;
        problem = FormatText(L"%s operation: the %s value \"%s\" holds a line break, which the project file cannot "
                             L"store",
                             GetTypeName(), name, value->c_str());
        return false;
    }
    return true;
}
