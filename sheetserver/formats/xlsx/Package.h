// The Open Packaging Conventions side of a workbook file: part names,
// relationships between parts, and the content type of each part.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xlsx/Markup.h"

namespace sheet::xlsx {

namespace rel {
constexpr std::string_view kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr std::string_view kCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
constexpr std::string_view kExtendedProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";
constexpr std::string_view kWorksheet =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr std::string_view kChartsheet =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet";
constexpr std::string_view kStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr std::string_view kSharedStrings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
constexpr std::string_view kTheme = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
constexpr std::string_view kCalcChain =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain";
constexpr std::string_view kVbaProject = "http://schemas.microsoft.com/office/2006/relationships/vbaProject";
constexpr std::string_view kDrawing = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
constexpr std::string_view kChart = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart";
}  // namespace rel

// True when `type` ends with the last segment of `known` ("/worksheet"), so
// that the strict-conformance namespaces are recognised too.
bool IsRelationshipType(std::string_view type, std::string_view known);

namespace ctype {
constexpr std::string_view kWorkbook = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kMacroWorkbook = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
constexpr std::string_view kTemplate = "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
constexpr std::string_view kMacroTemplate = "application/vnd.ms-excel.template.macroEnabled.main+xml";
constexpr std::string_view kBinaryWorkbook = "application/vnd.ms-excel.sheet.binary.macroEnabled.main";
constexpr std::string_view kWorksheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr std::string_view kStyles = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
constexpr std::string_view kCoreProperties = "application/vnd.openxmlformats-package.core-properties+xml";
constexpr std::string_view kExtendedProperties =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";
constexpr std::string_view kChartsheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml";
constexpr std::string_view kDrawing = "application/vnd.openxmlformats-officedocument.drawing+xml";
constexpr std::string_view kChart = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
}  // namespace ctype

constexpr std::string_view kContentTypesPart = "[Content_Types].xml";
constexpr std::string_view kRootRelationshipsPart = "_rels/.rels";

// Part names carry no leading "/" here, as in the zip archive.
// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" (the package) -> "_rels/.rels".
std::string RelationshipsPartOf(std::string_view partName);
// The part a relative or absolute target names, seen from `sourcePart`;
// empty when it climbs out of the package.
std::string ResolveTarget(std::string_view sourcePart, std::string_view target);
// The target to write in `sourcePart`'s relationships for `partName`.
std::string RelativeTarget(std::string_view sourcePart, std::string_view partName);

struct Relationship {
    std::string id;
    std::string type;
    std::string target;    // as written
    bool external = false;
    std::string part;      // the resolved part name of an internal target
    ElementSpan span;
};

struct Relationships {
    std::string partName;  // where they are stored ("xl/_rels/workbook.xml.rels")
    std::string sourcePart;
    std::string xml;       // empty when the part does not exist
    std::string prefix;    // of the elements, e.g. "" or "r:"
    std::vector<Relationship> items;
    size_t insertAt = 0;   // before the end tag of the root

    const Relationship* FindId(std::string_view id) const;
    const Relationship* FindType(std::string_view type) const;
};

bool ParseRelationships(std::string xml, std::string_view sourcePart, Relationships& out, std::string& error);
// An empty set for a part that has no relationships part yet.
Relationships EmptyRelationships(std::string_view sourcePart);

struct ContentTypes {
    struct Default {
        std::string extension;  // lower case
        std::string type;
    };
    struct Override {
        std::string part;
        std::string type;
        ElementSpan span;
        AttributeSpan typeAttribute;
    };
    std::string xml;
    std::string prefix;
    std::vector<Default> defaults;
    std::vector<Override> overrides;
    size_t insertAt = 0;

    // The content type of a part: its override, or the default for its extension.
    std::string TypeOf(std::string_view partName) const;
    const Override* FindOverride(std::string_view partName) const;
};

bool ParseContentTypes(std::string xml, ContentTypes& out, std::string& error);

}  // namespace sheet::xlsx
