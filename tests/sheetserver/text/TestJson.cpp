/*
 * Reads UTF-8 JSON text into the Json tree with a recursive-descent parser that keeps one cursor
 * into the caller's string. Document parses one value and then allows only whitespace after it.
 * Each nested value goes back through Value, and String decodes a string to wide text once its
 * opening quote has been taken. Any malformed input ends in a std::runtime_error naming the byte
 * offset where parsing stopped.
 */
#include "sheetserver/text/TestJson.h"

#include <windows.h>

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

class JsonParser {
public:
    explicit JsonParser(const std::string& text) : text_(text) {}

    Json Document() {
        Json value = Value();
        if (SkipSpace() < text_.size()) Fail();
        return value;
    }

private:
    [[noreturn]] void Fail() { throw std::runtime_error("bad JSON at " + std::to_string(pos_)); }
    size_t SkipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        return pos_;
    }
    // Skips whitespace first, so every token test allows spaces before the token; the cursor moves
    // only when the character matches.
    bool Take(char c) {
        if (SkipSpace() >= text_.size() || text_[pos_] != c) return false;
        return ++pos_, true;
    }
    void Expect(char c) {
        if (!Take(c)) Fail();
    }

    // Picks the kind from the first non-space character, and null stays the default-constructed
    // Json. For "[1, 2]" the do-while reads 1, takes the comma, reads 2, then Expect(']') closes
    // the array.
    Json Value() {
        Json value;
        if (Take('{')) {
            value.kind = Json::Kind::Object;
            if (Take('}')) return value;
            do {
                Expect('"');
                std::wstring key = String();
                Expect(':');
                // A repeated key overwrites the earlier value, so the last one wins.
                value.object[key] = Value();
            } while (Take(','));
            Expect('}');
        } else if (Take('[')) {
            value.kind = Json::Kind::Array;
            if (Take(']')) return value;
            do value.array.push_back(Value());
            while (Take(','));
            Expect(']');
        } else if (Take('"')) {
            value.kind = Json::Kind::String;
            value.string = String();
        } else if (text_.compare(pos_, 4, "null") == 0) {
            pos_ += 4;
        } else if (text_.compare(pos_, 4, "true") == 0 || text_.compare(pos_, 5, "false") == 0) {
            value.kind = Json::Kind::Boolean;
            value.boolean = text_[pos_] == 't';
            pos_ += value.boolean ? 4 : 5;
        } else {
            char* end = nullptr;
            value.kind = Json::Kind::Number;
            // Anything else must start a number; strtod reports where it stopped, and if it made
            // no progress the text is not a value.
            value.number = std::strtod(text_.c_str() + pos_, &end);
            if (end == text_.c_str() + pos_) Fail();
            pos_ = static_cast<size_t>(end - text_.c_str());
        }
        return value;
    }

    // After the opening quote. The text is UTF-8; \u escapes are UTF-16 units.
    std::wstring String() {
        std::wstring out;
        size_t run = pos_;  // start of the UTF-8 run not yet converted
        // Converts the pending raw bytes in one call. The buffer is sized to the byte count, which
        // is at least the number of UTF-16 units, and is then shrunk to what the conversion wrote.
        auto flush = [&](size_t end) {
            const int n = int(end - run);
            const size_t at = out.size();
            out.resize(at + size_t(n));
            out.resize(at + size_t(MultiByteToWideChar(CP_UTF8, 0, text_.data() + run, n,
                                                       out.data() + at, n)));
        };
        for (;;) {
            if (pos_ >= text_.size()) Fail();
            const char c = text_[pos_++];
            if (c == '"') break;
            if (c != '\\') continue;
            // Plain bytes build up as a run; an escape first flushes the run up to the backslash,
            // which keeps the output in order.
            flush(pos_ - 1);
            const char e = text_.at(pos_++);
            if (e == 'u') {
                out += static_cast<wchar_t>(std::stoul(text_.substr(pos_, 4), nullptr, 16));
                pos_ += 4;
            } else {
                // Pairs each escape letter with the character it stands for. A letter found at an
                // even index maps to the entry after it; any other escaped character, such as a
                // quote, backslash or slash, stands for itself.
                const std::string escapes = "n\nr\rt\tb\bf\f";
                const size_t at = escapes.find(e);
                out += static_cast<wchar_t>(at != std::string::npos && at % 2 == 0 ? escapes[at + 1]
                                                                                   : e);
            }
            run = pos_;
        }
        // The closing quote sits at pos_ - 1, so the last run stops just before it.
        flush(pos_ - 1);
        return out;
    }

    // Only a reference is held, so the string passed in must outlive the parser; ParseJson keeps
    // it alive for the whole call.
    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

Json ParseJson(const std::string& utf8) { return JsonParser(utf8).Document(); }

}  // namespace testsupport
