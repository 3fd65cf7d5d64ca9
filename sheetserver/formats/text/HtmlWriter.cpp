/*
 * Builds a complete HTML page for one worksheet. SheetPage writes the head and style, then the
 * optional link bar, then one table row per grid row from ForEachGridRow. Each cell's class comes
 * from its value kind and its text from render::ExportedCellText. All text from the workbook
 * passes through AppendEscaped, either character by character in CellContent or through
 * EscapeHtml, so markup and control characters never reach the page raw.
 */
#include "formats/text/HtmlWriter.h"

#include "formats/text/SheetGrid.h"
#include "render/CellDisplay.h"

namespace sheet::text {

namespace {

constexpr wchar_t kPageStart[] =
    L"<!DOCTYPE html>\r\n"
    L"<html>\r\n"
    L"<head>\r\n"
    L"<meta charset=\"utf-8\" />\r\n";

constexpr wchar_t kStyle[] =
    L"<style>\r\n"
    L"table { border-collapse: collapse; }\r\n"
    L"td { border: 1px solid #d4d4d4; padding: 1px 4px; white-space: pre-wrap; "
    L"vertical-align: bottom; }\r\n"
    L"td.number { text-align: right; }\r\n"
    L"td.logical, td.error { text-align: center; }\r\n"
    L"</style>\r\n";

// Cells are aligned as the General format aligns them.
const wchar_t* CellClass(const Value& value) {
    // Text, and any other kind not listed, gets no class and so keeps the default left alignment
    // of td.
    switch (value.kind) {
        case Value::Kind::Number: return L" class=\"number\"";
        case Value::Kind::Boolean: return L" class=\"logical\"";
        case Value::Kind::Error: return L" class=\"error\"";
        default: return L"";
    }
}

void AppendEscaped(std::wstring& out, wchar_t c) {
    switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        case L'\'': out += L"&#39;"; break;
        // Tab, LF and CR pass through unchanged. In cell text, CellContent has already turned CR
        // and LF into <br />, so they reach here only through EscapeHtml.
        case L'\t':
        case L'\n':
        case L'\r': out += c; break;
        default: out += (c < 0x20 || c == 0x7F) ? L'\xFFFD' : c; break;
    }
}

// Escaped text with its line breaks (CR LF, LF or CR) as <br />.
std::wstring CellContent(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            // A CR directly followed by LF is one break: "a\r\nb\rc" gives "a<br />b<br />c", not
            // three breaks.
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            out += L"<br />";
        } else {
            AppendEscaped(out, text[i]);
        }
    }
    return out;
}

// Writes nothing when there are no links. Otherwise it writes one paragraph with the links
// separated by " | ", escaping both each label and its target.
void AppendLinks(std::wstring& out, std::span<const PageLink> links) {
    if (links.empty()) return;
    out += L"<p>";
    for (size_t i = 0; i < links.size(); ++i) {
        if (i > 0) out += L" | ";
        out += L"<a href=\"" + EscapeHtml(links[i].href) + L"\">" + EscapeHtml(links[i].text) +
               L"</a>";
    }
    out += L"</p>\r\n";
}

}  // namespace

std::wstring EscapeHtml(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) AppendEscaped(out, c);
    return out;
}

std::wstring SheetPage(const Workbook& book, const Sheet& sheet, std::span<const PageLink> links) {
    std::wstring out = kPageStart;
    out += L"<title>" + EscapeHtml(sheet.name) + L"</title>\r\n";
    out += kStyle;
    out += L"</head>\r\n<body>\r\n";
    AppendLinks(out, links);
    out += L"<table>\r\n";
    // Each row has one entry per column up to the last used one. A null entry is a column without
    // a content cell and is written as an empty td, so that later cells stay in their columns.
    ForEachGridRow(sheet, [&](std::span<const Cell* const> row) {
        out += L"<tr>";
        for (const Cell* cell : row) {
            if (cell == nullptr) {
                out += L"<td></td>";
                continue;
            }
            out += L"<td";
            out += CellClass(cell->value);
            out += L">" + CellContent(render::ExportedCellText(book, *cell)) + L"</td>";
        }
        out += L"</tr>\r\n";
    });
    out += L"</table>\r\n</body>\r\n</html>\r\n";
    return out;
}

}  // namespace sheet::text
