/*
 * Makes a PDF of one worksheet, or of the whole workbook when the sheet is null, in one of two
 * ways. Both routes first name the target beside the workbook and delete any old file there, and
 * both end by waiting for the new file. The fixed-format route lets the spreadsheet write the path
 * itself. The printer route holds the PDF printer's jobs, hands it the target's folder and stem as
 * auto-save options, prints, and then releases the jobs so that the printer program saves them
 * under that name. The first failing step ends a route with its reason in the error text.
 */
#include "operations/PdfExportRoutes.h"

#include "automation/VexBook.h"
#include "automation/VexSheet.h"
#include "engine/BatchOperation.h"
#include "operations/OutputTarget.h"
#include "operations/PdfPrinterControl.h"

#include <string>

namespace {

constexpr wchar_t kPdfExtension[] = L".pdf";
constexpr int kFixedFormatPdf = 0;  // ExportAsFixedFormat Type

// The PDF printer's window state while it works: minimised.
constexpr int kPrinterWindowMinimized = 1;
// Sent as AutosaveFormat; the substitute printer object releases held jobs only when this option
// reads as the text "0".
constexpr int kAutosaveFormatPdf = 0;

// The first step of both routes. A naming failure skips the clearing, and either failure has
// already written its reason.
bool NameAndClear(BatchOperation& operation, CVexBook& workbook, CVexSheet* sheet, OutputTarget& target) {
    return NameOutputTarget(operation, workbook, sheet, kPdfExtension, target) &&
           ClearOutputTarget(operation, target.Path);
}

// Tells the printer program to save the next job as target, without asking.
bool SetAutosave(CPdfPrinterControl& printer, const OutputTarget& target) {
    return printer.Option(L"UseAutosave", 1) && printer.Option(L"UseAutosaveDirectory", 1) &&
           printer.Option(L"AutosaveDirectory", target.Folder) && printer.Option(L"AutosaveFilename", target.Stem) &&
           printer.Option(L"AutosaveFormat", kAutosaveFormatPdf);
}

}  // namespace

bool ExportPdfFixedFormat(BatchOperation& operation, CVexBook& workbook, CVexSheet* sheet) {
    OutputTarget target;
    if (!NameAndClear(operation, workbook, sheet, target)) return false;
    // A null sheet exports the whole workbook.
    const bool exported = sheet ? sheet->ExportAsFixedFormat(kFixedFormatPdf, target.Path)
                                : workbook.ExportAsFixedFormat(kFixedFormatPdf, target.Path);
    if (!exported) {
        operation.ReportError(L"The spreadsheet application could not export %s\n", target.Path.c_str());
        return false;
    }
    // A successful export call is not enough; the file must also appear within the run's time
    // limit.
    return AwaitOutputTarget(operation, target.Path);
}

bool PrintPdfThroughPrinter(BatchOperation& operation, CVexBook& workbook, CVexSheet* sheet) {
    OutputTarget target;
    if (!NameAndClear(operation, workbook, sheet, target)) return false;

    CPdfPrinterControl printer;
    if (!printer.IsValid()) {
        operation.ReportError(L"Can not start the PDF printer's program (error 0x%08lX) for %s\n",
                              static_cast<unsigned long>(printer.CreationError()), target.Path.c_str());
        return false;
    }
    // Jobs are held until the options for this target are in place.
    printer.Start(L"/NoProcessingAtStartUp");
    printer.Visible(true);
    printer.WindowState(kPrinterWindowMinimized);
    // Stopping before SetAutosave keeps the coming job from being saved under options left from an
    // earlier target.
    printer.PrinterStop(true);

    bool printed = false;
    if (!SetAutosave(printer, target))
        operation.ReportError(L"The PDF printer refused its save options for %s\n", target.Path.c_str());
    else if (!(sheet ? sheet->PrintOut() : workbook.PrintOut()))
        operation.ReportError(L"The spreadsheet application could not print %s to the PDF printer\n",
                              target.Path.c_str());
    else
        printed = true;

    // Released also after a failure, so that the printer holds nothing back.
    printer.PrinterStop(false);
    // The wait comes after the release, because only the release makes the printer save the job at
    // the target path. A failed step returns false without waiting.
    return printed && AwaitOutputTarget(operation, target.Path);
}
