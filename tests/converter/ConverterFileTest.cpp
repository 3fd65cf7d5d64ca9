/*
 * Shares one spreadsheet application across the suite and gives each test a new scratch folder
 * holding an empty out folder.
 */
#include "ConverterFileTest.h"

#include "support/TestPaths.h"
#include "util/Paths.h"

#include <windows.h>

void ConverterFileTest::SetUpTestSuite() { application_ = new CVexApplication(); }

void ConverterFileTest::TearDownTestSuite() {
    application_->Quit();
    delete application_;
    application_ = nullptr;
}

void ConverterFileTest::SetUp() {
    ASSERT_TRUE(application_->IsValid()) << "the spreadsheet application cannot be started";
    // Counts across all tests in the process, so folder names run Suite-1, Suite-2 and never
    // repeat.
    static int run = 0;
    const std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    folder_ = testsupport::ScratchDir(std::wstring(suite.begin(), suite.end()) + L"-" + std::to_wstring(++run));
    out_ = JoinPath(folder_, L"out");
    ASSERT_TRUE(CreateDirectoryW(out_.c_str(), nullptr));
}
