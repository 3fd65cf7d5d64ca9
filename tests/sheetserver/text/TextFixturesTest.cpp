// The text files written by other programs import as their expectation file
// (text_expected.json beside them) says, cell by cell.
#include <gtest/gtest.h>

#include "formats/text/GeneralFormat.h"
#include "formats/text/TextImport.h"
#include "sheetserver/text/TestJson.h"
#include "sheetserver/text/TextTestFiles.h"
#include "support/TestPaths.h"

using namespace sheet;
using namespace sheet::text;
using namespace texttest;
using testsupport::FixturePath;
using testsupport::Json;

namespace {

// Parses text_expected.json once, on first use, and keeps it for the rest of the run. Each key is
// a fixture file name, and each value holds that file's import settings and expected rows.
const Json& Expectations() {
    static const Json expectations =
        testsupport::ParseJson(ReadBytes(FixturePath(L"text_expected.json")));
    return expectations;
}

// An entry with a layout key is fixed-width; any other entry must give a delimiter.
bool IsFixedWidth(const Json& entry) { return entry.Has(L"layout"); }

// Columns for a layout text such as "3;-2;5;1", as the importer tool builds
// them: a column per width, starting where the previous one ended, skipped
// for a negative width, then one more for the rest of the line.
std::vector<FixedWidthColumn> ColumnsForLayout(const std::wstring& layout) {
    std::vector<FixedWidthColumn> columns;
    int32_t start = 0;
    size_t pos = 0;
    while (pos < layout.size()) {
        const size_t end = std::min(layout.find(L';', pos), layout.size());
        // For "3;-2;5;1" the columns start at 0, 3 (skipped), 5 and 10, and the last one starts at
        // 11 for the rest of the line.
        const int32_t width = std::stoi(layout.substr(pos, end - pos));
        columns.push_back({start, width < 0 ? ColumnType::Skip : ColumnType::General});
        start += std::abs(width);
        pos = end + 1;
    }
    columns.push_back({start, ColumnType::General});
    return columns;
}

TextImportOptions OptionsFor(const Json& entry) {
    TextImportOptions options;
    if (IsFixedWidth(entry)) {
        options.layout = TextLayout::FixedWidth;
        options.columns = ColumnsForLayout(entry[L"layout"].string);
        return options;
    }
    // Only the first character of the delimiter text counts. Exactly one separator flag is set for
    // tab, semicolon, comma or space, and none for any other character.
    const wchar_t delimiter = entry[L"delimiter"].string.at(0);
    options.tab = delimiter == L'\t';
    options.semicolon = delimiter == L';';
    options.comma = delimiter == L',';
    options.space = delimiter == L' ';
    const Json& quote = entry[L"quotechar"];
    // A quotechar that is not a string, such as null, turns qualifying off. A single quote chooses
    // single quotes, and any other string chooses double quotes.
    options.qualifier = quote.kind != Json::Kind::String ? TextQualifier::None
                        : quote.string == L"'"           ? TextQualifier::SingleQuote
                                                         : TextQualifier::DoubleQuote;
    return options;
}

// Every field is taken from its string member, so a non-string JSON field gives empty text.
Rows ExpectedRows(const Json& entry) {
    Rows rows;
    for (const Json& row : entry[L"rows"].array) {
        rows.emplace_back();
        for (const Json& field : row.array) rows.back().push_back(field.string);
    }
    return rows;
}

}  // namespace

TEST(TextFixtures, ImportPutsEveryFieldInItsCell) {
    for (const auto& [name, entry] : Expectations().object) {
        SCOPED_TRACE(testing::Message() << "fixture " << Utf8(name));
        Workbook book;
        std::wstring error;
        ASSERT_TRUE(OpenText(FixturePath(name), OptionsFor(entry), book, error)) << Utf8(error);
        ASSERT_EQ(book.sheets.size(), 1u);
        const Sheet& sheet = *book.sheets[0];
        // The sheet is named after the file without its last extension, so "data.v2.csv" gives
        // "data.v2".
        EXPECT_EQ(sheet.name, name.substr(0, name.rfind(L'.')));

        size_t expectedCells = 0;
        const Rows expected = ExpectedRows(entry);
        for (size_t r = 0; r < expected.size(); ++r) {
            for (size_t c = 0; c < expected[r].size(); ++c) {
                std::wstring field = expected[r][c];
                // Fixed-width fields lose their trailing padding.
                if (IsFixedWidth(entry)) field.erase(field.find_last_not_of(L' ') + 1);
                // Each expected field is typed the same way General import types it, and an empty
                // field must leave no cell.
                const Value want = field.empty() ? Value{} : GeneralValueOf(field);
                expectedCells += field.empty() ? 0 : 1;
                EXPECT_EQ(ValueAt(sheet, int32_t(r + 1), int32_t(c + 1)), want)
                    << "row " << r + 1 << " column " << c + 1;
            }
        }
        // Comparing the cell count shows that no cell appears outside the expected rows.
        EXPECT_EQ(sheet.cells.size(), expectedCells);
    }
}
