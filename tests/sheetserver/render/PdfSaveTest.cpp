// SaveAs in the PDF format, in-process: a PDF beside the workbook, which
// keeps its own file, and no PDF under another format's extension.
#include "com/BookFiles.h"
#include "com/DispatchError.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(PdfSave, SaveAsFiftySevenExportsAndTheWorkbookKeepsItsFile) {
    const std::wstring folder = testsupport::ScratchDir(L"pdf-save");
    const std::wstring source = testsupport::CopyFixture(L"openpyxl_simple.xlsx", folder);
    sheetserver::OpenBook book;
    book.model = sheetserver::ReadWorkbookFile(source);

    sheetserver::SaveBookAs(book, folder + L"\\simple", 57, nullptr);
    std::ifstream pdf(std::filesystem::path(folder + L"\\simple.pdf"), std::ios::binary);
    std::string start(5, '\0');
    pdf.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-");
    EXPECT_EQ(book.model.path, source);

    EXPECT_THROW(sheetserver::SaveBookAs(book, folder + L"\\simple.xlsx", 57, nullptr), sheetserver::CallFailure);
    sheetserver::OpenBook empty;
    empty.model = sheet::MakeNewWorkbook();
    EXPECT_THROW(sheetserver::SaveBookAs(empty, folder + L"\\empty.pdf", 57, nullptr), sheetserver::CallFailure)
        << "nothing to print";
}
