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

    // The new content, or nullopt when `content` does not match.
    std::optional<std::wstring> Apply(const std::wstring& content) const {
        const std::wstring searched = options_.matchCase ? content : Folded(content);
        if (options_.wholeCell) {
            if (searched != what_) return std::nullopt;
            return options_.replacement;
        }
        size_t found = searched.find(what_);
        if (found == std::wstring::npos) return std::nullopt;
        std::wstring result;
        size_t copied = 0;
        for (; found != std::wstring::npos; found = searched.find(what_, copied)) {
            result.append(content, copied, found - copied);
            result += options_.replacement;
            copied = found + what_.size();
        }
        result.append(content, copied);
        return result;
    }

private:
    const ReplaceOptions& options_;
    std::wstring what_;
};

}  // namespace

size_t ReplaceInRange(sheet::Workbook& book, sheet::Sheet& sheet, const sheet::RangeRef& range,
                      const ReplaceOptions& options) {
    if (options.what.empty()) return 0;
    const Replacer replacer(options);
    size_t changed = 0;
    ForEachCellIn(sheet.cells, range, [&](sheet::CellRef, sheet::Cell& cell) {
        if (!cell.HasContent()) return;
        const std::wstring content = EntryTextOf(cell);
        std::optional<std::wstring> replaced = replacer.Apply(content);
        if (!replaced || *replaced == content) return;

        const bool wasFormula = !cell.formula.empty();
        const sheet::CellFormat& format = cell.format < book.formats.size() ? book.formats[cell.format]
                                                                            : book.formats.front();
        // Typed, a leading "=" or apostrophe would change what a constant is;
        // a replacement keeps them as text.
        if (!wasFormula && !replaced->empty() && (replaced->front() == L'=' || replaced->front() == L'\'')) {
            cell.formula.clear();
            cell.value = sheet::Value::Str(*replaced);
        } else {
            EnterText(cell, *replaced, format);
        }
        ++changed;
    });
    if (changed) sheet.modified = true;
    return changed;
}

}  // namespace sheetserver
