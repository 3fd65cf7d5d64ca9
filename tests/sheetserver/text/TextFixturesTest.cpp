// The text files written by other programs read as their expectation file
// (text_expected.json beside them) says: field by field through the parsers,
// and cell by cell through the import into a workbook.
#include <gtest/gtest.h>
#include <windows.h>

#include "formats/text/DelimitedParser.h"
#include "formats/text/FixedWidthParser.h"
#include "formats/text/GeneralFormat.h"
#include "formats/text/TextEncoding.h"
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

const Json& Expectations() {
    static const Json expectations =
        testsupport::ParseJson(ReadBytes(FixturePath(L"text_expected.json")));
    return expectations;
}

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
    const wchar_t delimiter = entry[L"delimiter"].string.at(0);
    options.tab = delimiter == L'\t';
    options.semicolon = delimiter == L';';
    options.comma = delimiter == L',';
    options.space = delimiter == L' ';
    const Json& quote = entry[L"quotechar"];
    options.qualifier = quote.kind != Json::Kind::String ? TextQualifier::None
                        : quote.string == L"'"           ? TextQualifier::SingleQuote
                                                         : TextQualifier::DoubleQuote;
    return options;
}

std::wstring Trimmed(std::wstring text) {
    text.erase(0, text.find_first_not_of(L' '));
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
}

// Trailing empty fields make no cells; a layout's last column, for the rest
// of the line, is often empty.
void DropTrailingEmptyFields(Rows& rows) {
    for (auto& row : rows)
        while (!row.empty() && row.back().empty()) row.pop_back();
}

Rows ExpectedRows(const Json& entry) {
    Rows rows;
    for (const Json& row : entry[L"rows"].array) {
        rows.emplace_back();
        for (const Json& field : row.array) rows.back().push_back(field.string);
    }
    return rows;
}

Rows ParsedRows(const std::wstring& name, const TextImportOptions& options) {
    DecodedText decoded;
    std::wstring error;
    EXPECT_TRUE(DecodeText(ReadBytes(FixturePath(name)), GetACP(), decoded, error)) << error;
    Rows rows;
    auto collect = [&](const ParsedField& field) {
        if (field.row >= rows.size()) rows.resize(field.row + 1);
        rows[field.row].emplace_back(field.text);
        return true;
    };
    if (options.layout == TextLayout::FixedWidth) {
        ParseFixedWidth(decoded.text, options.columns, collect);
    } else {
        DelimitedRules rules;
        rules.delimiters = options.tab         ? L"\t"
                           : options.semicolon ? L";"
                           : options.comma     ? L","
                                               : L" ";
        rules.qualifier = options.qualifier == TextQualifier::None          ? 0
                          : options.qualifier == TextQualifier::SingleQuote ? L'\''
                                                                            : L'"';
        ParseDelimited(decoded.text, rules, collect);
    }
    return rows;
}

}  // namespace

TEST(TextFixtures, ParsersGiveTheExpectedFields) {
    for (const auto& [name, entry] : Expectations().object) {
        SCOPED_TRACE(testing::Message() << "fixture " << Utf8(name));
        Rows parsed = ParsedRows(name, OptionsFor(entry));
        Rows expected = ExpectedRows(entry);
        // Fixed-width expectations without a trimmed variant are given trimmed.
        if (IsFixedWidth(entry) && !entry.Has(L"rows_trimmed")) {
            for (auto& row : parsed)
                for (auto& field : row) field = Trimmed(field);
        }
        DropTrailingEmptyFields(parsed);
        DropTrailingEmptyFields(expected);
        EXPECT_EQ(parsed, expected);
    }
}

TEST(TextFixtures, ImportPutsEveryFieldInItsCell) {
    for (const auto& [name, entry] : Expectations().object) {
        SCOPED_TRACE(testing::Message() << "fixture " << Utf8(name));
        Workbook book;
        std::wstring error;
        ASSERT_TRUE(OpenText(FixturePath(name), OptionsFor(entry), book, error)) << Utf8(error);
        ASSERT_EQ(book.sheets.size(), 1u);
        const Sheet& sheet = *book.sheets[0];
        EXPECT_EQ(sheet.name, name.substr(0, name.rfind(L'.')));

        size_t expectedCells = 0;
        const Rows expected = ExpectedRows(entry);
        for (size_t r = 0; r < expected.size(); ++r) {
            for (size_t c = 0; c < expected[r].size(); ++c) {
                std::wstring field = expected[r][c];
                // Fixed-width fields lose their trailing padding.
                if (IsFixedWidth(entry)) field.erase(field.find_last_not_of(L' ') + 1);
                const Value want = field.empty() ? Value{} : GeneralValueOf(field);
                expectedCells += field.empty() ? 0 : 1;
                EXPECT_EQ(ValueAt(sheet, int32_t(r + 1), int32_t(c + 1)), want)
                    << "row " << r + 1 << " column " << c + 1;
            }
        }
        EXPECT_EQ(sheet.cells.size(), expectedCells);
    }
}

TEST(TextFixtures, PlainOpenSplitsCsvAtCommasAndTextAtTabs) {
    for (const std::wstring name : {L"comma.csv", L"tab.txt"}) {
        SCOPED_TRACE(Utf8(name));
        Workbook book;
        std::wstring error;
        ASSERT_TRUE(OpenTextFile(FixturePath(name), book, error)) << Utf8(error);
        const Rows expected = ExpectedRows(Expectations()[name]);
        const Sheet& sheet = *book.sheets[0];
        for (size_t c = 0; c < expected[0].size(); ++c)
            EXPECT_EQ(ValueAt(sheet, 1, int32_t(c + 1)), GeneralValueOf(expected[0][c]));
        EXPECT_EQ(sheet.UsedRange()->last.row, int32_t(expected.size()));
    }
}
