/*
 * Shows a print-setup operation as six checked attributes (paper size, orientation, zoom or fit,
 * gridlines, the header/footer box and the margin box), a printer box and an apply-to group.
 * InitValues fills the lists and then selects items by position. OnOK maps those positions back to
 * the operation's values through kPapers, the orientation and gridlines item enums, and the order
 * of FitMode. The zoom box is enabled only while the fit attribute is checked and its list shows
 * Zoom; EnableZoom works this out again whenever either one changes. The header/footer and margin
 * buttons open their own dialogs on the same operation.
 */
#include "dialogs/DialogOperationPrint.h"

#include "automation/ExcelFileVersion.h"
#include "automation/ExcelIdentity.h"
#include "dialogs/DialogOperationPrintHeadFoot.h"
#include "dialogs/DialogOperationPrintMargin.h"
#include "resources/resource.h"
#include "util/DefaultPrinter.h"
#include "util/LocalPrinters.h"

#include <cwchar>

namespace {

// The paper list, in list order: name and the spreadsheet's PaperSize code.
struct Paper {
    // The string resource for the name shown in the list.
    UINT nameId;
    // The value SetPaperSize stores, for example 9 for A4.
    int code;
};
// An item's list position is its index here, so picking the third item, A4, stores code 9.
constexpr Paper kPapers[] = {{IDS_PAPER_LETTER, 1}, {IDS_PAPER_A3, 8}, {IDS_PAPER_A4, 9}, {IDS_PAPER_A4_SMALL, 10},
                             {IDS_PAPER_A5, 11},    {IDS_PAPER_B4, 12}, {IDS_PAPER_B5, 13}};

// The other lists are read by position, not by text, so that every language
// library's names work.
enum OrientationItem { kPortraitItem, kLandscapeItem };
// The item order must match the order FillLists adds the strings in.
enum GridlinesItem { kGridlinesYesItem, kGridlinesNoItem };
// The zoom/fit list's items are in the order of FitMode.

constexpr int kZoomMin = 10;
constexpr int kZoomMax = 400;
// Used both when the stored zoom is out of range and when the typed zoom is not a number.
constexpr int kZoomDefault = 100;
// The printer is read up to this many characters, terminating zero included.
constexpr int kPrinterCapacity = 255;
// The spreadsheet's first major version that exports PDF itself.
constexpr int kFirstPdfExportVersion = 12;

int ZoomOrDefault(unsigned long percent) {
    // For example, 50 stays 50, while 5 and 500 both become 100.
    return percent >= kZoomMin && percent <= kZoomMax ? static_cast<int>(percent) : kZoomDefault;
}

}  // namespace

CDialogOperationPrint::CDialogOperationPrint(CWindow* owner, BatchOperationPrint& operation)
    : CDialog(IDD_OPERATION_PRINT, owner), operation_(operation),
      attributes_{CCheckedValue(IDC_PRINT_PAPER_SIZE_CHECK, IDC_PRINT_PAPER_SIZE, PrintFlag::kPaperSize),
                  CCheckedValue(IDC_PRINT_ORIENTATION_CHECK, IDC_PRINT_ORIENTATION, PrintFlag::kOrientation),
                  CCheckedValue(IDC_PRINT_FIT_CHECK, IDC_PRINT_FIT, PrintFlag::kZoomOrFit),
                  CCheckedValue(IDC_PRINT_GRIDLINES_CHECK, IDC_PRINT_GRIDLINES, PrintFlag::kGridlines),
                  CCheckedValue(IDC_PRINT_HEADER_FOOTER_CHECK, IDC_PRINT_HEADER_FOOTER_SETUP,
                                PrintFlag::kHeaderFooterBox),
                  CCheckedValue(IDC_PRINT_MARGIN_CHECK, IDC_PRINT_MARGIN_SETUP, PrintFlag::kMarginBox)},
      paper_(IDC_PRINT_PAPER_SIZE), orientation_(IDC_PRINT_ORIENTATION), fit_(IDC_PRINT_FIT), zoom_(IDC_PRINT_ZOOM),
      gridlines_(IDC_PRINT_GRIDLINES), printer_(IDC_PRINT_PRINTER),
      applyTo_(IDC_PRINT_WORKBOOK, IDC_PRINT_WORKSHEET, IDC_PRINT_SHEET_NAME, 0,
               CApplyToGroup::NeitherChecked::Worksheet) {}

INT_PTR CDialogOperationPrint::OnInitDialog(WPARAM, LPARAM) {
    for (CCheckedValue& attribute : attributes_) attribute.Attach(*this);
    for (CControl* control : {static_cast<CControl*>(&paper_), static_cast<CControl*>(&orientation_),
                              static_cast<CControl*>(&fit_), static_cast<CControl*>(&zoom_),
                              static_cast<CControl*>(&gridlines_), static_cast<CControl*>(&printer_)}) {
        control->SetOwner(this);
        RegisterControl(control);
    }
    applyTo_.Attach(*this);
    return 1;
}

INT_PTR CDialogOperationPrint::InitValues(WPARAM wParam, LPARAM lParam) {
    FillLists();
    // The check boxes take their state from the flag bits before the values are selected.
    for (CCheckedValue& attribute : attributes_) attribute.Show(operation_.GetOperationFlag());

    for (std::size_t i = 0; i < std::size(kPapers); ++i)
        if (kPapers[i].code == operation_.GetPaperSize()) paper_.SetCurSel(static_cast<int>(i));
    orientation_.SetCurSel(operation_.GetOrientation() == BatchOperationPrint::kLandscape ? kLandscapeItem
                                                                                          : kPortraitItem);
    // The stored FitMode is used directly as the list position.
    fit_.SetCurSel(static_cast<int>(operation_.GetFitMode()));
    // A stored zoom outside 10 to 400 is shown as 100.
    zoom_.SetWindowTextW(std::to_wstring(ZoomOrDefault(static_cast<unsigned long>(operation_.GetZoom()))));
    // Runs after the fit list has a selection, since EnableZoom reads it.
    EnableZoom();
    gridlines_.SetCurSel(operation_.GetGridlines() ? kGridlinesYesItem : kGridlinesNoItem);

    applyTo_.Show(operation_);
    ShowPrinter();
    return CDialog::InitValues(wParam, lParam);
}

void CDialogOperationPrint::FillLists() {
    for (const Paper& paper : kPapers) paper_.AddResourceString(paper.nameId);
    for (UINT id : {IDS_ORIENTATION_PORTRAIT, IDS_ORIENTATION_LANDSCAPE}) orientation_.AddResourceString(id);
    for (UINT id : {IDS_FIT_ZOOM, IDS_FIT_PAGES_TALL, IDS_FIT_PAGES_WIDE}) fit_.AddResourceString(id);
    for (UINT id : {IDS_GRIDLINES_YES, IDS_GRIDLINES_NO}) gridlines_.AddResourceString(id);
    // CB_LIMITTEXT counts characters without the terminating zero, so at most 254 can be typed.
    printer_.SendMessageW(CB_LIMITTEXT, kPrinterCapacity - 1);
    // The PDF-export entry, when offered, comes first, followed by the local printers.
    for (const std::wstring& name : PrinterChoices()) printer_.AddString(name);
}

bool CDialogOperationPrint::OffersExportPdf() {
    // Both the stored major version (12 or later) and the program file must allow PDF export.
    return StoredExcelVersion() >= kFirstPdfExportVersion && ExcelFileExportsPdf();
}

std::vector<std::wstring> CDialogOperationPrint::PrinterChoices() {
    std::vector<std::wstring> names;
    if (OffersExportPdf()) names.emplace_back(BatchOperationPrint::kExportPdfPrinter);
    for (std::wstring& name : LocalPrinterNames()) names.push_back(std::move(name));
    return names;
}

// The stored printer selects the first name that begins with it (ignoring
// case); with none stored, the default printer. A name that no printer here
// has, such as one from another machine, stays in the box as it is, so that
// OK keeps it.
void CDialogOperationPrint::ShowPrinter() {
    const std::wstring wanted = operation_.GetPrinter().empty() ? GetDefaultPrinterName() : operation_.GetPrinter();
    // A failed SelectString leaves the box empty, so the wanted name is written in as text; an
    // empty name does neither.
    if (!wanted.empty() && printer_.SelectString(wanted) == CB_ERR) printer_.SetWindowTextW(wanted);
}

void CDialogOperationPrint::EnableZoom() {
    // The zoom box is used only when the fit attribute is checked and the list shows Zoom.
    zoom_.EnableWindow(attributes_[kFitAttribute].IsChecked() && fit_.GetCurSel() == static_cast<int>(FitMode::Zoom));
}

INT_PTR CDialogOperationPrint::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(wParam);
    switch (id) {
    case IDC_PRINT_FIT_CHECK:
        // The check box is toggled first so that EnableZoom sees its new state.
        attributes_[kFitAttribute].OnCommand(id);
        EnableZoom();
        return 1;
    case IDC_PRINT_FIT:
        EnableZoom();
        return 1;
    case IDC_PRINT_HEADER_FOOTER_SETUP: {
        // The sub-dialog edits the same operation_.
        CDialogOperationPrintHeadFoot dialog(this, operation_);
        dialog.DoModal();
        return 1;
    }
    case IDC_PRINT_MARGIN_SETUP: {
        CDialogOperationPrintMargin dialog(this, operation_);
        dialog.DoModal();
        return 1;
    }
    default:
        for (CCheckedValue& attribute : attributes_)
            if (attribute.OnCommand(id)) return 1;
        if (applyTo_.OnCommand(id)) return 1;
        return RouteOkCancel(wParam);
    }
}

int CDialogOperationPrint::OnOK() {
    // Nothing is stored until the check has passed: a refused OK followed by
    // Cancel leaves the operation as it was.
    if (!applyTo_.Validate(GetHandle())) return 0;
    operation_.SetPrinter(printer_.GetWindowTextW().substr(0, kPrinterCapacity - 1));
    applyTo_.Store(operation_);
    // The new bits come from the check boxes, starting from the stored flags.
    operation_.SetOperationFlag(CCheckedValue::CollectFlags(operation_.GetOperationFlag(), attributes_));

    if (operation_.TestFlag(PrintFlag::kPaperSize)) {
        const int paper = paper_.GetCurSel();
        // A selection outside kPapers, or none (-1), leaves the paper size unchanged.
        if (paper >= 0 && paper < static_cast<int>(std::size(kPapers))) operation_.SetPaperSize(kPapers[paper].code);
    }
    if (operation_.TestFlag(PrintFlag::kOrientation))
        operation_.SetOrientation(orientation_.GetCurSel() == kLandscapeItem ? BatchOperationPrint::kLandscape
                                                                             : BatchOperationPrint::kPortrait);
    if (operation_.TestFlag(PrintFlag::kZoomOrFit)) {
        const int fit = fit_.GetCurSel();
        // Any position other than Zoom or PagesTall, including -1 for no selection, is stored as
        // PagesWide.
        const FitMode mode = fit == static_cast<int>(FitMode::Zoom) || fit == static_cast<int>(FitMode::PagesTall)
                                 ? static_cast<FitMode>(fit)
                                 : FitMode::PagesWide;
        operation_.SetFitMode(mode);
        if (mode == FitMode::Zoom) {
            const std::wstring percent = zoom_.GetWindowTextW();
            wchar_t* end = nullptr;
            const unsigned long value = std::wcstoul(percent.c_str(), &end, 10);
            // For example, "150" stores 150, while "abc" and "1000" both store 100.
            operation_.SetZoom(end == percent.c_str() ? kZoomDefault : ZoomOrDefault(value));
        } else {
            // Exactly one of the two fit flags is set to true, according to the mode.
            operation_.SetFitToPageTall(mode == FitMode::PagesTall);
            operation_.SetFitToPageWide(mode == FitMode::PagesWide);
        }
    }
    if (operation_.TestFlag(PrintFlag::kGridlines))
        operation_.SetGridlines(gridlines_.GetCurSel() == kGridlinesYesItem);
    return EndModal(1);
}

// Cancel ends with 0, and this dialog writes nothing more to the operation.
int CDialogOperationPrint::OnCancel() { return EndModal(0); }
