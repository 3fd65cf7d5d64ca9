// The styles part as read: the fonts, number formats and cell formats
// (cellXfs) the model represents, with where each sits in the markup so
// that new ones can be appended without rewriting the existing ones.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formats/xlsx/Colors.h"
#include "formats/xlsx/Markup.h"
#include "model/Workbook.h"

namespace sheet::xlsx {

struct ChildElement {
    std::string localName;
    ElementSpan span;
};

struct FontAsRead {
    ElementSpan span;
    std::vector<ChildElement> children;
    std::wstring name = L"Calibri";
    double size = 11;
    bool bold = false;
    bool italic = false;
    int32_t underline = -4142;
    int32_t color = 0;
};

struct XfAsRead {
    ElementSpan span;
    std::vector<std::pair<std::string, std::string>> attributes;  // name and raw value, as written
    std::vector<ChildElement> children;
    uint32_t numFmtId = 0;
    uint32_t fontId = 0;
};

// A list element of the styles part ("<fonts count=..>...</fonts>").
struct StyleList {
    bool present = false;
    ElementSpan span;
    size_t closeBegin = 0;  // where its end tag starts
    AttributeSpan count;
};

struct StylesIndex {
    std::string prefix;               // of the elements ("" or "x:")
    size_t styleSheetContentBegin = 0;
    StyleList numFmts;
    StyleList fonts;
    StyleList cellXfs;
    std::map<uint32_t, std::wstring> customNumberFormats;
    std::vector<FontAsRead> fontList;
    std::vector<XfAsRead> xfList;
};

// Reads the styles part. `formats` receives one CellFormat per cellXfs
// entry, in order (at least one: the default).
bool ReadStyles(std::string_view partName, std::string_view xml, const ColorContext& colors,
                StylesIndex& index, std::vector<CellFormat>& formats, std::string& error);

// A styles part with one font (Calibri 11), the two required fills, one
// border and one cell format: what a new workbook starts from.
std::string DefaultStylesXml();

}  // namespace sheet::xlsx
