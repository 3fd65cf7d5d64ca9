/*
 * Implements the members that worksheet and chart sheet objects share, each reaching its sheet
 * through a SheetHandle that rechecks the workbook and sheet on every call. While it lives, an
 * object is the entry for its sheet in the book's sheetObjects map.
 */
#include "SheetObject.h"

#include "BookFiles.h"
#include "DispatchError.h"
#include "Invocation.h"
#include "SheetNames.h"
#include "WorkbookObject.h"

#include <algorithm>

namespace sheetserver {

SheetObject::SheetObject(std::shared_ptr<InstanceState> state, SheetHandle sheet)
    : state_(std::move(state)), sheet_(std::move(sheet)) {
    sheet_.SharedBook()->sheetObjects[sheet_.Identity()] = this;
}

SheetObject::~SheetObject() {
    auto& objects = sheet_.SharedBook()->sheetObjects;
    auto entry = objects.find(sheet_.Identity());
    // Erased only while the entry still names this object.
    if (entry != objects.end() && entry->second == this) objects.erase(entry);
}

void SheetObject::GetName(Invocation& call) { call.ReturnText(sheet_.Sheet().name); }

void SheetObject::PutName(Invocation& call) { Rename(call.NewValue().String()); }

void SheetObject::Rename(const std::wstring& name) {
    sheet::Sheet& sheet = sheet_.Sheet();
    CheckSheetName(sheet_.Book(), sheet, name);
    if (sheet.name != name) {
        sheet.name = name;
        sheet.modified = true;
    }
}

void SheetObject::GetIndex(Invocation& call) {
    // Called for its check alone, so a deleted sheet throws instead of being looked up.
    sheet_.Sheet();
    call.ReturnLong(sheet_.Book().IndexOf(sheet_.Identity()) + 1);
}

void SheetObject::GetVisible(Invocation& call) { call.ReturnBool(sheet_.Sheet().visible); }

void SheetObject::GetParent(Invocation& call) {
    sheet_.Sheet();
    call.ReturnObject(WorkbookObject::For(state_, sheet_.SharedBook()));
}

void SheetObject::Delete(Invocation&) { DeleteSheet(); }

void SheetObject::DeleteSheet() {
    sheet::Sheet& sheet = sheet_.Sheet();
    OpenBook& book = sheet_.Book();
    auto& sheets = book.model.sheets;
    const bool anotherVisible = std::any_of(sheets.begin(), sheets.end(), [&](const auto& other) {
        return other.get() != &sheet && other->visible;
    });
    // A hidden sheet may always go; a visible one needs another visible sheet, so in a book of one
    // visible and one hidden sheet the visible one cannot be deleted.
    if (sheet.visible && !anotherVisible)
        throw CallFailure(L"A workbook must keep at least one visible sheet; '" + sheet.name +
                          L"' cannot be deleted.");

    auto position = sheets.begin() + book.IndexOf(&sheet);
    // The sheet is kept in deletedSheets instead of being destroyed, so handles to it still point
    // at a live sheet and fail the containment check.
    book.deletedSheets.push_back(std::move(*position));
    sheets.erase(position);
    if (book.textSheet == &sheet) book.textSheet = nullptr;
}

// Filename, FileFormat, then options that are accepted and not applied.
void SheetObject::SaveAs(Invocation& call) {
    sheet::Sheet& sheet = sheet_.Sheet();
    std::optional<int32_t> format;
    if (!call.Arg(1).IsMissing()) format = call.Arg(1).Long();
    SaveBookAs(sheet_.Book(), call.Arg(0).String(), format, &sheet);
}

}  // namespace sheetserver
