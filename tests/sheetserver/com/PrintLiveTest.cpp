// Page setup, printing and fixed-format export as the product meets them:
// the page-setup wrapper against the server's PageSetup, and the outputs
// the server refuses with a reason instead of writing something wrong.
#include "LiveServer.h"

#include "automation/VexPageSetup.h"
#include "support/TestPaths.h"

#include <windows.h>

using namespace livetest;

namespace {

class PrintLiveTest : public LiveServerTest {};

// True for any existing path, file or folder alike.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST_F(PrintLiveTest, PageSetupKeepsWhatIsSetAndRefusesWhatCannotBe) {
    BookPtr book(App().Add());
    ASSERT_NE(book, nullptr);
    CVexPageSetup* setup = book->GetWorksheet(1)->PageSetup();
    ASSERT_NE(setup, nullptr);
    // A new workbook's defaults are read before anything is changed.
    EXPECT_EQ(setup->PaperSize(), 1);
    EXPECT_EQ(setup->Zoom(), 100);
    EXPECT_TRUE(setup->PaperSize(9));
    EXPECT_FALSE(setup->PaperSize(4242)) << "no such paper";
    // The refused 4242 left the earlier 9 in place.
    EXPECT_EQ(setup->PaperSize(), 9);
    EXPECT_FALSE(setup->Orientation(3));
    EXPECT_FALSE(setup->Zoom(5)) << "below 10 percent";
    EXPECT_TRUE(setup->ZoomEnabled(false));
    // Read through dispatch to see the variant type: once ZoomEnabled(false) is set, Zoom answers
    // a VT_BOOL False.
    const Variant zoom = GetProperty(*setup, "Zoom");
    EXPECT_EQ(zoom.Type(), VT_BOOL) << "zoom is False while fitting";
    EXPECT_EQ(zoom.Raw().boolVal, VARIANT_FALSE);
    EXPECT_TRUE(setup->FitToPagesTall(true));
    EXPECT_EQ(GetProperty(*setup, "FitToPagesTall").Raw().lVal, 1) << "True is one page";
    EXPECT_TRUE(setup->LeftMargin(21.6));
    EXPECT_DOUBLE_EQ(GetProperty(*setup, "LeftMargin").Raw().dblVal, 21.6);
    EXPECT_FALSE(setup->TopMargin(-1));
    EXPECT_TRUE(setup->CenterHeader(L"&A"));
    // An empty header is accepted and clears the "&A" set just before.
    EXPECT_TRUE(setup->CenterHeader(L""));
    EXPECT_EQ(GetProperty(*setup, "CenterHeader").AsText(), L"");
}

TEST_F(PrintLiveTest, ExportsWriteTheirFormatAndRefuseWhatTheyCannot) {
    const std::wstring folder = testsupport::ScratchDir(L"print-live");
    // The fixture is copied into the scratch folder, so every output lands beside it.
    BookPtr book(OpenOrFail(testsupport::CopyFixture(L"openpyxl_simple.xlsx", folder)));
    ASSERT_NE(book, nullptr);
    CVexSheet* sheet = book->GetWorksheet(1);
    ASSERT_NE(sheet, nullptr);

    EXPECT_TRUE(sheet->ExportAsFixedFormat(1, folder + L"\\sheet.xps"));
    EXPECT_TRUE(Exists(folder + L"\\sheet.xps"));
    // Format 0 with no extension writes "book.pdf".
    EXPECT_TRUE(book->ExportAsFixedFormat(0, folder + L"\\book"));
    EXPECT_TRUE(Exists(folder + L"\\book.pdf")) << "the extension is added";
    EXPECT_FALSE(book->ExportAsFixedFormat(2, folder + L"\\book.bin")) << "no third fixed format";
    EXPECT_TRUE(book->PrintOut(folder + L"\\printed.ps"));
    EXPECT_TRUE(Exists(folder + L"\\printed.ps")) << "the default printer's job, to a file";

    // A freshly added workbook has nothing to print, so the export fails and leaves no file
    // behind.
    BookPtr empty(App().Add());
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->ExportAsFixedFormat(0, folder + L"\\empty.pdf")) << "nothing to print";
    EXPECT_FALSE(Exists(folder + L"\\empty.pdf"));
}
