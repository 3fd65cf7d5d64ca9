/*
 * Encodes bytes as quoted-printable one line at a time. EncodeQuotedPrintable splits the input at
 * CR LF, writes each pair back as a hard line break, and hands each line to EncodeLine, which
 * picks a literal or =XX token per byte and inserts soft breaks.
 */
#include "formats/text/QuotedPrintable.h"

namespace sheet::text {

namespace {

constexpr size_t kMaxLineLength = 76;

bool IsLiteral(unsigned char c) {
    return (c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t';
}

std::string Escaped(unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {'=', kHex[c >> 4], kHex[c & 0x0F]};
}

void EncodeLine(std::string_view line, std::string& out) {
    size_t column = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        const bool blankAtEnd = (c == ' ' || c == '\t') && i + 1 == line.size();
        const std::string token =
            IsLiteral(c) && !blankAtEnd ? std::string(1, line[i]) : Escaped(c);
        // Leave room for the "=" of a soft line break.
        if (column + token.size() > kMaxLineLength - 1) {
            // Tokens are never split. At column 73 a three-character "=XX" gives 76 > 75, so a
            // soft break comes first and that line ends at 73 characters plus "=".
            out += "=\r\n";
            column = 0;
        }
        out += token;
        column += token.size();
    }
}

}  // namespace

std::string EncodeQuotedPrintable(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    size_t start = 0;
    // The <= lets input that ends in CR LF finish cleanly: start then equals the size, and the
    // empty last line adds nothing.
    while (start <= bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string_view::npos) {
            EncodeLine(bytes.substr(start), out);
            break;
        }
        EncodeLine(bytes.substr(start, end - start), out);
        out += "\r\n";
        start = end + 2;
    }
    return out;
}

}  // namespace sheet::text
