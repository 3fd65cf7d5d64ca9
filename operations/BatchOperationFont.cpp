/*
 * Applies the font attributes chosen by bits of the operation flag to the font of each target
 * sheet's range, then saves the workbook, and keeps those settings as key lines of the project
 * file. Execute walks the target sheets and hands each font to ApplyTo. ApplyTo sets the
 * attributes in bit order and stops at the first refusal. UnderlineStyleOf turns the stored
 * underline index into the spreadsheet's own style code.
 */
#include "operations/BatchOperationFont.h"

#include "automation/ObjectModelCodes.h"
#include "automation/VexBook.h"
#include "automation/VexFont.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"
#include "engine/ProjectText.h"
#include "operations/WorkbookSave.h"
#include "util/Text.h"

#include <string>

namespace {

constexpr std::string_view kOperationFlagKey = "OperationFlag:";
constexpr std::string_view kNameKey = "Name:";
constexpr std::string_view kSizeKey = "Size:";
constexpr std::string_view kColorKey = "Color:";
constexpr std::string_view kItalicKey = "Italic:";
constexpr std::string_view kBoldKey = "Bold:";
constexpr std::string_view kUnderlineKey = "Underline:";

const wchar_t* YesNo(bool value) { return value ? L"Yes" : L"No"; }

}  // namespace

// Index 0, or any index outside 1 to 4 such as a stored 7, falls to the default and gives no
// underline.
int BatchOperationFont::UnderlineStyleOf(int index) {
    switch (index) {
    case kUnderlineSingle: return xl::kUnderlineSingle;
    case kUnderlineDouble: return xl::kUnderlineDouble;
    case kUnderlineSingleAccounting: return xl::kUnderlineSingleAccounting;
    case kUnderlineDoubleAccounting: return xl::kUnderlineDoubleAccounting;
    default: return xl::kUnderlineNone;
    }
}

bool BatchOperationFont::Execute(CVexBook& workbook) {
    BatchOperation::Execute(workbook);
    std::vector<CVexSheet*> sheets;
    GetTargetSheets(workbook, sheets);
    for (CVexSheet* sheet : sheets) {
        // An empty Range text means the sheet's whole cell area. Otherwise the sheet resolves the
        // text, and a null result ends the run before any later sheet is touched.
        CVexRange* range = GetRange().empty() ? sheet->Cells() : sheet->Range(GetRange());
        if (!range) {
            ReportError(L"Invalid range [%s] on sheet [%s]\n", GetRange().c_str(), SheetLabel(*sheet).c_str());
            return false;
        }
        // A range without a font object is passed over.
        CVexFont* font = range->Font();
        if (font && !ApplyTo(*font)) return false;
    }
    // With no target sheet the loop does nothing and the workbook is still saved. An early return
    // leaves it unsaved, and nothing here undoes attributes already set.
    return SaveWorkbook(*this, workbook);
}

bool BatchOperationFont::ApplyTo(CVexFont& font) {
    if (IsSelected(kName) && !font.SetFontName(name_)) {
        ReportError(L"Error in font name [%s] setting\n", name_.c_str());
        return false;
    }
    if (IsSelected(kSize) && !font.Size(size_)) {
        ReportError(L"Error in font size [%d] setting\n", size_);
        return false;
    }
    if (IsSelected(kColor) && !font.Color(static_cast<long>(color_))) {
        ReportError(L"Error in font color [%x] setting\n", color_);
        return false;
    }
    if (IsSelected(kItalic) && !font.Italic(italic_)) {
        ReportError(L"Error in font italic [%s] setting\n", YesNo(italic_));
        return false;
    }
    if (IsSelected(kBold) && !font.Bold(bold_)) {
        ReportError(L"Error in font bold [%s] setting\n", YesNo(bold_));
        return false;
    }
    // The index is mapped only here, so the error line shows the stored index, not the style code.
    if (IsSelected(kUnderline) && !font.Underline(UnderlineStyleOf(underline_))) {
        ReportError(L"Error in font underline [%d] setting\n", underline_);
        return false;
    }
    return true;
}

// Keys are tried in turn and the first one the line carries takes it. A line with none of them
// changes nothing, and a key never read keeps its initial value.
void BatchOperationFont::ParseField(std::string_view line) {
    if (auto value = ValueAfterKey(line, kOperationFlagKey)) {
        operationFlag_ = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kNameKey)) {
        name_ = ProjectTextToWide(*value);
    } else if (auto value = ValueAfterKey(line, kSizeKey)) {
        size_ = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kColorKey)) {
        color_ = static_cast<unsigned>(TextToInt(*value));
    } else if (auto value = ValueAfterKey(line, kItalicKey)) {
        // Any nonzero number reads as true, matching the 1 and 0 that WriteFields writes.
        italic_ = TextToInt(*value) != 0;
    } else if (auto value = ValueAfterKey(line, kBoldKey)) {
        bold_ = TextToInt(*value) != 0;
    } else if (auto value = ValueAfterKey(line, kUnderlineKey)) {
        underline_ = TextToInt(*value);
    }
}

void BatchOperationFont::WriteFields(std::ostream& out) const {
    WriteKeyLine(out, kOperationFlagKey, operationFlag_);
    WriteKeyLine(out, kNameKey, name_);
    WriteKeyLine(out, kSizeKey, size_);
    // The colour is written as unsigned decimal text and read back through TextToInt with a cast
    // to unsigned.
    WriteProjectLine(out, std::string(kColorKey) + std::to_string(color_));
    WriteKeyLine(out, kItalicKey, italic_ ? 1 : 0);
    WriteKeyLine(out, kBoldKey, bold_ ? 1 : 0);
    WriteKeyLine(out, kUnderlineKey, underline_);
}
