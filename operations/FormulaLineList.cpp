/*
 * Parses a column or row list into 1-based indices, using one character-by-character scanner for
 * both kinds. NameRules gives, for each kind, the longest name, which characters may form a name
 * and how a whole name becomes an index. Item collects one item's first and last name until a ","
 * closes it, then appends what it names. Results are gathered in a local vector and are added to
 * the caller's vector only when the whole text parses.
 */
#include "operations/FormulaLineList.h"

#include "util/Text.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kLastListedColumn = 512;  // SR

enum class ListKind { Columns, Rows };

struct NameRules {
    std::size_t maxLength;
    bool (*isNameChar)(wchar_t);
    // The index a whole name stands for; nullopt when it names nothing.
    std::optional<int> (*indexOf)(const std::wstring&);
};

bool IsLetter(wchar_t c) { return c >= L'A' && c <= L'Z'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::optional<int> ColumnIndex(const std::wstring& name) {
    int index = 0;
    // Base 26 with A = 1: "SR" gives 19 * 26 + 18 = 512, while "ZZ" gives 702 and names nothing.
    for (wchar_t c : name) index = index * 26 + (c - L'A' + 1);
    if (index > kLastListedColumn) return std::nullopt;
    return index;
}

std::optional<int> RowIndex(const std::wstring& name) {
    int index = 0;
    for (wchar_t c : name) index = index * 10 + (c - L'0');
    return index;
}

const NameRules& RulesFor(ListKind kind) {
    static const NameRules columns{2, IsLetter, ColumnIndex};
    static const NameRules rows{4, IsDigit, RowIndex};
    return kind == ListKind::Columns ? columns : rows;
}

void Normalise(std::wstring& text) {
    text += L',';
    TrimChars(text);
    ToUpperInPlace(text);
}

// One item: its first name, and its last name once a "-" has been read.
struct Item {
    std::wstring first;
    std::optional<std::wstring> last;

    std::wstring& Current() { return last ? *last : first; }

    void AppendTo(std::vector<int>& indices, const NameRules& rules) const {
        if (first.empty()) return;
        const std::optional<int> start = rules.indexOf(first);
        if (!start) return;
        if (!last) {
            indices.push_back(*start);
            return;
        }
        // An empty last name, as in "B-", gives an end of 0, so the range names nothing unless its
        // start is also 0.
        const std::optional<int> end = last->empty() ? std::optional<int>(0) : rules.indexOf(*last);
        if (!end) {
            indices.push_back(*start);
            return;
        }
        for (int index = *start; index <= *end; ++index) indices.push_back(index);
    }
};

bool ParseList(std::wstring& text, std::vector<int>& indices, ListKind kind) {
    const NameRules& rules = RulesFor(kind);
    Normalise(text);
    std::vector<int> parsed;
    Item item;
    // Characters past kLineListCapacity, including the appended ",", are never read.
    const std::size_t length = std::min(text.size(), kLineListCapacity);
    for (std::size_t i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        if (c == L' ' || c == L'\t') continue;
        if (c == L',') {
            // For example, "b-d,a" becomes "B-D,A,": the first "," appends 2, 3 and 4, and the
            // second appends 1.
            item.AppendTo(parsed, rules);
            item = Item{};
        } else if (c == L'-') {
            // A second "-" in one item has no meaning.
            if (item.last) return false;
            item.last.emplace();
        } else if (rules.isNameChar(c)) {
            std::wstring& name = item.Current();
            // A third column letter or a fifth row digit makes the whole list invalid.
            if (name.size() == rules.maxLength) return false;
            name += c;
        } else {
            return false;
        }
    }
    // Only "," ends an item: one cut off at the capacity names nothing.
    indices.insert(indices.end(), parsed.begin(), parsed.end());
    return true;
}

}  // namespace

bool ParseColumnList(std::wstring& text, std::vector<int>& indices) {
    return ParseList(text, indices, ListKind::Columns);
}

bool ParseRowList(std::wstring& text, std::vector<int>& indices) { return ParseList(text, indices, ListKind::Rows); }
