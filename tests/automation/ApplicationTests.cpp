// The application wrapper against a scripted application object.
#include "automation/Arguments.h"
#include "automation/ExcelIdentity.h"
#include "automation/FakeExcel.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"

#include <gtest/gtest.h>

namespace {

// Version is asked again on every call, so each new answer is read. Leading spaces are skipped and
// parsing stops at the first non-digit. A text that does not start with a digit, or a failed call,
// gives 0.
TEST(VexApplication, VersionIsTheLeadingNumberOfTheVersionText) {
    fake::Excel excel;
    CVexApplication application(excel.NewApplicationReference());
    const auto version = [&](const wchar_t* text) {
        excel.application.Answer(L"Version", TextToVariant(text));
        return application.Version();
    };
    EXPECT_EQ(version(L"14.0"), 14);
    EXPECT_EQ(version(L" 9.0a"), 9);
    EXPECT_EQ(version(L"v12"), 0);
    excel.application.Fail(L"Version");
    EXPECT_EQ(application.Version(), 0);
}

// The wrapper is destroyed inside the block, so the check that all references were released covers
// what ProbeExcel left behind.
TEST(VexApplication, ProbeStoresVersionBuildAndFolderThenQuits) {
    fake::Excel excel;
    excel.application.Answer(L"Version", TextToVariant(L"12.0"));
    excel.application.Answer(L"Build", MakeLongArg(6425));
    excel.application.Answer(L"Path", TextToVariant(L"C:\\Office"));
    {
        CVexApplication application(excel.NewApplicationReference());
        ProbeExcel(application);
    }
    EXPECT_EQ(StoredExcelVersion(), 12);
    EXPECT_EQ(StoredExcelBuild(), 6425);
    EXPECT_EQ(StoredExcelFolder(), L"C:\\Office");
    EXPECT_EQ(excel.application.CallCount(L"Quit"), 1);
    EXPECT_TRUE(excel.AllReleased());
    // The stored identity is shared by the whole process, so it is cleared for the tests that
    // follow.
    StoreExcelIdentity(0, 0, L"");
}

TEST(VexApplication, OpenSendsThePathAndKeepsOneWrapperPerWorkbook) {
    fake::Excel excel;
    {
        CVexApplication application(excel.NewApplicationReference());
        CVexBook* book = application.Open(L"C:\\data\\caf\u00e9.xlsx");
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(excel.workbooks.LastCall(L"Open")->Arg(0).Text(), L"C:\\data\\caf\u00e9.xlsx");
        // A second Open of the same path returns the same wrapper without taking a second
        // reference on the workbook.
        EXPECT_EQ(application.Open(L"C:\\data\\caf\u00e9.xlsx"), book);
        EXPECT_EQ(excel.book.ForeignReferences(), 1);
    }
    // The application's end closed the workbook it still owned.
    EXPECT_EQ(excel.book.CallCount(L"Close"), 1);
    EXPECT_TRUE(excel.AllReleased());
}

TEST(VexApplication, FontNamesComeFromTheFormattingBarsFontBox) {
    fake::Excel excel;
    fake::Dispatch bar, control;
    // The formatting bar is only returned for that name, and the font box only for those two
    // arguments, so a different lookup would find nothing.
    excel.application.On(L"CommandBars", [&](const fake::Call& call, VARIANT* result) {
        if (call.Arg(0).Text() == L"Formatting") *result = fake::ObjectVariant(bar);
        return S_OK;
    });
    bar.On(L"FindControl", [&](const fake::Call& call, VARIANT* result) {
        if (call.Arg(0).Value().lVal == 4 && call.Arg(1).Value().lVal == 1728) *result = fake::ObjectVariant(control);
        return S_OK;
    });
    control.Answer(L"ListCount", MakeLongArg(3));
    control.On(L"List", [](const fake::Call& call, VARIANT* result) {
        // List is asked with a 1-based index; the second item fails, so it is skipped while the
        // call as a whole still succeeds.
        static const wchar_t* const names[] = {L"Arial", nullptr, L"Calibri"};
        const wchar_t* name = names[call.Arg(0).Value().lVal - 1];
        if (!name) return DISP_E_EXCEPTION;
        *result = TextToVariant(name);
        return S_OK;
    });
    CVexApplication application(excel.NewApplicationReference());

    // The stale entry checks that the output is replaced rather than appended to.
    std::vector<std::wstring> names{L"stale"};
    EXPECT_TRUE(application.GetFontNames(names));

    EXPECT_EQ(names, (std::vector<std::wstring>{L"Arial", L"Calibri"}));
    EXPECT_EQ(bar.ForeignReferences(), 0);
    EXPECT_EQ(control.ForeignReferences(), 0);
}

}  // namespace
