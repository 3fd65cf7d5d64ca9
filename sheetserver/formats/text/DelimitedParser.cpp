/*
 * Splits delimited text into rows and fields and hands each field to a sink in reading order.
 * DelimitedScanner keeps a single read position over the text. Run alternates ReadField, the
 * delimiter skip and the line-break skip until the text is used up. Unqualified fields are views
 * into the input, while qualified ones are built in a member buffer that the next field
 * overwrites, so a sink must copy any field it keeps.
 */
#include "formats/text/DelimitedParser.h"

#include "formats/text/TextLines.h"
#include "model/Workbook.h"

namespace sheet::text {

namespace {

class DelimitedScanner {
public:
    DelimitedScanner(std::wstring_view text, const DelimitedRules& rules)
        : text_(text), rules_(rules) {}

    bool Run(const FieldSink& sink) {
        // Empty text gives no rows, and a final line break starts no empty row. An empty line
        // gives one row with one empty field.
        for (size_t row = 0; pos_ < text_.size(); ++row) {
            for (size_t column = 0;; ++column) {
                const std::wstring_view field = ReadField();
                if (!sink({row, column, field, ColumnType::General})) return false;
                // A delimiter just before the line's end yields one more, empty, field: "a," gives
                // "a" and "".
                if (!AtDelimiter()) break;
                SkipDelimiters();
            }
            SkipLineBreak();
        }
        return true;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool IsDelimiter(wchar_t c) const { return rules_.delimiters.find(c) != std::wstring::npos; }
    bool AtDelimiter() const { return !AtEnd() && IsDelimiter(text_[pos_]); }
    bool AtFieldEnd() const {
        return AtEnd() || IsDelimiter(text_[pos_]) || text_[pos_] == L'\r' || text_[pos_] == L'\n';
    }

    void SkipDelimiters() {
        ++pos_;
        // With consecutiveDelimiter, ",," between fields counts as one delimiter. A delimiter at
        // the start of a line still yields an empty first field, so ",,a" gives "" and "a".
        if (rules_.consecutiveDelimiter) {
            while (AtDelimiter()) ++pos_;
        }
    }

    void SkipLineBreak() { pos_ = AfterLineBreak(text_, pos_); }

    // An unqualified field is a view of the text itself; a qualified one is
    // assembled, since its doubled qualifiers and line breaks change.
    std::wstring_view ReadField() {
        const size_t start = pos_;
        if (rules_.qualifier == 0 || AtEnd() || text_[pos_] != rules_.qualifier) {
            while (!AtFieldEnd()) ++pos_;
            return text_.substr(start, pos_ - start);
        }
        field_.clear();
        ++pos_;
        ReadQualified();
        while (!AtFieldEnd()) Keep(text_[pos_++]);
        return field_;
    }

    // A field longer than a cell holds is refused whole; one character past
    // that length says so, and keeping the rest would only cost memory.
    void Keep(wchar_t c) {
        // The buffer stops at kMaxCellTextLength + 1 characters, which is enough for the length
        // check to refuse the field.
        if (field_.size() <= kMaxCellTextLength) field_.push_back(c);
    }

    void ReadQualified() {
        const wchar_t qualifier = rules_.qualifier;
        while (!AtEnd()) {
            const wchar_t c = text_[pos_];
            if (c == qualifier) {
                ++pos_;
                // A qualifier followed by another qualifier is one literal qualifier. Any other
                // character, or the end of the text, closes the field.
                if (AtEnd() || text_[pos_] != qualifier) return;
                Keep(qualifier);
                ++pos_;
            } else if (c == L'\r' || c == L'\n') {
                // A CR LF, CR or LF inside the field becomes a single LF.
                SkipLineBreak();
                Keep(L'\n');
            } else {
                Keep(c);
                ++pos_;
            }
        }
    }

    std::wstring_view text_;
    const DelimitedRules& rules_;
    size_t pos_ = 0;
    std::wstring field_;
};

}  // namespace

bool ParseDelimited(std::wstring_view text, const DelimitedRules& rules, const FieldSink& sink) {
    return DelimitedScanner(text, rules).Run(sink);
}

}  // namespace sheet::text
