/*
 * Serves the Workbooks collection of one instance; every lookup and change goes through the shared
 * book list in state_->books. Item is given DISPID_VALUE, so it is the default member and a client
 * can write Workbooks(1) or Workbooks("Name"). Open, Item and Add hand back books through
 * WorkbookObject::For, so the same book always yields the same object while one exists. OpenText
 * returns nothing and leaves the imported book in the list.
 */
#include "Workbooks.h"

#include "BookFiles.h"
#include "DispatchError.h"
#include "FileNames.h"
#include "Invocation.h"
#include "TextImportArguments.h"
#include "WorkbookObject.h"

#include "formats/text/TextImport.h"

namespace sheetserver {

Workbooks::Workbooks(std::shared_ptr<InstanceState> state) : state_(std::move(state)) {}

const MemberTable& Workbooks::Members() const {
    static const MemberTable table{
        Member(L"Count").Get<&Workbooks::GetCount>(),
        Member(L"Item").Get<&Workbooks::Item>(1).Id(DISPID_VALUE),
        Member(L"Open").Call<&Workbooks::Open>(1, 15),
        Member(L"OpenText").Call<&Workbooks::OpenText>(1, 18),
        Member(L"Add").Call<&Workbooks::Add>(0, 1),
    };
    return table;
}

// The list's size is narrowed to the 32-bit integer that COM clients expect.
void Workbooks::GetCount(Invocation& call) { call.ReturnLong(static_cast<int32_t>(state_->books.Count())); }

// By position (from 1) or by name.
void Workbooks::Item(Invocation& call) {
    const Argument index = call.Arg(0);
    std::shared_ptr<OpenBook> book;
    // VT_TYPEMASK removes the VT_BYREF flag, so a string passed by reference is still looked up as
    // a name.
    if ((V_VT(&index.Raw()) & VT_TYPEMASK) == VT_BSTR) {
        book = state_->books.FindByName(index.String());
        if (!book) throw CallFailure(L"No open workbook is named '" + index.String() + L"'.");
    } else {
        const int32_t position = index.Long();
        // Positions count from 1: Item(2) asks for At(1). Zero or a negative position skips the
        // lookup and falls into the error below.
        if (position >= 1) book = state_->books.At(static_cast<size_t>(position - 1));
        if (!book) throw CallFailure(L"There is no workbook number " + std::to_wstring(position) + L".");
    }
    call.ReturnObject(WorkbookObject::For(state_, book));
}

// Opening a file that is already open gives the open workbook, as it stands.
void Workbooks::Open(Invocation& call) {
    const std::wstring path = call.Arg(0).String();
    // Both the given path and the lookup go through FullPath, so different spellings of one file
    // are compared in a single form.
    std::shared_ptr<OpenBook> book = state_->books.FindByPath(FullPath(path));
    // A book that is already open is activated and returned as it is; the file is not read again
    // and unsaved changes stay.
    if (book)
        state_->books.Activate(book);
    else
        book = state_->books.Add(ReadWorkbookFile(path));
    call.ReturnObject(WorkbookObject::For(state_, book));
}

// The imported workbook becomes the active one; clients fetch it from there.
void Workbooks::OpenText(Invocation& call) {
    // The full path is both what the importer reads and what is stored as the book's path.
    const std::wstring path = FullPath(call.Arg(0).String());
    const sheet::text::TextImportOptions options = TextImportOptionsOf(call);
    sheet::Workbook imported;
    std::wstring error;
    // On failure the error text from the importer goes into the message and no book is added.
    if (!sheet::text::OpenText(path, options, imported, error))
        throw CallFailure(L"'" + path + L"' could not be imported: " + error);
    imported.path = path;
    state_->books.Add(std::move(imported));
}

// A new workbook with one empty worksheet. A template argument is not read.
void Workbooks::Add(Invocation& call) {
    // The optional template argument is accepted by the member table but never read.
    call.ReturnObject(WorkbookObject::For(state_, state_->books.Add(sheet::MakeNewWorkbook())));
}

}  // namespace sheetserver
