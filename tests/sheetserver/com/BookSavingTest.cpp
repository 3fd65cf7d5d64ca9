// Saving and closing through the product's workbook and worksheet wrappers:
// the overwrite rule, the formats the server writes and the ones it refuses,
// and closing without saving.
#include "LiveServer.h"

#include "support/TestPaths.h"

#include <windows.h>

using namespace livetest;
using testsupport::CopyFixture;
using testsupport::ScratchDir;

namespace {

// Format numbers passed as SaveAs's second argument. The tests show that 6 writes comma-separated
// text and that 42 gets a .txt extension added to a bare name.
constexpr long kCsv = 6;
constexpr long kUnicodeText = 42;
constexpr long kXlsx = 51;
constexpr long kXls = 56;
// SaveAs's third argument: with 0 an existing file is overwritten; with 2 the call fails and the
// file keeps its bytes.
constexpr int kReplaceExisting = 0;
constexpr int kKeepExisting = 2;

// True for any existing file or folder, since only the attribute lookup is checked.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Lists a folder's entry names, skipping any that start with '.'. That drops "." and "..". If the
// search cannot start, the list is empty.
std::vector<std::wstring> FolderContents(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (found.cFileName[0] != L'.') names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

class BookSavingTest : public LiveServerTest {};

}  // namespace

TEST_F(BookSavingTest, SaveAsKeepingAnExistingFileLeavesItAlone) {
    const std::wstring folder = ScratchDir(L"saveas-keep");
    const std::wstring source = CopyFixture(L"lo_simple.xlsx", folder);
    const std::wstring existing = CopyFixture(L"lo_replace.xlsx", folder);
    // The bytes before the call, so the refused save can be shown to have left the file as it was.
    const std::string before = ReadFileBytes(existing);

    BookPtr book(OpenOrFail(source));
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->SaveAs(existing, kXlsx, kKeepExisting));
    EXPECT_EQ(ReadFileBytes(existing), before);

    // Replacing it is allowed, and the workbook then lives there.
    EXPECT_TRUE(book->SaveAs(existing, kXlsx, kReplaceExisting));
    std::wstring fullName;
    ASSERT_TRUE(book->GetFullName(fullName));
    EXPECT_EQ(fullName, existing);
    EXPECT_NE(ReadFileBytes(existing), before);
}

TEST_F(BookSavingTest, DeletingTheWrapperClosesWithoutSaving) {
    const std::wstring folder = ScratchDir(L"close-unsaved");
    const std::wstring path = CopyFixture(L"openpyxl_replace.xlsx", folder);
    const std::string before = ReadFileBytes(path);
    // Counted before opening, so the close can be checked by the count going back down.
    const long openBefore = OpenWorkbookCount(App());

    // Held as a raw pointer rather than a BookPtr, because deleting it is what the test checks.
    CVexBook* book = OpenOrFail(path);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(OpenWorkbookCount(App()), openBefore + 1);
    CVexSheet* sheet = book->GetWorksheet(1);
    ASSERT_NE(sheet, nullptr);
    CVexRange* cells = sheet->Cells();
    ASSERT_NE(cells, nullptr);
    // Changes only the loaded workbook, so the file on disk shows whether deleting the wrapper
    // saved anything.
    ASSERT_TRUE(cells->Replace(L"apple", L"pear", 2, 1, false, false));

    delete book;
    EXPECT_EQ(OpenWorkbookCount(App()), openBefore);
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(BookSavingTest, SaveWritesTheChangesInTheFormatTheWorkbookCameFrom) {
    const std::wstring folder = ScratchDir(L"save-csv");
    const std::wstring path = CopyFixture(L"comma.csv", folder);
    {
        // Scoped, so the wrapper is gone before the saved file is read below.
        BookPtr book(OpenOrFail(path));
        ASSERT_NE(book, nullptr);
        CVexSheet* sheet = book->GetWorksheet(1);
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->Cells()->Replace(L"Paris", L"Lyon", 1, 1, true, false));
        ASSERT_TRUE(book->Save());
    }
    const std::string saved = ReadFileBytes(path);
    // The header must be the whole first line, up to the CR.
    EXPECT_EQ(saved.substr(0, saved.find('\r')), "id,name,city,amount,date,active");
    EXPECT_NE(saved.find("1,Alice,Lyon,12.5,2024-01-15,TRUE"), std::string::npos) << saved;
    // "PK" opens a zip package; its absence shows the save wrote text.
    EXPECT_EQ(saved.find("PK"), std::string::npos) << "a CSV file holds text, not a package";
}

TEST_F(BookSavingTest, WorksheetsSaveAsOneCsvFileEach) {
    const std::wstring folder = ScratchDir(L"sheets-csv");
    BookPtr book(OpenOrFail(CopyFixture(L"xlsxwriter_simple.xlsx", folder)));
    ASSERT_NE(book, nullptr);
    std::vector<CVexSheet*> sheets;
    ASSERT_TRUE(book->GetWorksheets(sheets, false));
    ASSERT_EQ(sheets.size(), 2u);
    // Each sheet's name goes into its file name, and "Misc Notes" shows that a space in a name is
    // kept.
    for (CVexSheet* sheet : sheets)
        EXPECT_TRUE(sheet->SaveAs(folder + L"\\Book_" + NameOf(*sheet) + L".csv", kCsv, kReplaceExisting));

    const std::string inventory = ReadFileBytes(folder + L"\\Book_Inventory.csv");
    EXPECT_EQ(inventory.substr(0, inventory.find('\r')), "Item,Qty,Price,InStock,Added,Comment");
    const std::string notes = ReadFileBytes(folder + L"\\Book_Misc Notes.csv");
    EXPECT_EQ(notes.substr(0, notes.find('\r')), "Key,Value");
    EXPECT_NE(notes.find("after blank row,42"), std::string::npos);
}

TEST_F(BookSavingTest, UnwritableFormatsAndPathsFailWithoutWritingAnything) {
    const std::wstring folder = ScratchDir(L"saveas-refused");
    const std::wstring source = CopyFixture(L"lo_simple.xlsx", folder);
    BookPtr book(OpenOrFail(source));
    ASSERT_NE(book, nullptr);

    // 39 and 43: the workbook's Chinese text has no form in the 5.0/95 format.
    for (long format : {39L, 43L, 50L, 57L, 12345L})
        EXPECT_FALSE(book->SaveAs(folder + L"\\other.xls", format, kReplaceExisting)) << format;
    EXPECT_FALSE(book->SaveAs(folder + L"\\misnamed.csv", kXlsx, kReplaceExisting))
        << "a workbook package is never written under a text format's extension";
    EXPECT_FALSE(book->SaveAs(folder + L"\\misnamed.xlsx", kXls, kReplaceExisting))
        << "a legacy workbook is never written under another format's extension";
    EXPECT_FALSE(book->SaveAs(folder + L"\\no such folder\\book.xlsx", kXlsx, kReplaceExisting));
    EXPECT_FALSE(book->SaveAs(folder + L"\\bad<name>.csv", kCsv, kReplaceExisting));
    // Only the source fixture may remain: no refused save may leave even a partial file.
    EXPECT_EQ(FolderContents(folder), std::vector<std::wstring>{L"lo_simple.xlsx"});

    // The workbook is still open where it was, and still saves.
    std::wstring fullName;
    // Failed saves must not move the workbook to a path they tried.
    ASSERT_TRUE(book->GetFullName(fullName));
    EXPECT_EQ(fullName, source);
    // The path has no extension.
    EXPECT_TRUE(book->SaveAs(folder + L"\\unicode", kUnicodeText, kReplaceExisting));
    EXPECT_TRUE(Exists(folder + L"\\unicode.txt")) << "the format's extension is added to a bare name";
}

TEST_F(BookSavingTest, BuiltinDocumentPropertiesAreReadChangedAndSaved) {
    const std::wstring path = CopyFixture(L"openpyxl_styled.xlsx", ScratchDir(L"properties"));
    // Returns an empty Variant unless Item gives back a dispatch, so the assertions on the type
    // catch a missing property.
    auto titleOf = [](IDispatch* properties) {
        Variant title = dispatchtest::Get(properties, L"Item", {Variant::Text(L"Title")}).value;
        return title.Type() == VT_DISPATCH ? title : Variant();
    };
    {
        BookPtr book(OpenOrFail(path));
        ASSERT_NE(book, nullptr);
        Variant properties = GetProperty(*book, "BuiltinDocumentProperties");
        ASSERT_EQ(properties.Type(), VT_DISPATCH);
        IDispatch* collection = properties.Raw().pdispVal;
        Variant title = titleOf(collection);
        ASSERT_EQ(title.Type(), VT_DISPATCH);
        EXPECT_EQ(dispatchtest::Get(title.Raw().pdispVal, L"Type").value.Raw().lVal, 4) << "a string";
        EXPECT_EQ(dispatchtest::Get(title.Raw().pdispVal, L"Value").value.AsText(), L"Fixture Quarterly Report");
        EXPECT_EQ(dispatchtest::Put(title.Raw().pdispVal, L"Value", Variant::Text(L"Renamed report")).hr, S_OK);

        Variant created = dispatchtest::Get(collection, L"Item", {Variant::Text(L"Creation Date")}).value;
        ASSERT_EQ(created.Type(), VT_DISPATCH);
        EXPECT_EQ(dispatchtest::Get(created.Raw().pdispVal, L"Type").value.Raw().lVal, 3) << "a date";
        EXPECT_EQ(dispatchtest::Get(created.Raw().pdispVal, L"Value").value.Type(), VT_DATE);

        // Both an unknown name and Add fail with an exception rather than a success code.
        EXPECT_EQ(dispatchtest::Get(collection, L"Item", {Variant::Text(L"No such property")}).hr, DISP_E_EXCEPTION);
        EXPECT_EQ(dispatchtest::Method(collection, L"Add", {Variant::Text(L"Mine"), Variant::Bool(false),
                                                             Variant::Long(4), Variant::Text(L"x")})
                      .hr,
                  DISP_E_EXCEPTION);
        ASSERT_TRUE(book->Save());
    }
    // Reopened after the scoped wrapper closed the saved book, so the title is read from the file.
    BookPtr reopened(OpenOrFail(path));
    ASSERT_NE(reopened, nullptr);
    Variant properties = GetProperty(*reopened, "BuiltinDocumentProperties");
    ASSERT_EQ(properties.Type(), VT_DISPATCH);
    Variant title = titleOf(properties.Raw().pdispVal);
    ASSERT_EQ(title.Type(), VT_DISPATCH);
    EXPECT_EQ(dispatchtest::Get(title.Raw().pdispVal, L"Value").value.AsText(), L"Renamed report");
}
