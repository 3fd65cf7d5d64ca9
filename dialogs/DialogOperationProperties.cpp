/*
 * Edits a Document properties operation through nine check-box-and-edit pairs, one per
 * BatchOperationProperties field, matched by index through the table below. InitValues shows each
 * field's bit and stored text. OnOK passes 0 and then each checked box's bit to the operation and
 * copies the checked texts. The Load button opens a chosen workbook in a new automation instance
 * and copies its built-in properties into the edits. The table's order must follow Field, since
 * indexes are cast to Field throughout.
 */
#include "dialogs/DialogOperationProperties.h"

#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexDocumentProperty.h"
#include "dialogs/OpenFileChoice.h"
#include "dialogs/WarningBox.h"
#include "resources/resource.h"

#include <memory>

namespace {

using Field = BatchOperationProperties::Field;

// The check box and the edit of each property, in field order.
struct PropertyItems {
    UINT checkBox;
    UINT edit;
};
constexpr PropertyItems kItems[BatchOperationProperties::kFieldCount] = {
    {IDC_PROPERTY_TITLE_CHECK, IDC_PROPERTY_TITLE},       {IDC_PROPERTY_SUBJECT_CHECK, IDC_PROPERTY_SUBJECT},
    {IDC_PROPERTY_AUTHOR_CHECK, IDC_PROPERTY_AUTHOR},     {IDC_PROPERTY_MANAGER_CHECK, IDC_PROPERTY_MANAGER},
    {IDC_PROPERTY_COMPANY_CHECK, IDC_PROPERTY_COMPANY},   {IDC_PROPERTY_CATEGORY_CHECK, IDC_PROPERTY_CATEGORY},
    {IDC_PROPERTY_KEYWORDS_CHECK, IDC_PROPERTY_KEYWORDS}, {IDC_PROPERTY_COMMENTS_CHECK, IDC_PROPERTY_COMMENTS},
    {IDC_PROPERTY_HYPERLINK_CHECK, IDC_PROPERTY_HYPERLINK},
};

template <std::size_t... I>
std::array<CCheckedValue, sizeof...(I)> MakeProperties(std::index_sequence<I...>) {
    return {CCheckedValue(kItems[I].checkBox, kItems[I].edit,
                          BatchOperationProperties::BitOf(static_cast<Field>(I)))...};
}

Field FieldAt(std::size_t index) { return static_cast<Field>(index); }

std::wstring ItemText(HWND item) {
    // The buffer is sized one past the reported length to leave room for GetWindowTextW's
    // terminating zero. It is then cut to the count actually copied, which can be shorter.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

CDialogOperationProperties::CDialogOperationProperties(CWindow* owner, BatchOperationProperties& operation)
    : CDialog(IDD_OPERATION_PROPERTIES, owner), operation_(operation),
      properties_(MakeProperties(std::make_index_sequence<BatchOperationProperties::kFieldCount>())) {}

HWND CDialogOperationProperties::EditOf(Field field) const { return GetDlgItem(GetHandle(), kItems[field].edit); }

INT_PTR CDialogOperationProperties::OnInitDialog(WPARAM, LPARAM) {
    for (CCheckedValue& property : properties_) property.Attach(*this);
    return 1;
}

INT_PTR CDialogOperationProperties::InitValues(WPARAM wParam, LPARAM lParam) {
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        properties_[i].Show(operation_.GetOperationFlag());
        ::SetWindowTextW(EditOf(FieldAt(i)), operation_.GetText(FieldAt(i)).c_str());
    }
    return CDialog::InitValues(wParam, lParam);
}

INT_PTR CDialogOperationProperties::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(wParam);
    if (id == IDC_PROPERTY_LOAD) {
        ChooseWorkbook();
        return 1;
    }
    for (CCheckedValue& property : properties_)
        if (property.OnCommand(id)) return 1;
    return RouteOkCancel(wParam);
}

void CDialogOperationProperties::ChooseWorkbook() {
    static constexpr wchar_t kFilter[] =
        L"Excel Files(*.xls;*.xlsx;*.xlw;*.xlsm;*.xlsb)\0*.xlsx;*.xls;*.xlsx;*.xlw;*.xlsm;*.xlsb;*.xls\0";
    // The filter holds a single description and pattern pair. The array's own terminator supplies
    // the second zero that ends the filter list.
    if (const auto path = ChooseFileToOpen(GetHandle(), kFilter)) LoadPropertiesFrom(*path);
}

void CDialogOperationProperties::LoadPropertiesFrom(const std::wstring& path) {
    // The wait cursor shows while the automation instance starts and the file opens. The old
    // cursor is put back before any warning appears.
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    auto application = std::make_unique<CVexApplication>();
    // Quits the instance on every way out, after the workbook has closed.
    struct QuitOnExit {
        CVexApplication& application;
        ~QuitOnExit() {
            if (application.IsValid()) application.Quit();
        }
    } quit{*application};
    // An instance that failed to start gives no book, so it takes the same warning path as a file
    // that would not open.
    std::unique_ptr<CVexBook> book(application->IsValid() ? application->Open(path) : nullptr);
    SetCursor(previous);
    if (!book) {
        ShowWarning(GetHandle(), warnings::kFileOpenError);
        return;
    }
    CVexDocumentProperty* properties = book->BuiltinDocumentProperties();
    if (!properties) {
        ShowWarning(GetHandle(), warnings::kPropertiesGetError);
        return;
    }
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        std::wstring text;
        // A property whose text cannot be read leaves its edit as it was.
        if (properties->GetPropertyText(BatchOperationProperties::PropertyName(FieldAt(i)), text))
            ::SetWindowTextW(EditOf(FieldAt(i)), text.c_str());
    }
}

int CDialogOperationProperties::OnOK() {
    operation_.SetOperationFlag(0);
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        if (!properties_[i].IsChecked()) continue;
        operation_.SetOperationFlag(properties_[i].FlagBit());
        operation_.SetText(FieldAt(i), ItemText(EditOf(FieldAt(i))));
    }
    return EndModal(1);
}

int CDialogOperationProperties::OnCancel() { return EndModal(0); }
