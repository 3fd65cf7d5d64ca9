/*
 * Applies the page-setup settings chosen by bits of a 32-bit flag to the target worksheets, then
 * sends the workbook, or each target worksheet, to the output that the printer name selects.
 * Execute makes the named printer the system default for the run, except for the fixed-format
 * export, then calls ApplyPageSetup for each sheet and Output for each output. Output dispatches
 * on the route to the XPS, PDF-printer or export helpers, or to an ordinary print job. ParseField
 * and WriteFields keep the settings as key lines, and the two tables tie each header, footer and
 * margin key to its bit and page-setup member.
 */
#include "operations/BatchOperationPrint.h"

#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexPageSetup.h"
#include "automation/VexSheet.h"
#include "engine/ProjectText.h"
#include "engine/RunContext.h"
#include "operations/OutputTarget.h"
#include "operations/PdfExportRoutes.h"
#include "util/DefaultPrinter.h"
#include "util/Text.h"

#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kOperationFlagKey = "OperationFlag:";
constexpr std::string_view kPaperSizeKey = "PaperSize:";
constexpr std::string_view kOrientationKey = "Orientation:";
constexpr std::string_view kZoomKey = "Zoom:";
constexpr std::string_view kFitToPageTallKey = "FitToPageTall:";
constexpr std::string_view kFitToPageWideKey = "FitToPageWide:";
constexpr std::string_view kGridlinesKey = "Gridlines:";
constexpr std::string_view kPrinterKey = "Printer:";

// Keys, flag bits and page-setup members of the header and footer texts, in
// the order of PrintText.
struct TextSetting {
    std::string_view key;
    std::uint32_t flag;
    bool (CVexPageSetup::*put)(const std::wstring&);
};
// Rows stay in PrintText order, because ApplyPageSetup, ParseField and WriteFields use the row
// number as the index into texts_; the margin table does the same for margins_.
constexpr TextSetting kTextSettings[] = {
    {"LeftHeader:", PrintFlag::kLeftHeader, &CVexPageSetup::LeftHeader},
    {"RightHeader:", PrintFlag::kRightHeader, &CVexPageSetup::RightHeader},
    {"CenterHeader:", PrintFlag::kCenterHeader, &CVexPageSetup::CenterHeader},
    {"LeftFooter:", PrintFlag::kLeftFooter, &CVexPageSetup::LeftFooter},
    {"RightFooter:", PrintFlag::kRightFooter, &CVexPageSetup::RightFooter},
    {"CenterFooter:", PrintFlag::kCenterFooter, &CVexPageSetup::CenterFooter},
};

// The same for the margins, in the order of PrintMargin.
struct MarginSetting {
    std::string_view key;
    std::uint32_t flag;
    bool (CVexPageSetup::*put)(double);
};
constexpr MarginSetting kMarginSettings[] = {
    {"LeftMargin:", PrintFlag::kLeftMargin, &CVexPageSetup::LeftMargin},
    {"RightMargin:", PrintFlag::kRightMargin, &CVexPageSetup::RightMargin},
    {"TopMargin:", PrintFlag::kTopMargin, &CVexPageSetup::TopMargin},
    {"BottomMargin:", PrintFlag::kBottomMargin, &CVexPageSetup::BottomMargin},
    {"HeaderMargin:", PrintFlag::kHeaderMargin, &CVexPageSetup::HeaderMargin},
    {"FooterMargin:", PrintFlag::kFooterMargin, &CVexPageSetup::FooterMargin},
};

// The leading decimal number of the text, 0 when there is none.
double LeadingNumber(const std::wstring& text) { return std::wcstod(text.c_str(), nullptr); }

std::wstring UpperCased(std::wstring text) { return ToUpperInPlace(text); }

// The file an XPS printout goes to: beside the workbook, named after it
// [and the worksheet].
bool PrintXpsFile(BatchOperation& operation, CVexBook& workbook, CVexSheet* sheet) {
    OutputTarget target;
    if (!NameOutputTarget(operation, workbook, sheet, L".xps", target)) return false;
    if (sheet ? sheet->PrintOut(target.Path) : workbook.PrintOut(target.Path)) return true;
    operation.ReportError(L"The spreadsheet application could not print %s\n", target.Path.c_str());
    return false;
}

}  // namespace

// A new operation prints where the system already prints until a Printer key or SetPrinter changes
// it.
BatchOperationPrint::BatchOperationPrint() : printer_(GetDefaultPrinterName()) {}

// The XPS name must match exactly. The two PDF tests compare upper-cased text and find it anywhere
// in the name, so a lower-case or longer name still matches. The PDF-printer test comes first, so
// a name holding both texts takes that route.
PrintRoute BatchOperationPrint::RouteFor(const std::wstring& printer) {
    if (printer == kXpsPrinter) return PrintRoute::XpsFile;
    const std::wstring upper = UpperCased(printer);
    if (upper.find(L"PDFCREATOR") != std::wstring::npos) return PrintRoute::PdfPrinter;
    if (upper.find(UpperCased(kExportPdfPrinter)) != std::wstring::npos) return PrintRoute::FixedFormatPdf;
    return PrintRoute::Printer;
}

bool BatchOperationPrint::Execute(CVexBook& workbook) {
    BatchOperation::Execute(workbook);
    CVexApplication* application = workbook.GetApplication();
    // ApplyPageSetup needs the application for InchesToPoints, so a workbook without one is
    // refused before anything changes.
    if (!workbook.IsValid() || !application) {
        ReportError(L"No open workbook to print\n");
        return false;
    }

    // The spreadsheet prints on the system default printer; the export pseudo
    // printer is no printer at all. The switch puts the old default back
    // whichever way this function ends.
    const PrintRoute route = RouteFor(printer_);
    std::optional<CDefaultPrinterSwitch> printerSwitch;
    if (route != PrintRoute::FixedFormatPdf) {
        printerSwitch.emplace(printer_);
        // A failed switch is only reported: the run goes on and prints on whichever printer is the
        // default.
        if (!printerSwitch->Switched())
            ReportError(L"The printer [%s] could not be made the default printer; printing on the default one\n",
                        printer_.c_str());
    }

    std::vector<CVexSheet*> sheets;
    GetTargetSheets(workbook, sheets);
    // Every target sheet gets the page setup, even when the whole workbook goes out in one job
    // below. A sheet with no page-setup object is passed over.
    for (CVexSheet* sheet : sheets)
        if (CVexPageSetup* pageSetup = sheet->PageSetup()) ApplyPageSetup(*pageSetup, application);

    // Any scope other than worksheet gives one output of the whole workbook with a null sheet, and
    // then an empty sheet list is no error.
    if (GetApplyToObject() != kApplyToWorksheet) return Output(workbook, nullptr, route);
    if (sheets.empty()) {
        ReportError(L"There is no worksheet [%s] to print\n", GetSheetName().c_str());
        return false;
    }
    bool result = false;
    for (CVexSheet* sheet : sheets) {
        // The run context is checked before each sheet, so a stop takes effect between outputs. A
        // missing context counts as a stop.
        const RunContext* context = GetRunContext();
        if (!context || context->IsStopRequested()) return false;
        result = Output(workbook, sheet, route);
    }
    // Only the last sheet's outcome is returned. An earlier failure leaves its error line, but a
    // later success overwrites its result.
    return result;
}

void BatchOperationPrint::ApplyPageSetup(CVexPageSetup& pageSetup, CVexApplication* application) const {
    // Refused assignments are passed over: the output goes ahead with what the
    // sheet accepted. Numbers are only sent when they differ, which spares a
    // printer-driver round trip in the real application.
    if (TestFlag(PrintFlag::kPaperSize) && pageSetup.PaperSize() != paperSize_) pageSetup.PaperSize(paperSize_);
    if (TestFlag(PrintFlag::kOrientation) && pageSetup.Orientation() != orientation_)
        pageSetup.Orientation(orientation_);
    // In zoom mode only Zoom is sent. Otherwise zoom is switched off and both fit values are sent
    // as stored, whichever fit key was read last.
    if (TestFlag(PrintFlag::kZoomOrFit)) {
        if (fitMode_ == FitMode::Zoom) {
            if (pageSetup.Zoom() != zoom_) pageSetup.Zoom(zoom_);
        } else {
            pageSetup.ZoomEnabled(false);
            pageSetup.FitToPagesTall(fitToPageTall_);
            pageSetup.FitToPagesWide(fitToPageWide_);
        }
    }
    if (TestFlag(PrintFlag::kGridlines) && pageSetup.PrintGridlines() != gridlines_)
        pageSetup.PrintGridlines(gridlines_);
    for (int i = 0; i < static_cast<int>(PrintText::Count); ++i)
        if (TestFlag(kTextSettings[i].flag)) (pageSetup.*kTextSettings[i].put)(texts_[i]);
    // The margin text is cut to its leading number, and the application turns it from inches into
    // points. For example "0.5 in" sends the points of 0.5 inches, and text with no number sends
    // 0.
    for (int i = 0; i < static_cast<int>(PrintMargin::Count); ++i)
        if (TestFlag(kMarginSettings[i].flag))
            (pageSetup.*kMarginSettings[i].put)(application->InchesToPoints(LeadingNumber(margins_[i])));
}

bool BatchOperationPrint::Output(CVexBook& workbook, CVexSheet* sheet, PrintRoute route) {
    switch (route) {
    case PrintRoute::XpsFile:
        return PrintXpsFile(*this, workbook, sheet);
    case PrintRoute::PdfPrinter:
        return PrintPdfThroughPrinter(*this, workbook, sheet);
    case PrintRoute::FixedFormatPdf:
        return ExportPdfFixedFormat(*this, workbook, sheet);
    case PrintRoute::Printer:
        // The ordinary route breaks out to the plain PrintOut below, which prints on the current
        // default printer, the one Execute switched to.
        break;
    }
    if (sheet ? sheet->PrintOut() : workbook.PrintOut()) return true;
    ReportError(L"The spreadsheet application could not print on [%s]\n", printer_.c_str());
    return false;
}

void BatchOperationPrint::ParseField(std::string_view line) {
    if (auto value = ValueAfterKey(line, kOperationFlagKey)) {
        // Parsed as an unsigned long and narrowed to 32 bits, matching the unsigned decimal text
        // that WriteFields writes, dialog-only bits included. Text with no number gives 0.
        operationFlag_ = static_cast<std::uint32_t>(std::strtoul(std::string(*value).c_str(), nullptr, 10));
    } else if (auto value = ValueAfterKey(line, kPaperSizeKey)) {
        paperSize_ = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kOrientationKey)) {
        orientation_ = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kZoomKey)) {
        zoom_ = TextToInt(*value);
        // Each zoom or fit key also sets the fit mode, so the last one read decides it.
        // WriteFields writes only the current mode's key, so the other fit value is not written
        // and, on reading, keeps its initial false.
        fitMode_ = FitMode::Zoom;
    } else if (auto value = ValueAfterKey(line, kFitToPageTallKey)) {
        fitToPageTall_ = TextToInt(*value) != 0;
        fitMode_ = FitMode::PagesTall;
    } else if (auto value = ValueAfterKey(line, kFitToPageWideKey)) {
        fitToPageWide_ = TextToInt(*value) != 0;
        fitMode_ = FitMode::PagesWide;
    } else if (auto value = ValueAfterKey(line, kGridlinesKey)) {
        gridlines_ = TextToInt(*value) != 0;
    } else if (auto value = ValueAfterKey(line, kPrinterKey)) {
        printer_ = ProjectTextToWide(*value);
    } else {
        // A line matching none of the keys above is tried against every header, footer and margin
        // key; any other line changes nothing.
        for (int i = 0; i < static_cast<int>(PrintText::Count); ++i)
            if (auto text = ValueAfterKey(line, kTextSettings[i].key)) texts_[i] = ProjectTextToWide(*text);
        for (int i = 0; i < static_cast<int>(PrintMargin::Count); ++i)
            if (auto text = ValueAfterKey(line, kMarginSettings[i].key)) margins_[i] = ProjectTextToWide(*text);
    }
}

void BatchOperationPrint::WriteFields(std::ostream& out) const {
    // The flag is always written first, and each setting follows only when its bit is set. On
    // reading, a setting whose bit is cleared keeps its initial value.
    WriteProjectLine(out, std::string(kOperationFlagKey) + std::to_string(operationFlag_));
    if (TestFlag(PrintFlag::kPaperSize)) WriteKeyLine(out, kPaperSizeKey, paperSize_);
    if (TestFlag(PrintFlag::kOrientation)) WriteKeyLine(out, kOrientationKey, orientation_);
    if (TestFlag(PrintFlag::kZoomOrFit)) {
        switch (fitMode_) {
        case FitMode::Zoom:
            WriteKeyLine(out, kZoomKey, zoom_);
            break;
        case FitMode::PagesTall:
            WriteKeyLine(out, kFitToPageTallKey, fitToPageTall_ ? 1 : 0);
            break;
        case FitMode::PagesWide:
            WriteKeyLine(out, kFitToPageWideKey, fitToPageWide_ ? 1 : 0);
            break;
        }
    }
    if (TestFlag(PrintFlag::kGridlines)) WriteKeyLine(out, kGridlinesKey, gridlines_ ? 1 : 0);
    for (int i = 0; i < static_cast<int>(PrintText::Count); ++i)
        if (TestFlag(kTextSettings[i].flag)) WriteKeyLine(out, kTextSettings[i].key, texts_[i]);
    for (int i = 0; i < static_cast<int>(PrintMargin::Count); ++i)
        if (TestFlag(kMarginSettings[i].flag)) WriteKeyLine(out, kMarginSettings[i].key, margins_[i]);
    // The printer is always written, so an operation read back from these lines names the printer
    // it was saved with, not the reading machine's default.
    WriteKeyLine(out, kPrinterKey, printer_);
}
