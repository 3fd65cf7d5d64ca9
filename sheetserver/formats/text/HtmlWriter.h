// A worksheet as a web page: a complete, well-formed HTML document holding
// the sheet's grid as a table.
#pragma once

#include <span>
#include <string>

#include "model/Workbook.h"

namespace sheet::text {

// A link shown above the table, such as one to another sheet of the workbook.
struct PageLink {
    std::wstring text;
    std::wstring href;
};

// The page's lines end with CR LF; line breaks within cells become <br />.
// Every text from the workbook is escaped.
std::wstring SheetPage(const Workbook& book, const Sheet& sheet, std::span<const PageLink> links = {});

// Text escaped for HTML content and attribute values; control characters,
// which HTML cannot hold, become U+FFFD.
std::wstring EscapeHtml(std::wstring_view text);

}  // namespace sheet::text
