// No automation call puts more text in a cell than the spreadsheet's limit
// of 32,767 characters: Value (a scalar or an array element), Formula and a
// Replace that would grow a text all fail, naming the cell, and change
// nothing.
#include "sheetserver/com/DispatchError.h"
#include "sheetserver/com/cells/RangeReplace.h"
#include "sheetserver/com/cells/RangeValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

using namespace sheetserver;
using sheet::CellRef;
using sheet::RangeRef;

namespace {

// The most characters a cell may hold, matching the 32767 that refusals must mention.
constexpr size_t kLimit = sheet::kMaxCellTextLength;

// A one-sheet workbook where A1 holds "kept" and A2 holds exactly kLimit characters: kLimit - 1
// 'a' then 'z'. Any growth of A2 passes the limit.
struct Book {
    Book() {
        book.sheets.push_back(std::make_unique<sheet::Sheet>());
        sheet().cells[{1, 1}].value = sheet::Value::Str(L"kept");
        sheet().cells[{2, 1}].value = sheet::Value::Str(std::wstring(kLimit - 1, L'a') + L"z");
    }
    sheet::Sheet& sheet() { return *book.sheets[0]; }
    // Each cell's place, value and formula.
    std::vector<std::tuple<CellRef, sheet::Value, std::wstring>> Cells() {
        std::vector<std::tuple<CellRef, sheet::Value, std::wstring>> cells;
        for (const auto& [ref, cell] : sheet().cells) cells.emplace_back(ref, cell.value, cell.formula);
        return cells;
    }

    // Stores a text of `length` characters in A1 (a single cell) or A1:B2.
    void Put(size_t length, const RangeRef& range, const wchar_t* lead = L"") {
        std::wstring text = lead + std::wstring(length - wcslen(lead), L'x');
        VARIANT value;
        VariantInit(&value);
        V_VT(&value) = VT_BSTR;
        V_BSTR(&value) = SysAllocStringLen(text.data(), UINT(text.size()));
        try {
            WriteRange(book, sheet(), range, value);
        } catch (...) {
            VariantClear(&value);
            throw;
        }
        VariantClear(&value);
    }

    sheet::Workbook book;
};

// CellRef is row then column, so {2,1} used elsewhere is A2.
const RangeRef kA1{{1, 1}, {1, 1}};

// Uses operator[], which would add an empty A1 if none existed; the Book constructor always puts
// one there.
const sheet::Cell& A1(Book& book) { return book.sheet().cells[CellRef{1, 1}]; }
const RangeRef kA1B2{{1, 1}, {2, 2}};

// Passes only when the call throws CallFailure whose description contains both "32767" and the
// cell's name. A call that returns is a failure. Other exception types escape and fail the test.
void ExpectRefused(const std::function<void()>& call, const std::wstring& cell) {
    try {
        call();
        ADD_FAILURE() << "not refused";
    } catch (const CallFailure& failure) {
        EXPECT_NE(failure.Description().find(L"32767"), std::wstring::npos);
        EXPECT_NE(failure.Description().find(cell), std::wstring::npos) << "names the cell";
    }
}

}  // namespace

TEST(CellTextLimit, ValueAndFormulaPutsTakeTheLimitAndRefuseOneMore) {
    Book book;
    // Exactly kLimit characters are accepted.
    book.Put(kLimit, kA1);
    EXPECT_EQ(A1(book).value.text.size(), kLimit);
    // "=" plus kLimit - 1 'x' is stored as a formula of kLimit - 1 characters, without the '='.
    book.Put(kLimit, kA1, L"=");
    EXPECT_EQ(A1(book).formula.size(), kLimit - 1);

    const auto before = book.Cells();
    ExpectRefused([&] { book.Put(kLimit + 1, kA1); }, L"A1");
    ExpectRefused([&] { book.Put(kLimit + 1, kA1B2, L"="); }, L"A1");
    // Even a text of 20 million characters is refused with the message and leaves the cells as
    // they were.
    ExpectRefused([&] { book.Put(20'000'000, kA1B2); }, L"A1");
    EXPECT_EQ(book.Cells(), before) << "a refused put changes nothing";
}

TEST(CellTextLimit, AnArrayWithOneTooLongElementChangesNoCell) {
    Book book;
    const auto before = book.Cells();
    // Two rows by one column, both bounds starting at 1, so elements (1,1) and (2,1) map to A1 and
    // A2.
    SAFEARRAYBOUND bounds[2] = {{2, 1}, {1, 1}};
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
    const std::wstring texts[2] = {L"short", std::wstring(kLimit + 1, L'y')};
    for (LONG row = 1; row <= 2; ++row) {
        VARIANT element;
        V_VT(&element) = VT_BSTR;
        V_BSTR(&element) = SysAllocStringLen(texts[row - 1].data(), UINT(texts[row - 1].size()));
        LONG index[2] = {row, 1};
        // The array keeps its own copy of the element, so clearing the local VARIANT afterwards
        // frees only this copy.
        SafeArrayPutElement(array, index, &element);
        VariantClear(&element);
    }
    VARIANT value;
    V_VT(&value) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(&value) = array;
    // A1's short text is valid, yet it must not be written, because A2's element is refused.
    ExpectRefused([&] { WriteRange(book.book, book.sheet(), {{1, 1}, {2, 1}}, value); }, L"A2");
    VariantClear(&value);
    EXPECT_EQ(book.Cells(), before);
}

TEST(CellTextLimit, AReplaceThatWouldGrowATextPastTheLimitChangesNothing) {
    Book book;
    const RangeRef all{{1, 1}, {10, 10}};
    const auto before = book.Cells();
    // "kept" would change as well, but A2 would pass the limit by one.
    ExpectRefused([&] { ReplaceInRange(book.book, book.sheet(), all, {L"z", L"zz", false, true}); }, L"A2");
    // A2 holds only lowercase 'a' and "kept" has no 'A', so a refusal naming A2 means this call
    // matches 'A' against 'a'.
    ExpectRefused([&] { ReplaceInRange(book.book, book.sheet(), all, {L"A", L"AAAA", false, false}); }, L"A2");
    EXPECT_EQ(book.Cells(), before);

    // Up to the limit itself is fine, and shrinking always is.
    EXPECT_EQ(ReplaceInRange(book.book, book.sheet(), all, {L"z", L"b", false, true}), 1u);
    // After the last call A2 ends "...aab", which occurs once, so removing it leaves kLimit - 3
    // characters.
    EXPECT_EQ(ReplaceInRange(book.book, book.sheet(), all, {L"aab", L"", false, true}), 1u);
    EXPECT_EQ((book.sheet().cells[CellRef{2, 1}].value.text.size()), kLimit - 3);
    // Shrinks A1 from "kept" to "k", which 1 reports.
    EXPECT_EQ(ReplaceInRange(book.book, book.sheet(), all, {L"kept", L"k", true, true}), 1u);
}
