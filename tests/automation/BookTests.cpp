// The workbook wrapper: closing, worksheet listings and saving under a name.
#include "automation/Arguments.h"
#include "automation/FakeExcel.h"
#include "automation/SaveTarget.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexSheet.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Each test starts with a scripted application and one workbook opened through the wrapper at
// construction. Objects maps wrappers back to the scripted objects they wrap, so listings can be
// compared by identity and order.
class VexBookTest : public ::testing::Test {
protected:
    fake::Excel excel;
    CVexApplication application{excel.NewApplicationReference()};
    CVexBook* book = application.Open(L"C:\\book.xlsx");

    std::vector<IDispatch*> Objects(const std::vector<CVexSheet*>& sheets) {
        std::vector<IDispatch*> objects;
        for (CVexSheet* sheet : sheets) objects.push_back(sheet->GetDispatch());
        return objects;
    }
};

TEST_F(VexBookTest, DeletingTheWrapperClosesWithoutSaving) {
    delete book;

    EXPECT_EQ(excel.book.CallCount(L"Save"), 0);
    EXPECT_EQ(excel.book.CallCount(L"SaveAs"), 0);
    const fake::Call& close = *excel.book.LastCall(L"Close");
    ASSERT_EQ(close.slots.size(), 1u);
    EXPECT_EQ(close.Arg(0).Type(), VT_BOOL);
    // Close takes one argument, false, so changes are discarded rather than saved.
    EXPECT_EQ(close.Arg(0).Value().boolVal, VARIANT_FALSE);
    for (auto* object : {&excel.book, &excel.worksheets, &excel.charts}) EXPECT_EQ(object->ForeignReferences(), 0);
}

TEST_F(VexBookTest, FullNameIsTheApplicationsOwnInOneCall) {
    excel.book.Answer(L"FullName", TextToVariant(L"Z:\\data\\book.xlsx"));
    std::wstring fullName;
    EXPECT_TRUE(book->GetFullName(fullName));
    EXPECT_EQ(fullName, L"Z:\\data\\book.xlsx");
    // The name is taken from a single FullName call, not assembled from other properties.
    EXPECT_EQ(excel.book.CallCount(L"FullName"), 1);

    excel.book.Fail(L"FullName");
    EXPECT_FALSE(book->GetFullName(fullName));
}

TEST_F(VexBookTest, ListingsLeaveOutChartSheetsAndEmptySheetsAsAsked) {
    std::vector<CVexSheet*> sheets;
    EXPECT_TRUE(book->GetWorksheets(sheets, true));
    EXPECT_EQ(Objects(sheets), (std::vector<IDispatch*>{&excel.filledSheet, &excel.emptySheet}));
    // A chart sheet left out of the listing must not keep a reference held.
    EXPECT_EQ(excel.chartSheet.ForeignReferences(), 0);

    EXPECT_TRUE(book->GetEmptyWorksheets(sheets));
    EXPECT_EQ(Objects(sheets), (std::vector<IDispatch*>{&excel.emptySheet}));

    // The empty sheet's wrapper was handed out above, so it survives being
    // left out here.
    EXPECT_TRUE(book->GetWorksheets(sheets, false));
    EXPECT_EQ(Objects(sheets), (std::vector<IDispatch*>{&excel.filledSheet}));
    EXPECT_NE(book->FindChild(&excel.emptySheet), nullptr);
}

// Unlike the previous test, the empty sheet's wrapper was never handed out, so leaving it out
// drops the wrapper and its reference.
TEST_F(VexBookTest, LeftOutEmptySheetIsDeletedWhenNewlyWrapped) {
    std::vector<CVexSheet*> sheets;
    EXPECT_TRUE(book->GetWorksheets(sheets, false));
    EXPECT_EQ(Objects(sheets), (std::vector<IDispatch*>{&excel.filledSheet}));
    EXPECT_EQ(excel.emptySheet.ForeignReferences(), 0);
}

TEST_F(VexBookTest, WorksheetLookUpRefusesChartSheets) {
    EXPECT_EQ(book->GetWorksheet(L"Chart1"), nullptr);
    EXPECT_EQ(excel.chartSheet.ForeignReferences(), 0);
    CVexSheet* byName = book->GetWorksheet(L"Data");
    ASSERT_NE(byName, nullptr);
    // Lookup by 1-based index and by name return the same wrapper.
    EXPECT_EQ(book->GetWorksheet(1), byName);
}

class SaveAsTest : public VexBookTest {
protected:
    std::filesystem::path target = testsupport::ScratchDir(L"save-as") + L"\\target.xlsx";

    void SetUp() override {
        // Clears the attribute, since the read-only test sets it, and then restores the starting
        // content.
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);  // a failed test may have left it read-only
        Write("original");
    }
    void Write(const char* content) { std::ofstream(target, std::ios::binary) << content; }
    std::string Read() {
        std::ifstream in(target, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts every entry in the scratch folder, so a moved-away copy left behind would show up as
    // a second file.
    std::size_t FilesBesideTarget() {
        const std::filesystem::directory_iterator files(target.parent_path());
        return std::distance(begin(files), end(files));
    }
};

TEST_F(SaveAsTest, KeepingModeRefusesAnExistingFileAndLeavesIt) {
    // Keeping mode checks the file before asking the application, so SaveAs is never called.
    EXPECT_FALSE(book->SaveAs(target.wstring(), 51, kSaveKeepingExisting));
    EXPECT_EQ(excel.book.CallCount(L"SaveAs"), 0);
    EXPECT_EQ(Read(), "original");
}

TEST_F(SaveAsTest, ReplacingModeTakesTheOldFileAwayForTheSave) {
    bool targetWasFree = false;
    excel.book.On(L"SaveAs", [&](const fake::Call& call, VARIANT*) {
        EXPECT_EQ(call.slots.size(), 6u);
        EXPECT_EQ(call.Arg(1).Value().lVal, 51);
        // The old file must be gone while the application saves, and no copy of it may remain
        // afterwards.
        targetWasFree = !std::filesystem::exists(target);
        Write("saved");
        return S_OK;
    });

    EXPECT_TRUE(book->SaveAs(target.wstring(), 51, kSaveReplacingExisting));
    EXPECT_TRUE(targetWasFree);
    EXPECT_EQ(Read(), "saved");
    EXPECT_EQ(FilesBesideTarget(), 1u);
}

TEST_F(SaveAsTest, AReadOnlyFileIsNotTakenAwayAndTheRefusedSaveLeavesIt) {
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    bool targetWasThere = false;
    // The read-only file stays in place, and the application's refusal leaves its content as it
    // was.
    excel.book.On(L"SaveAs", [&](const fake::Call&, VARIANT*) {
        targetWasThere = std::filesystem::exists(target);
        return DISP_E_EXCEPTION;  // as the application refuses a read-only file
    });

    EXPECT_FALSE(book->SaveAs(target.wstring(), 51, kSaveReplacingExisting));
    EXPECT_TRUE(targetWasThere);
    EXPECT_EQ(Read(), "original");
    EXPECT_EQ(FilesBesideTarget(), 1u);
}

TEST_F(SaveAsTest, FailedSaveGivesTheReplacedFileBack) {
    excel.book.On(L"SaveAs", [&](const fake::Call&, VARIANT*) {
        // The application writes partial content and then fails; the moved-away original must
        // replace it.
        Write("half");
        return DISP_E_EXCEPTION;
    });

    EXPECT_FALSE(book->SaveAs(target.wstring(), 51, kSaveReplacingExisting));
    EXPECT_EQ(Read(), "original");
    EXPECT_EQ(FilesBesideTarget(), 1u);
}

}  // namespace
