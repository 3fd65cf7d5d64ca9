/*
 * Implements the shared fixture and the helpers the live tests use. One server instance per suite
 * is created in SetUpTestSuite, checked before each test in SetUp and quit in TearDownTestSuite.
 * The free functions read names, properties, cell values and the used range back through the
 * dispatch interface of the product's wrappers. FilledCells and UsedAddress both start from the
 * sheet's UsedRange and its "Address" text, and FilledCells parses that address to turn array
 * positions back into cell references. ServerFolder and ProgramStubFolder derive folders from the
 * QUORVEL_SHEETSERVER environment variable, and the file helpers move raw bytes.
 */
#include "LiveServer.h"

#include "automation/Dispatch.h"
#include "model/Address.h"
#include "support/TestPaths.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace livetest {

// One pointer for every suite derived from LiveServerTest: each suite's SetUpTestSuite replaces it
// and its TearDownTestSuite resets it.
std::unique_ptr<CVexApplication> LiveServerTest::application_;

void LiveServerTest::SetUpTestSuite() {
    application_ = std::make_unique<CVexApplication>();
    // Alerts are turned off only on an instance that started; a failed start is reported by SetUp
    // in each test instead of here.
    if (application_->IsValid()) application_->DisplayAlerts(false);
}

void LiveServerTest::TearDownTestSuite() {
    // Only a valid instance is told to quit, but the wrapper is released in either case.
    if (application_ && application_->IsValid()) application_->Quit();
    application_.reset();
}

// A fatal failure in SetUp keeps the test body from running against a missing or invalid instance.
void LiveServerTest::SetUp() { ASSERT_TRUE(application_ && application_->IsValid()) << "the server did not start"; }

CVexBook* LiveServerTest::OpenOrFail(const std::wstring& path) {
    CVexBook* book = App().Open(path);
    // EXPECT rather than ASSERT, so the caller still gets the null pointer and decides whether to
    // stop.
    EXPECT_NE(book, nullptr) << "cannot open " << Utf8(path);
    return book;
}

std::vector<std::wstring> Names(const std::vector<CVexSheet*>& sheets) {
    std::vector<std::wstring> names;
    for (CVexSheet* sheet : sheets) names.push_back(NameOf(*sheet));
    return names;
}

std::wstring NameOf(CVexObject& object) {
    std::wstring name;
    // The result of GetName is ignored, so a failed get answers an empty name.
    object.GetName(name);
    return name;
}

Variant GetProperty(CVexObject& object, const char* name) {
    Variant value;
    DispGet(object.GetDispatch(), name, value.Out());
    return value;
}

// A range that cannot be had answers VT_EMPTY, the same as an empty cell.
Variant CellValue(CVexSheet& sheet, const std::wstring& address) {
    CVexRange* cell = sheet.Range(address);
    if (!cell) return Variant();
    return GetProperty(*cell, "Value");
}

std::map<std::wstring, Variant> FilledCells(CVexSheet& sheet) {
    std::map<std::wstring, Variant> cells;
    CVexRange* used = sheet.UsedRange();
    if (!used) return cells;
    Variant values = GetProperty(*used, "Value");
    sheet::RangeRef range;
    Variant address = GetProperty(*used, "Address");
    // A used range whose address is not text or does not parse gives an empty map rather than
    // guessed positions.
    if (address.Type() != VT_BSTR || !sheet::ParseRange(address.AsText(), range)) return cells;

    auto keep = [&](const sheet::CellRef& ref, const Variant& value) {
        if (value.Type() != VT_EMPTY) cells[sheet::FormatCellRef(ref)] = value;
    };
    // A one-cell used range answers a scalar instead of an array, and it is filed under the
    // range's first cell.
    if (values.Type() != (VT_ARRAY | VT_VARIANT)) {
        keep(range.first, values);
        return cells;
    }
    for (int32_t r = range.first.row; r <= range.last.row; ++r) {
        for (int32_t c = range.first.col; c <= range.last.col; ++c) {
            // SAFEARRAY indices are 1-based and relative to the range's origin: with the used
            // range starting at row 2, row 3 reads at index 2.
            LONG index[2] = {r - range.first.row + 1, c - range.first.col + 1};
            Variant element;
            // Elements that cannot be read are skipped, and keep drops the empty ones, so only
            // filled cells appear.
            if (SUCCEEDED(SafeArrayGetElement(values.Raw().parray, index, element.Out()))) keep({r, c}, element);
        }
    }
    return cells;
}

std::wstring UsedAddress(CVexSheet& sheet) {
    CVexRange* used = sheet.UsedRange();
    if (!used) return L"<none>";
    Variant address = GetProperty(*used, "Address");
    if (address.Type() != VT_BSTR) return L"<none>";
    std::wstring text = address.AsText();
    // "$A$1:$B$2" becomes "A1:B2", the form the tests compare against.
    std::erase(text, L'$');
    return text;
}

long OpenWorkbookCount(CVexApplication& application) {
    IDispatch* workbooks = application.GetObjectProperty("Workbooks");
    // Stays -1 when the Workbooks object cannot be had.
    long count = -1;
    if (workbooks) {
        DispGetLong(workbooks, "Count", count);
        // GetObjectProperty hands over a reference, which is released here.
        workbooks->Release();
    }
    return count;
}

std::wstring ServerFolder() {
    const char* path = std::getenv("QUORVEL_SHEETSERVER");
    // An unset or empty variable throws instead of building paths from nothing.
    if (!path || !*path) throw std::runtime_error("QUORVEL_SHEETSERVER is not set (run the test through ctest)");
    std::wstring server = testsupport::WindowsPathFromUnix(path);
    // Cutting at the last backslash leaves the folder, e.g. "C:\build\bin\server.exe" gives
    // "C:\build\bin"; a path without a backslash comes back whole.
    return server.substr(0, server.find_last_of(L'\\'));
}

// L"14.0.6425.999" gives the server folder plus "\program-14.0.6425.999".
std::wstring ProgramStubFolder(const std::wstring& version) { return ServerFolder() + L"\\program-" + version; }

std::string Utf8(const std::wstring& text) {
    // The first call only measures; the explicit length means no terminator is counted, and empty
    // text gives size 0 and an empty string.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string ReadFileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    // Binary mode keeps "\r\n" as written, and trunc replaces any earlier content.
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace livetest
