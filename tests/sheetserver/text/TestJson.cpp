#include "sheetserver/text/TestJson.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

class JsonParser {
public:
    explicit JsonParser(const std::string& text) : text_(text) {}

    Json ParseDocument() {
        Json value = ParseValue();
        SkipSpace();
        if (pos_ != text_.size()) Fail("trailing characters");
        return value;
    }

private:
    [[noreturn]] void Fail(const char* what) {
        throw std::runtime_error(std::string("JSON: ") + what + " at " + std::to_string(pos_));
    }
    void SkipSpace() {
        while (pos_ < text_.size() && std::strchr(" \t\r\n", text_[pos_]) != nullptr) ++pos_;
    }
    char Next() {
        if (pos_ >= text_.size()) Fail("unexpected end");
        return text_[pos_++];
    }
    void Expect(const char* word) {
        for (const char* c = word; *c; ++c)
            if (Next() != *c) Fail("unexpected word");
    }

    Json ParseValue() {
        SkipSpace();
        Json value;
        const char c = pos_ < text_.size() ? text_[pos_] : '\0';
        if (c == '{') {
            value.kind = Json::Kind::Object;
            ++pos_;
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == '}') return ++pos_, value;
            do {
                SkipSpace();
                if (Next() != '"') Fail("key expected");
                std::wstring key = ParseString();
                SkipSpace();
                if (Next() != ':') Fail("colon expected");
                value.object[key] = ParseValue();
                SkipSpace();
            } while (Next() == ',');
            if (text_[pos_ - 1] != '}') Fail("object not closed");
        } else if (c == '[') {
            value.kind = Json::Kind::Array;
            ++pos_;
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, value;
            do {
                value.array.push_back(ParseValue());
                SkipSpace();
            } while (Next() == ',');
            if (text_[pos_ - 1] != ']') Fail("array not closed");
        } else if (c == '"') {
            ++pos_;
            value.kind = Json::Kind::String;
            value.string = ParseString();
        } else if (c == 't' || c == 'f') {
            value.kind = Json::Kind::Boolean;
            value.boolean = c == 't';
            Expect(value.boolean ? "true" : "false");
        } else if (c == 'n') {
            Expect("null");
        } else {
            char* end = nullptr;
            value.kind = Json::Kind::Number;
            value.number = std::strtod(text_.c_str() + pos_, &end);
            if (end == text_.c_str() + pos_) Fail("value expected");
            pos_ = static_cast<size_t>(end - text_.c_str());
        }
        return value;
    }

    // After the opening quote; escapes give UTF-16 units, the rest is UTF-8.
    std::wstring ParseString() {
        std::wstring out;
        std::string run;
        auto flush = [&] {
            if (run.empty()) return;
            const int n = MultiByteToWideChar(CP_UTF8, 0, run.data(), int(run.size()), nullptr, 0);
            std::wstring wide(size_t(n), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, run.data(), int(run.size()), wide.data(), n);
            out += wide;
            run.clear();
        };
        for (;;) {
            const char c = Next();
            if (c == '"') break;
            if (c != '\\') {
                run += c;
                continue;
            }
            flush();
            const char e = Next();
            switch (e) {
                case 'n': out += L'\n'; break;
                case 'r': out += L'\r'; break;
                case 't': out += L'\t'; break;
                case 'b': out += L'\b'; break;
                case 'f': out += L'\f'; break;
                case 'u': {
                    if (pos_ + 4 > text_.size()) Fail("short \\u escape");
                    out += static_cast<wchar_t>(std::stoul(text_.substr(pos_, 4), nullptr, 16));
                    pos_ += 4;
                    break;
                }
                default: out += static_cast<wchar_t>(e); break;
            }
        }
        flush();
        return out;
    }

    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

Json ParseJson(const std::string& utf8) { return JsonParser(utf8).ParseDocument(); }

}  // namespace testsupport
