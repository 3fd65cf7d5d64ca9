#include "engine/ProjectOptionsBlock.h"

#include "engine/ProjectText.h"
#include "engine/QuorvelOptions.h"
#include "util/Text.h"

#include <string>

namespace {

// The keys, named as the record's fields.
constexpr std::string_view kFolderSaveFlag = "FolderSaveFlag:";
constexpr std::string_view kSaveFolder = "SaveFolder:";
constexpr std::string_view kCreateConflict = "CreateConflict:";
constexpr std::string_view kErrorAction = "ErrorAction:";
constexpr std::string_view kTextTab = "TextTab:";
constexpr std::string_view kTextSemicolon = "TextSemicolon:";
constexpr std::string_view kTextComma = "TextComma:";
constexpr std::string_view kTextSpace = "TextSpace:";
constexpr std::string_view kTextConsecutive = "TextConsecutive:";
constexpr std::string_view kTextQualifier = "TextQualifier:";
constexpr std::string_view kTextStartRow = "TextStartRow:";
constexpr std::string_view kDefaultFormat = "DefaultFormat:";

bool ReadFlag(std::string_view value) { return TextToInt(value) != 0; }

}  // namespace

void WriteOptionsBlock(const CQuorvelOptions& options, std::ostream& out) {
    WriteProjectLine(out, ProjectOptionsBlock::kHeader);
    WriteKeyLine(out, kFolderSaveFlag, options.GetFolderSaveFlag());
    WriteKeyLine(out, kSaveFolder, options.GetSaveFolder());
    WriteKeyLine(out, kCreateConflict, options.GetCreateConflict());
    WriteKeyLine(out, kErrorAction, options.GetErrorAction());
    WriteKeyLine(out, kTextTab, options.GetTextTab() ? 1 : 0);
    WriteKeyLine(out, kTextSemicolon, options.GetTextSemicolon() ? 1 : 0);
    WriteKeyLine(out, kTextComma, options.GetTextComma() ? 1 : 0);
    WriteKeyLine(out, kTextSpace, options.GetTextSpace() ? 1 : 0);
    WriteKeyLine(out, kTextConsecutive, options.GetTextConsecutive() ? 1 : 0);
    WriteKeyLine(out, kTextQualifier, options.GetTextQualifier());
    WriteKeyLine(out, kTextStartRow, static_cast<int>(options.GetTextStartRow()));
    WriteKeyLine(out, kDefaultFormat, options.GetDefaultFormat());
    WriteProjectLine(out, ProjectOptionsBlock::kEnd);
}

void ReadOptionsBlock(std::istream& body, CQuorvelOptions& options) {
    for (std::string text; ReadProjectLine(body, text);) {
        const std::string_view line = text;
        if (line == ProjectOptionsBlock::kEnd) break;
        if (auto value = ValueAfterKey(line, kFolderSaveFlag))
            options.SetFolderSaveFlag(TextToInt(*value));
        else if ((value = ValueAfterKey(line, kSaveFolder)))
            options.SetSaveFolder(ProjectTextToWide(*value));
        else if ((value = ValueAfterKey(line, kCreateConflict)))
            options.SetCreateConflict(TextToInt(*value));
        else if ((value = ValueAfterKey(line, kErrorAction)))
            options.SetErrorAction(TextToInt(*value));
        else if ((value = ValueAfterKey(line, kTextTab)))
            options.SetTextTab(ReadFlag(*value));
        else if ((value = ValueAfterKey(line, kTextSemicolon)))
            options.SetTextSemicolon(ReadFlag(*value));
        else if ((value = ValueAfterKey(line, kTextComma)))
            options.SetTextComma(ReadFlag(*value));
        else if ((value = ValueAfterKey(line, kTextSpace)))
            options.SetTextSpace(ReadFlag(*value));
        else if ((value = ValueAfterKey(line, kTextConsecutive)))
            options.SetTextConsecutive(ReadFlag(*value));
        else if ((value = ValueAfterKey(line, kTextQualifier)))
            options.SetTextQualifier(TextToInt(*value));
        else if ((value = ValueAfterKey(line, kTextStartRow)))
            options.SetTextStartRow(static_cast<std::uint32_t>(TextToInt(*value)));
        else if ((value = ValueAfterKey(line, kDefaultFormat)))
            options.SetDefaultFormat(TextToInt(*value));
    }
}
