/*
 * Matches cell values against conditions in the form used by COUNTIF-style functions and exact
 * lookups. A Criterion is built once from the condition: text may start with a relation such as
 * "<=", and the rest is read with the General format into a number, flag, error or text. Matches
 * then compares each cell using CompareValues, LookupEquals or WildcardMatch. Letter case is
 * ignored throughout through towupper.
 */
#include "Criteria.h"

#include "Operand.h"
#include "../cells/CellEntry.h"
#include "formats/text/GeneralFormat.h"

#include <cwctype>

namespace sheetserver::calc {

namespace {

// Folds both sides to upper case so that matching ignores letter case.
wchar_t Fold(wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); }

bool HasWildcard(std::wstring_view text) { return text.find_first_of(L"*?~") != std::wstring_view::npos; }

}  // namespace

// Example: pattern "a*c" against "abbc". "a" matches; "*" records starP=2 and starT=1; "c" fails
// against "b" twice, and each time the star takes one more character; then "c" matches the final
// "c".
bool WildcardMatch(std::wstring_view pattern, std::wstring_view text) {
    // Greedy matching with one point to return to at the last "*".
    size_t p = 0, t = 0, starP = std::wstring_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starP = ++p;
            starT = t;
            continue;
        }
        if (p < pattern.size()) {
            // "~" escapes only "*", "?" and "~"; a tilde before any other character, or at the end
            // of the pattern, must match a literal "~".
            const bool escaped = pattern[p] == L'~' && p + 1 < pattern.size() &&
                                 (pattern[p + 1] == L'*' || pattern[p + 1] == L'?' || pattern[p + 1] == L'~');
            const wchar_t wanted = escaped ? pattern[p + 1] : pattern[p];
            if ((!escaped && wanted == L'?') || Fold(wanted) == Fold(text[t])) {
                p += escaped ? 2 : 1;
                ++t;
                continue;
            }
        }
        // A mismatch with no earlier star means the text cannot match.
        if (starP == std::wstring_view::npos) return false;
        p = starP;
        // Backtracks: the last star absorbs one more character of the text, and the pattern
        // resumes just after that star.
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    // Any stars left at the end of the pattern match the empty rest of the text.
    return p == pattern.size();
}

bool LookupEquals(const sheet::Value& wanted, const sheet::Value& cell) {
    // Values of different kinds never match, so the number 5 does not equal the text "5".
    if (wanted.kind != cell.kind) return false;
    if (wanted.kind == sheet::Value::Kind::Text)
        return HasWildcard(wanted.text) ? WildcardMatch(wanted.text, cell.text) : CompareValues(wanted, cell) == 0;
    return CompareValues(wanted, cell) == 0;
}

Criterion::Criterion(const sheet::Value& condition) {
    if (condition.kind != sheet::Value::Kind::Text) {
        // A non-text condition keeps relation Equal; an empty condition becomes empty text, which
        // Matches treats as matching blank cells.
        operand_ = condition.IsEmpty() ? sheet::Value::Str(L"") : condition;
        return;
    }
    std::wstring_view text = condition.text;
    // Two-character prefixes come before their one-character starts, so "<=5" is read as LessEqual
    // 5 and not as Less "=5".
    constexpr std::pair<std::wstring_view, Relation> kPrefixes[] = {
        {L"<>", Relation::NotEqual}, {L"<=", Relation::LessEqual}, {L">=", Relation::GreaterEqual},
        {L"<", Relation::Less},      {L">", Relation::Greater},    {L"=", Relation::Equal}};
    for (const auto& [prefix, relation] : kPrefixes) {
        if (text.starts_with(prefix)) {
            relation_ = relation;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    // The rest is a number, a flag, an error, or text.
    operand_ = text.empty() ? sheet::Value::Str(L"") : sheet::text::GeneralValueOf(text);
    // Text that spells an error, such as "#N/A", becomes that error value.
    if (operand_.kind == sheet::Value::Kind::Text) ParseErrorLiteral(text, operand_);
}

bool Criterion::Matches(const sheet::Value& cell) const {
    // "=" with empty text matches both blank cells and empty text, and "<>" with empty text
    // matches every other cell.
    const bool emptyText = operand_.kind == sheet::Value::Kind::Text && operand_.text.empty();
    if (relation_ == Relation::Equal || relation_ == Relation::NotEqual) {
        bool equal;
        if (emptyText) equal = cell.IsEmpty() || (cell.kind == sheet::Value::Kind::Text && cell.text.empty());
        else equal = LookupEquals(operand_, cell);
        return (relation_ == Relation::Equal) == equal;
    }
    // Order comparisons only between values of one kind.
    if (cell.kind != operand_.kind) return false;
    const int order = CompareValues(cell, operand_);
    switch (relation_) {
        case Relation::Less: return order < 0;
        case Relation::LessEqual: return order <= 0;
        case Relation::Greater: return order > 0;
        // Only GreaterEqual remains for the default case.
        default: return order >= 0;
    }
}

}  // namespace sheetserver::calc
