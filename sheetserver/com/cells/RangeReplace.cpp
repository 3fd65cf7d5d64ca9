#include "RangeReplace.h"

#include "CellEntry.h"
#include "CellsInRange.h"

#include <windows.h>

#include <optional>

namespace sheetserver {

namespace {

// Upper case, one UTF-16 unit for one, so that positions found in the copy
// hold in the original.
std::wstring Folded(std::wstring_view text) {
    std::wstring folded(text);
    if (!folded.empty()) CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    return folded;
}

class Replacer {
public:
    explicit Replacer(const ReplaceOptions& options)
        : options_(options), what_(options.matchCase ? options.what : Folded(options.what)) {}

    // The length `content` would have after replacing; nullopt when it does
    // not match. Nothing is built, so a result too long for a cell costs
    // nothing to find.
    std::optional<size_t> ReplacedLength(std::wstring_view content) const {
        std::optional<size_t> length;
        ForEachMatch(content, [&](size_t, size_t) {
            if (options_.wholeCell) length = options_.replacement.size();
            else length = length.value_or(content.size()) - what_.size() + options_.replacement.size();
        });
        return length;
    }

    // The new content, or nullopt when `content` does not match.
    std::optional<std::wstring> Apply(std::wstring_view content) const {
        std::optional<size_t> length = ReplacedLength(content);
        if (!length) return std::nullopt;
        std::wstring result;
        result.reserve(*length);
        size_t copied = 0;
        ForEachMatch(content, [&](size_t found, size_t matched) {
            result.append(content, copied, found - copied);
            result += options_.replacement;
            copied = found + matched;
        });
        result.append(content, copied);
        return result;
    }

private:
    // Calls `match(position, length)` for each occurrence in turn, or once
    // for the whole content when the whole cell must match.
    template <typename Match>
    void ForEachMatch(std::wstring_view content, Match match) const {
        std::wstring folded;
        const std::wstring_view searched = options_.matchCase ? content : std::wstring_view(folded = Folded(content));
        if (options_.wholeCell) {
            if (searched == what_) match(0, content.size());
            return;
        }
        for (size_t found = searched.find(what_); found != std::wstring_view::npos;
             found = searched.find(what_, found + what_.size()))
            match(found, what_.size());
    }

    const ReplaceOptions& options_;
    std::wstring what_;
};

// The cell's content as Replace sees it: a text cell's own text, anything
// else its typed form in `scratch`.
std::wstring_view ContentOf(const sheet::Cell& cell, std::wstring& scratch) {
    if (cell.formula.empty() && cell.value.kind == sheet::Value::Kind::Text) return cell.value.text;
    scratch = EntryTextOf(cell);
    return scratch;
}

}  // namespace

size_t ReplaceInRange(sheet::Workbook& book, sheet::Sheet& sheet, const sheet::RangeRef& range,
                      const ReplaceOptions& options) {
    if (options.what.empty()) return 0;
    const Replacer replacer(options);
    std::wstring scratch;
    // A result longer than a cell holds refuses the whole call before any
    // cell changes.
    ForEachCellIn(sheet.cells, range, [&](sheet::CellRef ref, sheet::Cell& cell) {
        if (!cell.HasContent()) return;
        std::optional<size_t> length = replacer.ReplacedLength(ContentOf(cell, scratch));
        if (length && *length > sheet::kMaxCellTextLength) throw CellTextTooLong(ref);
    });
    size_t changed = 0;
    ForEachCellIn(sheet.cells, range, [&](sheet::CellRef, sheet::Cell& cell) {
        if (!cell.HasContent()) return;
        const std::wstring_view content = ContentOf(cell, scratch);
        std::optional<std::wstring> replaced = replacer.Apply(content);
        if (!replaced || *replaced == content) return;

        const bool wasFormula = !cell.formula.empty();
        const sheet::CellFormat& format = cell.format < book.formats.size() ? book.formats[cell.format]
                                                                            : book.formats.front();
        // Typed, a leading "=" or apostrophe would change what a constant is;
        // a replacement keeps them as text.
        if (!wasFormula && !replaced->empty() && (replaced->front() == L'=' || replaced->front() == L'\'')) {
            cell.formula.clear();
            cell.value = sheet::Value::Str(std::move(*replaced));
        } else {
            EnterText(cell, *replaced, format);
        }
        ++changed;
    });
    if (changed) sheet.modified = true;
    return changed;
}

}  // namespace sheetserver
