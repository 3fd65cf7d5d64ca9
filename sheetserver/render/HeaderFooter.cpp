/*
 * Turns header and footer codes into runs of text and font for the left, centre and right sections
 * of one line, and formats the current date and time that &D and &T insert. ExpandHeaderText reads
 * one text character by character while keeping a current section and font. AddText appends to
 * that section and merges into the last run when the font is unchanged. Callers expand all three
 * parts of a header into the same HeaderLine.
 */
#include "HeaderFooter.h"

#include <windows.h>

#include <cwctype>

namespace sheet::render {

namespace {

void AddText(HeaderLine& line, HeaderSection section, const FontRequest& font, const std::wstring& text) {
    auto& runs = line.sections[static_cast<int>(section)];
    // Merging keeps the run count low: "a" then "b" in the same font become the single run "ab".
    if (!runs.empty() && runs.back().font == font) runs.back().text += text;
    else runs.push_back({text, font});
}

// &"name,style": a font name and a style such as "Bold Italic"; "-" keeps
// the name.
void ApplyFontCode(const std::wstring& code, FontRequest& font) {
    // Without a comma the whole code is the name and the style is left as it was. With a comma,
    // the style words set bold and italic outright rather than toggling them.
    const size_t comma = code.find(L',');
    const std::wstring name = code.substr(0, comma);
    if (!name.empty() && name != L"-") font.name = name;
    if (comma == std::wstring::npos) return;
    std::wstring style = code.substr(comma + 1);
    for (wchar_t& c : style) c = static_cast<wchar_t>(std::towlower(c));
    font.bold = style.find(L"bold") != std::wstring::npos;
    font.italic = style.find(L"italic") != std::wstring::npos || style.find(L"oblique") != std::wstring::npos;
}

}  // namespace

void ExpandHeaderText(const std::wstring& text, HeaderSection section, const HeaderContext& context,
                      const FontRequest& baseFont, HeaderLine& line) {
    FontRequest font = baseFont;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // A lone '&' as the last character is kept as literal text.
        if (c != L'&' || i + 1 >= text.size()) {
            AddText(line, section, font, std::wstring(1, c));
            continue;
        }
        // The code letter is matched case-insensitively, so "&p" also gives the page number.
        const wchar_t code = static_cast<wchar_t>(std::towupper(text[++i]));
        switch (code) {
        case L'&': AddText(line, section, font, L"&"); break;
        case L'P': AddText(line, section, font, std::to_wstring(context.page)); break;
        case L'N': AddText(line, section, font, std::to_wstring(context.pages)); break;
        case L'D': AddText(line, section, font, context.date); break;
        case L'T': AddText(line, section, font, context.time); break;
        case L'F': AddText(line, section, font, context.fileName); break;
        case L'A': AddText(line, section, font, context.sheetName); break;
        // A section switch also drops any font changes made in the previous section.
        case L'L': section = HeaderSection::Left, font = baseFont; break;
        case L'C': section = HeaderSection::Center, font = baseFont; break;
        case L'R': section = HeaderSection::Right, font = baseFont; break;
        case L'B': font.bold = !font.bold; break;
        case L'I': font.italic = !font.italic; break;
        case L'U': case L'E': case L'S': case L'X': case L'Y': break;  // lines and offsets are not drawn
        case L'"': {
            // If the closing quote is missing, the rest of the text becomes the font code and the
            // expansion ends.
            const size_t end = text.find(L'"', i + 1);
            ApplyFontCode(text.substr(i + 1, end == std::wstring::npos ? std::wstring::npos : end - i - 1), font);
            // i is left on the closing quote so that the loop's increment steps past it.
            i = end == std::wstring::npos ? text.size() : end;
            break;
        }
        default:
            if (std::iswdigit(code)) {
                size_t end = i;
                while (end < text.size() && std::iswdigit(text[end])) ++end;
                // All the digits are consumed but only the first three are read: "&14" gives 14
                // points, "&12345" gives 123, and "&500" falls outside 1..409 and leaves the size
                // unchanged.
                const int size = std::stoi(text.substr(i, std::min<size_t>(end - i, 3)));
                if (size > 0 && size <= 409) font.size = size;
                i = end - 1;
            } else {
                // An unknown code keeps both the ampersand and the character as typed, in its
                // original case.
                AddText(line, section, font, std::wstring(L"&") + text[i]);
            }
        }
    }
}

void CurrentDateAndTime(std::wstring& date, std::wstring& time) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    date = std::to_wstring(now.wMonth) + L"/" + std::to_wstring(now.wDay) + L"/" + std::to_wstring(now.wYear);
    // A 12-hour clock: hour 0 shows as 12 AM and hour 13 as 1 PM. Minutes get a leading zero, so
    // 13:05 gives "1:05 PM".
    const int hour = now.wHour % 12 == 0 ? 12 : now.wHour % 12;
    time = std::to_wstring(hour) + L":" + (now.wMinute < 10 ? L"0" : L"") + std::to_wstring(now.wMinute) +
           (now.wHour < 12 ? L" AM" : L" PM");
}

}  // namespace sheet::render
