/*
 * Indexes a workbook part in one pass, recording the byte spans of the sheet list, each sheet and
 * each defined name, the view attributes that hold sheet positions, and calcPr and workbookPr
 * together with where each would be inserted when absent. Among the root's children only
 * bookViews, sheets and definedNames are read inside; every other child is skipped whole. The
 * result is moved into the caller's index only on success, so a failed read leaves it as it was.
 * EmptyWorkbookXml gives the markup that new workbooks start from.
 */
#include "formats/xlsx/WorkbookPart.h"

#include <cstdlib>

namespace sheet::xlsx {
namespace {

using Node = xml::XmlReader::Node;

// Compared with the namespace declarations on the root to find the prefix bound to relationships.
constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

PositionAttribute PositionOf(const xml::XmlReader& reader, std::string_view name) {
    // A missing attribute leaves both the span and the position at their defaults; strtol turns a
    // value that does not parse into 0.
    PositionAttribute attr;
    attr.span = SpanOf(reader, name);
    std::string value;
    if (reader.GetAttribute(name, value)) attr.position = int32_t(std::strtol(value.c_str(), nullptr, 10));
    return attr;
}

// Elements after which calcPr belongs, in the order of the schema.
bool PrecedesCalcPr(std::string_view name) {
    return name == "fileVersion" || name == "fileSharing" || name == "workbookPr" || name == "workbookProtection" ||
           name == "bookViews" || name == "sheets" || name == "functionGroups" || name == "externalReferences" ||
           name == "definedNames";
}

}  // namespace

bool ReadWorkbookPart(std::string_view partName, std::string_view xml, WorkbookIndex& index, std::string& error) {
    WorkbookIndex result;
    bool sawSheets = false;
    // Uses the reader's own message when it has one, otherwise a generic one, and returns false
    // for the caller to pass on.
    auto fail = [&](const xml::XmlReader& reader) {
        error = std::string(partName) + ": " + (reader.Error().empty() ? "malformed workbook" : reader.Error());
        return false;
    };
    xml::XmlReader reader(xml);
    while (true) {
        Node node = reader.Next();
        if (node == Node::Error) return fail(reader);
        if (node == Node::End) break;
        std::string_view name = reader.LocalName();
        // An end at depth 1 closes a child of the root that was read inside instead of skipped.
        if (node == Node::EndElement && reader.Depth() == 1) {
            // The end of a list read inside (sheets, views, names).
            if (name == "sheets") result.sheets.end = reader.NodeEnd();
            // Until calcPr is seen, its insertion point moves past each earlier element as that
            // element ends.
            if (PrecedesCalcPr(name) && !result.hasCalcPr) result.calcPrInsertAt = reader.NodeEnd();
            continue;
        }
        if (node != Node::StartElement) continue;
        int depth = reader.Depth();
        if (depth == 1) {
            // The first element must be workbook, or the part is refused.
            if (name != "workbook") {
                error = std::string(partName) + ": not a workbook part";
                return false;
            }
            result.prefix = PrefixOf(reader.Name());
            // Both insertion points start just after the root's start tag and move forward as
            // earlier elements are passed.
            result.calcPrInsertAt = reader.NodeEnd();
            result.workbookPrInsertAt = reader.NodeEnd();
            for (const auto& attr : reader.Attributes())
                if (xml::PrefixPart(attr.name) == "xmlns" && attr.raw == kRelationshipsNamespace)
                    result.relationshipPrefix = std::string(xml::LocalPart(attr.name)) + ":";
        } else if (depth == 2) {
            if (name == "calcPr") {
                result.hasCalcPr = true;
                result.calcPr = CurrentTag(reader);
                result.fullCalcOnLoad = SpanOf(reader, "fullCalcOnLoad");
            }
            if (name == "workbookPr") {
                result.hasWorkbookPr = true;
                result.workbookPr = CurrentTag(reader);
                result.date1904Attribute = SpanOf(reader, "date1904");
                std::string value;
                result.date1904 = reader.GetAttribute("date1904", value) && (value == "1" || value == "true");
            }
            if (name == "sheets") {
                sawSheets = true;
                result.sheets.start = CurrentTag(reader);
            }
            // These lists are left open so that their children are met at depth 3; their ends are
            // handled in the end-element branch above.
            if (name == "bookViews" || name == "sheets" || name == "definedNames") continue;  // read inside
            if (!reader.SkipElement()) return fail(reader);
            // Once calcPr has been read, its insertion point no longer moves.
            if (PrecedesCalcPr(name) && !result.hasCalcPr) result.calcPrInsertAt = reader.NodeEnd();
            // workbookPr follows only these, in the order of the schema.
            if (name == "fileVersion" || name == "fileSharing") result.workbookPrInsertAt = reader.NodeEnd();
        } else if (depth == 3 && name == "sheet") {
            SheetEntry entry;
            entry.span.start = CurrentTag(reader);
            entry.nameAttribute = SpanOf(reader, "name");
            entry.stateAttribute = SpanOf(reader, "state");
            std::string state;
            reader.GetAttribute("state", state);
            // A missing state or "visible" counts as visible; any other value counts as hidden.
            entry.visible = state.empty() || state == "visible";
            std::string sheetId;
            // A missing sheetId leaves 0.
            if (reader.GetAttribute("sheetId", sheetId)) entry.sheetId = uint32_t(std::strtoul(sheetId.c_str(), nullptr, 10));
            // A sheet without a name or a relationship id makes the whole part fail.
            if (!reader.GetAttribute("name", entry.name) || !reader.GetAttribute("id", entry.relationshipId)) {
                error = std::string(partName) + ": a sheet lacks its name or relationship";
                return false;
            }
            if (!reader.SkipElement()) return fail(reader);
            entry.span.end = reader.NodeEnd();
            result.sheetList.push_back(std::move(entry));
        } else if (depth == 3 && name == "definedName") {
            DefinedNameEntry entry;
            entry.span.start = CurrentTag(reader);
            entry.localSheet = PositionOf(reader, "localSheetId");
            if (!reader.SkipElement()) return fail(reader);
            entry.span.end = reader.NodeEnd();
            result.definedNames.push_back(entry);
        } else {
            if (depth == 3 && name == "workbookView") {
                // Only attributes present are recorded, so views without them have nothing to
                // rewrite.
                for (std::string_view attr : {"activeTab", "firstSheet"})
                    if (reader.FindAttribute(attr)) result.viewPositions.push_back(PositionOf(reader, attr));
            }
            if (!reader.SkipElement()) return fail(reader);
        }
    }
    // A part with no sheets element is refused even if it is otherwise well formed.
    if (!sawSheets) {
        error = std::string(partName) + ": the workbook lists no sheets";
        return false;
    }
    index = std::move(result);
    return true;
}

// The root declares the main and relationships namespaces with no element prefix, has a single
// view on tab 0, an empty sheet list and a calcPr.
std::string EmptyWorkbookXml() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<bookViews><workbookView activeTab=\"0\"/></bookViews><sheets></sheets><calcPr calcId=\"191029\"/>"
           "</workbook>";
}

}  // namespace sheet::xlsx
