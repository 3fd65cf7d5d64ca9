/*
 * Shows a font operation as six check boxes, each paired through CCheckedValue with the control
 * that holds one attribute's value. It adds a colour button, a size box with up-down arrows and an
 * apply-to group. InitValues fetches the font names once into a function-local static that every
 * Font dialog shares, fills the lists, and copies the operation's values and flag bits into the
 * controls. color_ carries the colour from the chooser to OnOK, and swatchBrush_ is the brush both
 * PaintSwatch and OnCtlColorBtn use. OnOK writes the flag bits first, then only the values whose
 * bit is set.
 */
#include "dialogs/DialogOperationFont.h"

#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "resources/resource.h"
#include "util/Text.h"

#include <commctrl.h>
#include <commdlg.h>

#include <memory>

namespace {

// The up-down arrows step the size between 5 and 100.
constexpr int kSmallestSize = 5;
constexpr int kLargestSize = 100;
// The arrows' start position. InitValues overwrites it with the stored size.
constexpr int kArrowsStartAt = 8;
constexpr COLORREF kSwatchText = RGB(255, 0, 0);
constexpr COLORREF kSwatchBackground = RGB(0x64, 0x64, 0x64);
constexpr int kYes = 0;  // list index of "YES"; "NO" follows

constexpr UINT kUnderlineNames[] = {IDS_UNDERLINE_NONE, IDS_UNDERLINE_SINGLE, IDS_UNDERLINE_DOUBLE,
                                    IDS_UNDERLINE_SINGLE_ACCOUNTING, IDS_UNDERLINE_DOUBLE_ACCOUNTING};

// Shared by every Font dialog for the rest of the run. Being empty is what tells InitValues to
// fetch.
std::vector<std::wstring>& FontNameList() {
    static std::vector<std::wstring> names;
    return names;
}

// The colour chooser's custom colours, kept while the program runs.
COLORREF* CustomColors() {
    // CHOOSECOLOR's lpCustColors takes an array of 16 colours. Static storage keeps the user's
    // custom colours between openings of the chooser.
    static COLORREF colors[16] = {};
    return colors;
}

// Asks a new instance of the spreadsheet application for its font names.
void FetchFontNames(std::vector<std::wstring>& names) {
    auto application = std::make_unique<CVexApplication>();
    // If the application cannot be started, names stays empty, so the next InitValues tries the
    // fetch again.
    if (!application->IsValid()) return;
    {
        // The font list needs a workbook open.
        std::unique_ptr<CVexBook> book(application->Add());
        application->GetFontNames(names);
    }
    // The inner block has already released the book, so it goes before the application quits.
    application->Quit();
}

}  // namespace

CDialogOperationFont::CDialogOperationFont(CWindow* owner, BatchOperationFont& operation)
    : CDialog(IDD_OPERATION_FONT, owner), operation_(operation),
      attributes_{CCheckedValue(IDC_FONT_NAME_CHECK, IDC_FONT_NAME, BatchOperationFont::kName),
                  CCheckedValue(IDC_FONT_SIZE_CHECK, IDC_FONT_SIZE, BatchOperationFont::kSize),
                  CCheckedValue(IDC_FONT_COLOR_CHECK, IDC_FONT_COLOR, BatchOperationFont::kColor),
                  CCheckedValue(IDC_FONT_ITALIC_CHECK, IDC_FONT_ITALIC, BatchOperationFont::kItalic),
                  CCheckedValue(IDC_FONT_BOLD_CHECK, IDC_FONT_BOLD, BatchOperationFont::kBold),
                  CCheckedValue(IDC_FONT_UNDERLINE_CHECK, IDC_FONT_UNDERLINE, BatchOperationFont::kUnderline)},
      name_(IDC_FONT_NAME), bold_(IDC_FONT_BOLD), italic_(IDC_FONT_ITALIC), underline_(IDC_FONT_UNDERLINE),
      size_(IDC_FONT_SIZE),
      applyTo_(IDC_FONT_WORKBOOK, IDC_FONT_WORKSHEET, IDC_FONT_SHEET_NAME, IDC_FONT_RANGE,
               CApplyToGroup::NeitherChecked::Worksheet) {}

CDialogOperationFont::~CDialogOperationFont() {
    // The arrows are a raw child window made in CreateSizeArrows, so they are destroyed here only
    // if creation succeeded.
    if (sizeArrows_) ::DestroyWindow(sizeArrows_);
}

const std::vector<std::wstring>& CDialogOperationFont::FontNames() { return FontNameList(); }

INT_PTR CDialogOperationFont::OnInitDialog(WPARAM, LPARAM) {
    for (CCheckedValue& attribute : attributes_) attribute.Attach(*this);
    for (CControl* control : {static_cast<CControl*>(&name_), static_cast<CControl*>(&bold_),
                              static_cast<CControl*>(&italic_), static_cast<CControl*>(&underline_),
                              static_cast<CControl*>(&size_)}) {
        control->SetOwner(this);
        RegisterControl(control);
    }
    applyTo_.Attach(*this);
    return 1;
}

INT_PTR CDialogOperationFont::InitValues(WPARAM wParam, LPARAM lParam) {
    // The names are fetched only while the shared list is empty; a failed fetch is retried the
    // next time a dialog opens.
    if (FontNameList().empty()) FetchFontNames(FontNameList());
    FillLists();
    color_ = operation_.GetColor();
    CreateSizeArrows();
    // Set after CreateSizeArrows. With UDS_SETBUDDYINT the arrows write their start position into
    // the box, and this replaces it with the stored size.
    size_.SetWindowTextW(std::to_wstring(static_cast<unsigned>(operation_.GetSize())));
    // Each CCheckedValue sets its check box from the operation's flag bits.
    for (CCheckedValue& attribute : attributes_) attribute.Show(static_cast<unsigned>(operation_.GetOperationFlag()));
    applyTo_.Show(operation_);
    // Painted once color_ holds the stored colour.
    PaintSwatch();
    return CDialog::InitValues(wParam, lParam);
}

void CDialogOperationFont::FillLists() {
    for (const std::wstring& name : FontNameList()) name_.AddString(name);
    name_.SelectString(operation_.GetName());
    for (CComboBox* list : {&bold_, &italic_}) {
        list->AddResourceString(IDS_YES);
        list->AddResourceString(IDS_NO);
    }
    // YES is item 0 and NO item 1, so a true value selects 0 and a false one selects 1.
    bold_.SetCurSel(operation_.GetBold() ? kYes : kYes + 1);
    italic_.SetCurSel(operation_.GetItalic() ? kYes : kYes + 1);
    for (UINT name : kUnderlineNames) underline_.AddResourceString(name);
    // The stored underline value is used directly as a position in kUnderlineNames order; OnOK
    // stores the position back the same way.
    underline_.SetCurSel(operation_.GetUnderline());
}

void CDialogOperationFont::CreateSizeArrows() {
    // The up-down class must be registered before CreateWindowExW can make one.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    // Made with zero size. UDS_ALIGNRIGHT places the arrows against the right edge of the buddy
    // once UDM_SETBUDDY names the size box.
    sizeArrows_ = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 0, 0,
                                  GetHandle(), nullptr, GetInstance(), nullptr);
    // If creation fails, the size box still works, only without arrows.
    if (!sizeArrows_) return;
    ::SendMessageW(sizeArrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(size_.GetHandle()), 0);
    ::SendMessageW(sizeArrows_, UDM_SETRANGE32, kSmallestSize, kLargestSize);
    ::SendMessageW(sizeArrows_, UDM_SETPOS32, 0, kArrowsStartAt);
}

INT_PTR CDialogOperationFont::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(wParam);
    // The colour button opens the chooser rather than toggling anything.
    if (id == IDC_FONT_COLOR) {
        PickColor();
        return 1;
    }
    for (CCheckedValue& attribute : attributes_)
        if (attribute.OnCommand(id)) return 1;
    if (applyTo_.OnCommand(id)) return 1;
    return RouteOkCancel(wParam);
}

void CDialogOperationFont::PickColor() {
    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = GetHandle();
    chooser.rgbResult = color_;
    chooser.lpCustColors = CustomColors();
    chooser.Flags = CC_RGBINIT | CC_FULLOPEN;
    // If the chooser is cancelled or fails, color_ and the swatch stay as they were.
    if (!ChooseColorW(&chooser)) return;
    color_ = chooser.rgbResult;
    PaintSwatch();
}

void CDialogOperationFont::PaintSwatch() {
    // A new brush for the current colour replaces the old one through the unique handle.
    // OnCtlColorBtn returns this same brush.
    swatchBrush_.reset(CreateSolidBrush(color_));
    HWND button = GetDlgItem(GetHandle(), IDC_FONT_COLOR);
    RECT area;
    // The brush is already replaced even when the button cannot be painted now, so the next
    // WM_CTLCOLORBTN uses the new colour.
    if (!button || !::GetClientRect(button, &area)) return;
    // Shrinks the area by one pixel on each side so the button's edge stays visible.
    InflateRect(&area, -1, -1);
    if (HDC dc = ::GetDC(button)) {
        FillRect(dc, &area, static_cast<HBRUSH>(swatchBrush_.get()));
        ReleaseDC(button, dc);
    }
}

INT_PTR CDialogOperationFont::OnCtlColorBtn(WPARAM wParam, LPARAM) {
    // For WM_CTLCOLORBTN the wParam is the button's device context.
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, kSwatchText);
    SetBkColor(dc, kSwatchBackground);
    return reinterpret_cast<INT_PTR>(swatchBrush_.get());
}

int CDialogOperationFont::OnOK() {
    if (!applyTo_.Validate(GetHandle())) return 0;
    applyTo_.Store(operation_);
    operation_.SetOperationFlag(static_cast<int>(
        CCheckedValue::CollectFlags(static_cast<unsigned>(operation_.GetOperationFlag()), attributes_)));
    // Values are written only for checked attributes; an unchecked one keeps its old value in the
    // operation.
    if (operation_.IsSelected(BatchOperationFont::kName)) operation_.SetName(name_.GetItemText(name_.GetCurSel()));
    if (operation_.IsSelected(BatchOperationFont::kSize)) operation_.SetSize(TextToInt(size_.GetWindowTextW()));
    if (operation_.IsSelected(BatchOperationFont::kColor)) operation_.SetColor(color_);
    if (operation_.IsSelected(BatchOperationFont::kItalic)) operation_.SetItalic(italic_.GetCurSel() == kYes);
    if (operation_.IsSelected(BatchOperationFont::kBold)) operation_.SetBold(bold_.GetCurSel() == kYes);
    // The underline list position is stored as the underline value.
    if (operation_.IsSelected(BatchOperationFont::kUnderline)) operation_.SetUnderline(underline_.GetCurSel());
    return EndModal(1);
}

// Cancel writes nothing back to the operation.
int CDialogOperationFont::OnCancel() { return EndModal(0); }
