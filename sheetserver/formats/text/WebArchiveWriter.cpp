/*
 * Saves a workbook's worksheets, skipping other sheet kinds, as one MIME message: a header naming
 * the boundary, then one part per worksheet holding its page from SheetPage, encoded as UTF-8 and
 * then quoted-printable. The page links are built once, before the parts, and passed to every
 * page. Each part's Content-Location ends in the same file name that its link carries, since both
 * come from PageName.
 */
#include "formats/text/WebArchiveWriter.h"

#include <cstdio>
#include <vector>

#include "formats/text/HtmlWriter.h"
#include "formats/text/QuotedPrintable.h"
#include "formats/text/TextEncoding.h"

namespace sheet::text {

namespace {

// Quoted-printable text never holds "=_", so it cannot contain this boundary.
constexpr char kBoundary[] = "----=_NextPart_WorkbookArchive";
constexpr char kPartFolder[] = "file:///C:/Workbook_files/";

std::string PageName(size_t index) {
    char name[32];
    // Numbers from 1 with at least three digits: index 0 gives sheet001.htm and index 11 gives
    // sheet012.htm.
    std::snprintf(name, sizeof name, "sheet%03zu.htm", index + 1);
    return name;
}

// Copies each byte into a wide character, which suits only the ASCII names that PageName makes.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

bool WebArchive(const Workbook& workbook, std::string& bytes, std::wstring& error) {
    std::vector<const Sheet*> worksheets;
    for (const auto& sheet : workbook.sheets) {
        if (sheet->kind == Sheet::Kind::Worksheet) worksheets.push_back(sheet.get());
    }
    if (worksheets.empty()) {
        error = L"the workbook has no worksheet to save as a web archive";
        return false;
    }
    std::vector<PageLink> links;
    for (size_t i = 0; i < worksheets.size(); ++i)
        links.push_back({worksheets[i]->name, Widen(PageName(i))});

    bytes = "MIME-Version: 1.0\r\n";
    bytes += "Content-Type: multipart/related; boundary=\"" + std::string(kBoundary) +
             "\"; type=\"text/html\"\r\n\r\n";
    bytes += "This is a multi-part message in MIME format.\r\n";
    for (size_t i = 0; i < worksheets.size(); ++i) {
        bytes += "\r\n--" + std::string(kBoundary) + "\r\n";
        bytes += "Content-Location: " + std::string(kPartFolder) + PageName(i) + "\r\n";
        bytes += "Content-Transfer-Encoding: quoted-printable\r\n";
        bytes += "Content-Type: text/html; charset=\"utf-8\"\r\n\r\n";
        bytes += EncodeQuotedPrintable(EncodeUtf8(SheetPage(workbook, *worksheets[i], links)));
    }
    bytes += "\r\n--" + std::string(kBoundary) + "--\r\n";
    return true;
}

}  // namespace sheet::text
