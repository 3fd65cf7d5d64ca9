// Workbooks.OpenText as the product's importer calls it through
// CVexApplication::OpenText: delimited files with the chosen delimiters, and
// fixed-width files with the column layout given either as a rows-by-2
// matrix (MakeIntMatrix) or as a list of (start, type) pairs.
#include "LiveServer.h"

#include "automation/Arguments.h"
#include "automation/Variant.h"
#include "formats/text/GeneralFormat.h"
#include "model/Address.h"
#include "sheetserver/text/TestJson.h"
#include "support/TestPaths.h"

using namespace livetest;
using testsupport::FixturePath;
using testsupport::Json;

namespace {

constexpr long kDoubleQuote = 1;

const Json& TextExpectations() {
    static const Json expected = testsupport::ParseJson(ReadFileBytes(FixturePath(L"text_expected.json")));
    return expected;
}

// The rows the expectations give, each field as the General format types it
// (fixed-width fields lose their trailing padding).
void ExpectRows(CVexBook& book, const std::wstring& file, bool fixedWidth) {
    std::vector<CVexSheet*> sheets;
    ASSERT_TRUE(book.GetWorksheets(sheets, true));
    ASSERT_EQ(sheets.size(), 1u);
    const auto cells = FilledCells(*sheets[0]);
    size_t filled = 0;
    const auto& rows = TextExpectations()[file][L"rows"].array;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].array.size(); ++c) {
            std::wstring field = rows[r].array[c].string;
            if (fixedWidth) field.erase(field.find_last_not_of(L' ') + 1);
            if (field.empty()) continue;
            ++filled;
            const std::wstring address = sheet::FormatCellRef({int32_t(r + 1), int32_t(c + 1)});
            auto found = cells.find(address);
            ASSERT_NE(found, cells.end()) << Utf8(file) << " " << Utf8(address);
            const sheet::Value want = sheet::text::GeneralValueOf(field);
            const VARIANT& got = found->second.Raw();
            if (want.kind == sheet::Value::Kind::Number) {
                ASSERT_EQ(got.vt, VT_R8) << Utf8(address);
                EXPECT_DOUBLE_EQ(got.dblVal, want.number) << Utf8(address);
            } else {
                ASSERT_EQ(got.vt, VT_BSTR) << Utf8(address);
                EXPECT_EQ(Utf8(got.bstrVal), Utf8(field)) << Utf8(address);
            }
        }
    }
    EXPECT_EQ(cells.size(), filled) << Utf8(file);
}

// The layout "3;-2;5;1" as the importer builds it: (start, type) pairs with
// type 9 for a skipped column, then one more for the rest of each line.
const std::vector<int> kFixedLayout = {0, 1, 3, 9, 5, 1, 10, 1, 11, 1};
const std::vector<int> kPrnLayout = {0, 1, 10, 1, 18, 1, 28, 1};

// The same pairs as a list (bounds from 0) of 1-by-2 arrays.
VARIANT PairList(const std::vector<int>& pairs) {
    SAFEARRAYBOUND listBounds{static_cast<ULONG>(pairs.size() / 2), 0};
    SAFEARRAY* list = SafeArrayCreate(VT_VARIANT, 1, &listBounds);
    for (LONG i = 0; i < static_cast<LONG>(pairs.size() / 2); ++i) {
        VARIANT pair;
        MakeIntMatrix(1, 2, std::span<const int>(pairs.data() + 2 * i, 2), pair);
        SafeArrayPutElement(list, &i, &pair);
        VariantClear(&pair);
    }
    VARIANT result;
    VariantInit(&result);
    result.vt = VT_ARRAY | VT_VARIANT;
    result.parray = list;
    return result;
}

class TextImportLiveTest : public LiveServerTest {};

}  // namespace

TEST_F(TextImportLiveTest, DelimitedFilesSplitAtTheChosenDelimiters) {
    struct Case {
        const wchar_t* file;
        bool tab, semicolon, comma, space;
    } cases[] = {
        {L"semicolon.csv", false, true, false, false},
        {L"tab.txt", true, false, false, false},
        {L"quoted.csv", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.file));
        BookPtr book(App().OpenText(FixturePath(c.file), 1, kDoubleQuote, c.tab, c.semicolon, c.comma, c.space));
        ASSERT_NE(book, nullptr) << "the imported workbook is the active one";
        std::wstring name;
        ASSERT_TRUE(book->Name(name));
        EXPECT_EQ(name, c.file);
        ExpectRows(*book, c.file, false);
    }
}

TEST_F(TextImportLiveTest, FixedWidthLayoutsInBothForms) {
    {
        CVariant matrix;
        ASSERT_TRUE(MakeIntMatrix(5, 2, kFixedLayout, matrix));
        BookPtr book(App().OpenText(FixturePath(L"fixed.txt"), matrix));
        ASSERT_NE(book, nullptr);
        ExpectRows(*book, L"fixed.txt", true);
    }
    {
        CVariant pairs(PairList(kPrnLayout));
        BookPtr book(App().OpenText(FixturePath(L"data.prn"), pairs));
        ASSERT_NE(book, nullptr);
        ExpectRows(*book, L"data.prn", true);
    }
}

TEST_F(TextImportLiveTest, ImportsThatCannotBeDoneFailAndLeaveNoWorkbook) {
    const long open = OpenWorkbookCount(App());
    EXPECT_EQ(App().OpenText(FixturePath(L"no such file.txt"), 1, kDoubleQuote, true, false, false, false), nullptr);
    CVariant notALayout(TextToVariant(L"3;-2;5;1"));
    EXPECT_EQ(App().OpenText(FixturePath(L"fixed.txt"), notALayout), nullptr);
    CVariant oddPairs;
    ASSERT_TRUE(MakeIntMatrix(2, 3, std::vector<int>{0, 1, 2, 3, 1, 1}, oddPairs));
    EXPECT_EQ(App().OpenText(FixturePath(L"fixed.txt"), oddPairs), nullptr);
    EXPECT_EQ(OpenWorkbookCount(App()), open);
}
