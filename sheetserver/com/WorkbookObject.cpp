/*
 * Exposes one open workbook to dispatch clients through a static member table that maps each name
 * to a getter or call on this class. Every member first goes through Book(), which passes the
 * shared OpenBook through CheckOpen before any work is done. For() keeps one object per workbook:
 * the constructor records itself in the book's bookObject pointer, For() hands that object back
 * while it is recorded, and the destructor clears it. Sheet collections are built fresh on each
 * call with a filter, while saving, closing and activating go to the BookFiles functions and the
 * instance's book list.
 */
#include "WorkbookObject.h"

#include "BookFiles.h"
#include "DispatchError.h"
#include "DocumentProperties.h"
#include "Invocation.h"
#include "PrintOutput.h"
#include "SheetHandle.h"
#include "SheetsCollection.h"

namespace sheetserver {

namespace {

// A collection, or with an index argument the item it names.
void CollectionOrItem(Invocation& call, const ComRef<SheetsCollection>& collection) {
    // A missing first argument returns the whole collection; any given index or name is resolved
    // by the collection's ItemFor.
    if (call.Arg(0).IsMissing())
        call.ReturnObject(collection);
    else
        call.ReturnObject(collection->ItemFor(call.Arg(0)));
}

}  // namespace

ComRef<WorkbookObject> WorkbookObject::For(const std::shared_ptr<InstanceState>& state,
                                           const std::shared_ptr<OpenBook>& book) {
    // bookObject is a plain pointer that does not own the object, so Share wraps the existing
    // object in a new ComRef and clients get the same object each time.
    if (book->bookObject) return ComRef<WorkbookObject>::Share(static_cast<WorkbookObject*>(book->bookObject));
    return MakeObject<WorkbookObject>(state, book);
}

WorkbookObject::WorkbookObject(std::shared_ptr<InstanceState> state, std::shared_ptr<OpenBook> book)
    : state_(std::move(state)), book_(std::move(book)) {
    // Registers this object so that later calls to For() for the same book return it.
    book_->bookObject = this;
}

WorkbookObject::~WorkbookObject() {
    // Clears the pointer only if it still names this object, so a registration made by another
    // object for the same book stays.
    if (book_->bookObject == this) book_->bookObject = nullptr;
}

const MemberTable& WorkbookObject::Members() const {
    static const MemberTable table{
        Member(L"Name").Get<&WorkbookObject::GetName>(),
        Member(L"Path").Get<&WorkbookObject::GetPath>(),
        Member(L"FullName").Get<&WorkbookObject::GetFullName>(),
        Member(L"Worksheets").Get<&WorkbookObject::GetWorksheets>(0, 1),
        Member(L"Sheets").Get<&WorkbookObject::GetSheets>(0, 1),
        Member(L"Charts").Get<&WorkbookObject::GetCharts>(0, 1),
        Member(L"Save").Call<&WorkbookObject::Save>(),
        Member(L"SaveAs").Call<&WorkbookObject::SaveAs>(0, 12),
        Member(L"Close").Call<&WorkbookObject::Close>(0, 3),
        Member(L"Activate").Call<&WorkbookObject::Activate>(),
        Member(L"BuiltinDocumentProperties").Get<&WorkbookObject::GetBuiltinDocumentProperties>(),
        Member(L"PrintOut").Call<&WorkbookObject::PrintOut>(0, 8),
        Member(L"ExportAsFixedFormat").Call<&WorkbookObject::ExportAsFixedFormat>(1, 9),
    };
    return table;
}

// Every member goes through here, so CheckOpen sees the book before any member reads or changes
// it.
OpenBook& WorkbookObject::Book() const { return CheckOpen(*book_); }

void WorkbookObject::GetName(Invocation& call) { call.ReturnText(Book().Name()); }

void WorkbookObject::GetPath(Invocation& call) { call.ReturnText(Book().Folder()); }

void WorkbookObject::GetFullName(Invocation& call) { call.ReturnText(Book().FullName()); }

void WorkbookObject::GetWorksheets(Invocation& call) {
    // Called only for its check; the result is dropped, and the collection takes book_ itself.
    Book();
    CollectionOrItem(call, MakeObject<SheetsCollection>(state_, book_, SheetFilter::Worksheets));
}

void WorkbookObject::GetSheets(Invocation& call) {
    Book();
    CollectionOrItem(call, MakeObject<SheetsCollection>(state_, book_, SheetFilter::All));
}

void WorkbookObject::GetCharts(Invocation& call) {
    Book();
    CollectionOrItem(call, MakeObject<SheetsCollection>(state_, book_, SheetFilter::ChartSheets));
}

void WorkbookObject::Save(Invocation&) { SaveBook(Book()); }

// Filename, FileFormat, then passwords, backup and sharing options, which
// are accepted and not applied.
void WorkbookObject::SaveAs(Invocation& call) {
    OpenBook& book = Book();
    // Without a Filename, SaveAs behaves as Save.
    if (call.Arg(0).IsMissing()) {
        SaveBook(book);
        return;
    }
    std::optional<int32_t> format;
    // FileFormat is passed only when the client gave one; otherwise SaveBookAs receives an empty
    // optional. For example, SaveAs("out.xlsx") sends no format.
    if (!call.Arg(1).IsMissing()) format = call.Arg(1).Long();
    SaveBookAs(book, call.Arg(0).String(), format, nullptr);
}

// SaveChanges, Filename, RouteWorkbook. Without SaveChanges nothing is saved:
// there is nobody to ask.
void WorkbookObject::Close(Invocation& call) {
    OpenBook& book = Book();
    // Bool(false) makes a missing SaveChanges read as false, so the book closes with nothing
    // written.
    if (call.Arg(0).Bool(false)) {
        if (call.Arg(1).IsMissing())
            SaveBook(book);
        else
            SaveBookAs(book, call.Arg(1).String(), std::nullopt, nullptr);
    }
    // Runs only after the save; an exception thrown by the save skips this line and leaves the
    // book open.
    state_->books.Close(book);
}

void WorkbookObject::GetBuiltinDocumentProperties(Invocation& call) {
    Book();
    // Each call builds a new properties object over the same shared book.
    call.ReturnObject(MakeObject<BuiltinProperties>(book_));
}

void WorkbookObject::Activate(Invocation&) {
    Book();
    state_->books.Activate(book_);
}

// Passes no sheet, where the worksheet's PrintOut passes its own sheet.
void WorkbookObject::PrintOut(Invocation& call) { sheetserver::PrintOut(call, Book(), nullptr); }

void WorkbookObject::ExportAsFixedFormat(Invocation& call) { sheetserver::ExportAsFixedFormat(call, Book(), nullptr); }

}  // namespace sheetserver
