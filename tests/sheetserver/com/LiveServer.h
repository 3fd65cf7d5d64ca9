// End-to-end tests of the substitute server as the product meets it: the
// product's own wrappers (CVexApplication, CVexBook, CVexSheet, CVexRange)
// calling a server that COM started in a process of its own.
#pragma once

#include "DispatchCalls.h"
#include "automation/VexChart.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace livetest {

// One instance for all the tests of a suite, so that each test does not pay
// for starting a server. Tests close what they open (deleting a workbook
// wrapper closes its workbook).
class LiveServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static CVexApplication& App() { return *application_; }
    // Opens a fixture (or any file) through Workbooks.Open; fails the test
    // when it does not open. The caller deletes the wrapper.
    static CVexBook* OpenOrFail(const std::wstring& path);

private:
    static std::unique_ptr<CVexApplication> application_;
};

// Owns a workbook wrapper; deleting it closes the workbook unsaved.
using BookPtr = std::unique_ptr<CVexBook>;

std::vector<std::wstring> Names(const std::vector<CVexSheet*>& sheets);
std::wstring NameOf(CVexObject& object);

using dispatchtest::Variant;

// A property of a wrapper's object, as the server answered it (VT_EMPTY when
// the get failed).
Variant GetProperty(CVexObject& object, const char* name);
// "Value" of the cell at an A1 address.
Variant CellValue(CVexSheet& sheet, const std::wstring& address);
// The values of the used range's cells that hold one, by A1 address.
std::map<std::wstring, Variant> FilledCells(CVexSheet& sheet);
// The A1 address (without "$") of the sheet's used range.
std::wstring UsedAddress(CVexSheet& sheet);
long OpenWorkbookCount(CVexApplication& application);

// The server program, and the folder of a version stub built beside it.
std::wstring ServerFolder();
std::wstring ProgramStubFolder(const std::wstring& version);

std::string Utf8(const std::wstring& text);
std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);

}  // namespace livetest
