/*
 * Builds the option lines quorvel-batch prints. Numeric choices read as their number followed by a
 * meaning in parentheses, and flags as "1 (on)" or "0 (off)". The lines always come in the same
 * fixed order, one per field.
 */
#include "OptionsReport.h"

#include "engine/QuorvelOptions.h"
#include "util/Text.h"

namespace {

// For example, Choice(1, L"Rename") gives "1 (Rename)".
std::wstring Choice(int value, const wchar_t* meaning) { return FormatText(L"%d (%s)", value, meaning); }

std::wstring Flag(bool on) { return on ? L"1 (on)" : L"0 (off)"; }

// Only the double- and single-quote constants map to a character. Any other value, including an
// unknown one, prints as {none}.
const wchar_t* QualifierName(int qualifier) {
    switch (qualifier) {
    case CQuorvelOptions::kQualifierDoubleQuote:
        return L"\"";
    case CQuorvelOptions::kQualifierSingleQuote:
        return L"'";
    default:
        return L"{none}";
    }
}

}  // namespace

std::vector<std::wstring> DescribeOptions(const CQuorvelOptions& options) {
    // Each two-way choice tests just one constant. Any value other than kSaveToFolder reads as the
    // same directory, other than kRename as Overwrite, other than kStopOnError as Continue, and
    // other than kFormatXlsx as the .xls format.
    const int folderFlag = options.GetFolderSaveFlag();
    const int conflict = options.GetCreateConflict();
    const int errorAction = options.GetErrorAction();
    const int format = options.GetDefaultFormat();
    return {
        L"FolderSaveFlag: " + Choice(folderFlag, folderFlag == CQuorvelOptions::kSaveToFolder
                                                     ? L"Save to specific directory"
                                                     : L"Same directory as original file"),
        L"SaveFolder: " + options.GetSaveFolder(),
        L"CreateConflict: " + Choice(conflict, conflict == CQuorvelOptions::kRename ? L"Rename" : L"Overwrite"),
        L"ErrorAction: " + Choice(errorAction, errorAction == CQuorvelOptions::kStopOnError ? L"Stop" : L"Continue"),
        L"TextTab: " + Flag(options.GetTextTab()),
        L"TextSemicolon: " + Flag(options.GetTextSemicolon()),
        L"TextComma: " + Flag(options.GetTextComma()),
        L"TextSpace: " + Flag(options.GetTextSpace()),
        L"TextConsecutive: " + Flag(options.GetTextConsecutive()),
        L"TextQualifier: " + Choice(options.GetTextQualifier(), QualifierName(options.GetTextQualifier())),
        FormatText(L"TextStartRow: %u", options.GetTextStartRow()),
        L"DefaultFormat: " + Choice(format, format == CQuorvelOptions::kFormatXlsx ? L"Office 2007(.xlsx)"
                                                                                   : L"Office 2003(.xls)"),
    };
}
