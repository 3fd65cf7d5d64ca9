/*
 * Writes a Workbook model out as an .xlsx or .xlsm package by editing the package the model was
 * read from, or a blank source, and replacing only the parts that changed. PackageWriter::Write
 * runs a fixed order of steps: check the sheets, pair model sheets with source sheets, write the
 * sheet parts, then the workbook, styles and properties parts, drop macros, prune parts nothing
 * leads to any more, and finally apply the relationship and content-type edits. editor_ gathers
 * the parts put or removed, while workbookRels_, packageRels_ and types_ gather edits from every
 * step and are applied only at the end. matched_, newRelationshipIds_ and cellsChanged_ carry
 * results from the sheet steps into the workbook part. WriteXlsx is the entry point and replaces
 * the file at the path with the built archive.
 */
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "formats/xlsx/ChartPartsWriter.h"
#include "formats/xlsx/FileAccess.h"
#include "formats/xlsx/PackageEdits.h"
#include "formats/xlsx/PackageEditor.h"
#include "formats/xlsx/StylesWriter.h"
#include "formats/xlsx/Xlsx.h"
#include "formats/xlsx/XlsxSource.h"
#include "formats/xml/Utf8.h"

namespace sheet {
namespace xlsx {
namespace {

// Only ASCII letters change and every other byte passes through, so part names can be compared and
// used as keys without regard to ASCII case.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Accepts names of 1 to 31 UTF-16 units that neither start nor end with an apostrophe and hold
// none of the listed characters; "Q1 Sales" passes, while "Q1'" and "a/b" fail.
bool IsValidSheetName(std::wstring_view name) {
    if (name.empty() || name.size() > 31 || name.front() == L'\'' || name.back() == L'\'') return false;
    return name.find_first_of(L"[]:*?/\\") == name.npos;
}

// Returns the UTF-8 text escaped for use inside a quoted attribute value.
std::string EscapedAttribute(std::wstring_view text) {
    std::string out;
    xml::AppendEscapedAttribute(out, text);
    return out;
}

// Writes one workbook into a package: the package it was read from, with
// only what changed replaced.
class PackageWriter {
public:
    // Each edit object starts from the source's current state. charts_ is declared after editor_
    // and types_, so both are built before it receives them; reordering the fields would hand it
    // unbuilt objects. Chart parts it adds are named through UnusedPartName with numbering.
    PackageWriter(const Workbook& book, FileKind kind, const XlsxBookSource& source)
        : book_(book),
          kind_(kind),
          source_(source),
          editor_(source.archive),
          styles_(source.styles, source.stylesXml, source.formatsAsRead, book.formats),
          workbookRels_(source.workbookRelationships),
          packageRels_(source.packageRelationships),
          types_(source.contentTypes),
          charts_(book, source, editor_, types_, [this](std::string_view stem) { return UnusedPartName(stem, true); }) {}

    bool Write(std::string& archive, std::string& error);

private:
    bool CheckSheets(std::string& error) const;
    void MatchSheets();
    bool WriteSheets(std::string& error);
    bool WriteWorkbookPart(std::string& error);
    std::string SheetListMarkup(std::vector<int32_t>& newPositions) const;
    bool WriteStyles(std::string& error);
    bool WriteProperties(const PropertiesPart& part, std::string_view relType, std::string_view contentType,
                         std::string_view defaultName, std::string& error);
    void DropMacros();
    void RemoveUnreachableParts();
    std::set<std::string> ReachableParts(bool afterChanges);
    // "<stem><n>.xml" (numbered) or "<stem>.xml", "<stem>2.xml", ... not in use.
    std::string UnusedPartName(std::string_view stem, bool numbered) const;
    bool PutEdited(std::string_view part, const std::function<bool(std::string&)>& apply, std::string& error);

    const Workbook& book_;
    FileKind kind_;
    const XlsxBookSource& source_;
    // Collects the parts put or removed during the steps; Build turns them into the archive at the
    // end.
    PackageEditor editor_;
    StylesWriter styles_;
    RelationshipEdits workbookRels_;
    RelationshipEdits packageRels_;
    ContentTypeEdits types_;
    ChartPartsWriter charts_;
    std::vector<const XlsxSheetSource*> matched_;  // per model sheet; null for a new one
    std::vector<std::string> newRelationshipIds_;  // per model sheet, for new ones
    // Set when a matched worksheet's cells are rewritten or a new worksheet has cells;
    // WriteWorkbookPart then drops the calculation chain and requests a full recalculation.
    bool cellsChanged_ = false;
    std::map<std::string, std::vector<std::string>> relationshipTargets_;  // cache by part, lower case
};

// The order of steps matters: matched_ must exist before the sheets are written, and
// newRelationshipIds_ and cellsChanged_ must be filled before the workbook part is built. Pruning
// reads the pending relationship edits, so it has to run after every edit and before those edits
// are applied.
bool PackageWriter::Write(std::string& archive, std::string& error) {
    if (!CheckSheets(error)) return false;
    MatchSheets();
    if (!WriteSheets(error) || !WriteWorkbookPart(error) || !WriteStyles(error) ||
        !WriteProperties(source_.coreProperties, rel::kCoreProperties, ctype::kCoreProperties, "docProps/core",
                         error) ||
        !WriteProperties(source_.extendedProperties, rel::kExtendedProperties, ctype::kExtendedProperties,
                         "docProps/app", error))
        return false;
    // An .xlsx keeps no macro project. Removing its relationship here lets RemoveUnreachableParts
    // drop the project part, because nothing else leads to it.
    if (kind_ == FileKind::Xlsx) DropMacros();
    RemoveUnreachableParts();
    // The relationships part is rewritten only when some step added or removed a relationship.
    if (workbookRels_.Changed() &&
        !PutEdited(source_.workbookRelationships.partName, [&](std::string& xml) { return workbookRels_.Apply(xml); },
                   error))
        return false;
    if (packageRels_.Changed() &&
        !PutEdited(kRootRelationshipsPart, [&](std::string& xml) { return packageRels_.Apply(xml); }, error))
        return false;
    // Content types come last, since the earlier steps and the pruning Set and Remove entries in
    // them.
    if (types_.Changed() && !PutEdited(kContentTypesPart, [&](std::string& xml) { return types_.Apply(xml); }, error))
        return false;
    return editor_.Build(archive, error);
}

// apply writes the new content of the part into an empty string. On failure the error names the
// part.
bool PackageWriter::PutEdited(std::string_view part, const std::function<bool(std::string&)>& apply,
                              std::string& error) {
    std::string xml;
    if (!apply(xml)) {
        error = "the part " + std::string(part) + " could not be updated";
        return false;
    }
    editor_.Put(part, std::move(xml));
    return true;
}

// Rejects a book with no sheets, any invalid name, and any sheet that FindSheet does not return
// for its own name, which counts as a duplicate. It then requires at least one visible sheet.
bool PackageWriter::CheckSheets(std::string& error) const {
    if (book_.sheets.empty()) {
        error = "a workbook must hold at least one sheet";
        return false;
    }
    bool anyVisible = false;
    for (const auto& sheet : book_.sheets) {
        anyVisible |= sheet->visible;
        if (!IsValidSheetName(sheet->name)) {
            error = "the sheet name \"" + xml::ToUtf8(sheet->name) + "\" is not valid";
            return false;
        }
        if (book_.FindSheet(sheet->name) != sheet.get()) {
            error = "two sheets are named \"" + xml::ToUtf8(sheet->name) + "\"";
            return false;
        }
    }
    if (!anyVisible) {
        error = "a workbook must keep at least one visible sheet";
        return false;
    }
    return true;
}

// Each source position can be claimed at most once. When sheets share one source, the first in
// model order keeps the original part and the rest are written as new sheets. Example: a source
// with sheets at positions 0, 1 and 2, and a model holding the sheets from positions 2 and 0,
// claims {0, 2}, so the relationship of position 1 is removed and its part is later pruned.
void PackageWriter::MatchSheets() {
    std::vector<bool> claimed(source_.workbook.sheetList.size());
    for (const auto& sheet : book_.sheets) {
        auto found = dynamic_cast<const XlsxSheetSource*>(sheet->source.get());
        // A source from another package, or one a copied sheet took along,
        // makes the sheet a new one.
        if (found && found->book.lock().get() == &source_ && found->position < claimed.size() &&
            !claimed[found->position]) {
            claimed[found->position] = true;
            matched_.push_back(found);
        } else {
            matched_.push_back(nullptr);
        }
    }
    for (size_t position = 0; position < claimed.size(); ++position)
        if (!claimed[position]) workbookRels_.Remove(source_.workbook.sheetList[position].relationshipId);
}

bool PackageWriter::WriteSheets(std::string& error) {
    newRelationshipIds_.resize(book_.sheets.size());
    for (size_t i = 0; i < book_.sheets.size(); ++i) {
        const Sheet& sheet = *book_.sheets[i];
        const XlsxSheetSource* found = matched_[i];
        std::string written;
        if (found) {
            // A matched sheet must keep the kind its source part has.
            if (found->kind != sheet.kind) {
                error = "the sheet \"" + xml::ToUtf8(sheet.name) + "\" cannot change its kind";
                return false;
            }
            // Matched sheets that are not worksheets keep their parts as they are.
            if (sheet.kind != Sheet::Kind::Worksheet) continue;
            // Cells are rewritten only when CellsChanged reports a difference; otherwise the
            // part's bytes stay and only charts_ may touch it.
            const bool rewrite = CellsChanged(sheet, found->cells, styles_);
            if (rewrite) {
                std::string xml;
                const zip::ZipEntry* entry = source_.archive.Find(found->partName);
                if (!entry || !source_.archive.Extract(*entry, xml, error) ||
                    !WriteWorksheet(sheet, xml, found->cells, styles_, written, error))
                    return false;
                cellsChanged_ = true;
            }
            // charts_ receives the rewritten markup only when there is one, so its edits land in
            // the same text that is put below.
            if (!charts_.WriteWorksheet(sheet, found, found->partName, rewrite ? &written : nullptr, error))
                return false;
            // Put comes after charts_ has had its turn, so chart changes are not lost.
            if (rewrite) editor_.Put(found->partName, std::move(written));
            continue;
        }
        // A new chart sheet: charts_ creates its part, and the new relationship id is kept for
        // SheetListMarkup.
        if (sheet.kind == Sheet::Kind::ChartSheet) {
            newRelationshipIds_[i] = workbookRels_.Add(rel::kChartsheet, charts_.AddChartSheet(sheet));
            continue;
        }
        // A new sheet: its column widths (kept from a file of another
        // format) go into the markup its cells are written into.
        const std::string emptyXml = EmptyWorksheetXml(sheet.columnWidths);
        Sheet none;
        WorksheetIndex emptyIndex;
        if (!ReadWorksheet("", emptyXml, {}, 1, none, emptyIndex, error) ||
            !WriteWorksheet(sheet, emptyXml, emptyIndex, styles_, written, error))
            return false;
        // The first free name wins, for example sheet1.xml if unused, otherwise sheet2.xml, and so
        // on.
        std::string part = UnusedPartName("xl/worksheets/sheet", true);
        if (!charts_.WriteWorksheet(sheet, nullptr, part, &written, error)) return false;
        editor_.Put(part, std::move(written));
        types_.Set(part, ctype::kWorksheet);
        newRelationshipIds_[i] = workbookRels_.Add(rel::kWorksheet, part);
        // An empty new sheet holds no formulas, so it does not force a recalculation.
        cellsChanged_ |= !sheet.cells.empty();
    }
    return true;
}

// Rebuilds the whole <sheets> element. The source's start tag is kept; matched sheets keep their
// original element with only name and state edited, and new sheets get a fresh element.
// newPositions maps each old position to its new index, or -1 when the sheet was removed.
std::string PackageWriter::SheetListMarkup(std::vector<int32_t>& newPositions) const {
    const WorkbookIndex& index = source_.workbook;
    std::string_view xml = source_.workbookXml;
    const std::string& p = index.prefix;
    newPositions.assign(index.sheetList.size(), -1);
    uint32_t nextSheetId = 1;
    // Example: source sheetIds 1, 2 and 5 give new sheets 6, then 7. Ids of removed sheets count
    // toward the maximum, so they are never reused.
    for (const auto& entry : index.sheetList) nextSheetId = std::max(nextSheetId, entry.sheetId + 1);

    const TagSpan& start = index.sheets.start;
    // A self-closing start tag is copied up to CloseAt and then closed with ">", so children can
    // follow.
    std::string out(xml.substr(start.begin, (start.empty ? start.CloseAt() : start.end) - start.begin));
    if (start.empty) out += ">";
    for (size_t i = 0; i < book_.sheets.size(); ++i) {
        const Sheet& sheet = *book_.sheets[i];
        if (const XlsxSheetSource* found = matched_[i]) {
            const SheetEntry& entry = index.sheetList[found->position];
            newPositions[found->position] = int32_t(i);
            xml::TextEdits edits;
            if (sheet.name != entry.name)
                edits.Replace(entry.nameAttribute.valueBegin, entry.nameAttribute.valueEnd, EscapedAttribute(sheet.name));
            if (sheet.visible != entry.visible) {
                if (sheet.visible) RemoveAttribute(edits, entry.stateAttribute);
                else SetAttribute(edits, entry.span.start, entry.stateAttribute, "state", "hidden");
            }
            std::string element;
            // The edits lie inside the element, so the text before it keeps its length. Cutting
            // the edited prefix at span.start.begin therefore yields exactly the edited element.
            edits.Apply(xml.substr(0, entry.span.end), element);
            out += element.substr(entry.span.start.begin);
            continue;
        }
        // When the source declared no relationships prefix, each new element declares r itself.
        std::string r = index.relationshipPrefix;
        out += "<" + p + "sheet";
        if (r.empty()) {
            out += " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
            r = "r:";
        }
        out += " name=\"" + EscapedAttribute(sheet.name) + "\" sheetId=\"" + std::to_string(nextSheetId++) + "\"";
        if (!sheet.visible) out += " state=\"hidden\"";
        out += " " + r + "id=\"" + newRelationshipIds_[i] + "\"/>";
    }
    // The closing tag uses the same namespace prefix as the start tag.
    out += "</" + p + "sheets>";
    return out;
}

bool PackageWriter::WriteWorkbookPart(std::string& error) {
    const WorkbookIndex& index = source_.workbook;
    // The loop stops at the first sheet that is new, moved, renamed or changed in visibility.
    bool listChanged = book_.sheets.size() != index.sheetList.size();
    for (size_t i = 0; i < book_.sheets.size() && !listChanged; ++i) {
        const XlsxSheetSource* found = matched_[i];
        listChanged = !found || found->position != i || book_.sheets[i]->name != index.sheetList[i].name ||
                      book_.sheets[i]->visible != index.sheetList[i].visible;
    }
    bool sheetsRemoved = false;
    xml::TextEdits edits;
    if (listChanged) {
        std::vector<int32_t> newPositions;
        edits.Replace(index.sheets.start.begin, index.sheets.end, SheetListMarkup(newPositions));
        // A source position left at -1 means its sheet was removed.
        sheetsRemoved = std::count(newPositions.begin(), newPositions.end(), -1) > 0;
        auto firstVisible = [&] {
            for (size_t i = 0; i < book_.sheets.size(); ++i)
                if (book_.sheets[i]->visible) return int32_t(i);
            return 0;
        };
        auto mapped = [&](int32_t old) {
            return old >= 0 && size_t(old) < newPositions.size() ? newPositions[size_t(old)] : -1;
        };
        // Sheet-scoped defined names follow their sheet. Example: a name on old position 2 whose
        // sheet is now at index 0 gets "0"; a name whose sheet was removed loses its whole
        // element.
        for (const auto& name : index.definedNames) {
            if (!name.localSheet.span.present) continue;
            int32_t now = mapped(name.localSheet.position);
            if (now < 0) edits.Remove(name.span.start.begin, name.span.end);  // it belonged to a removed sheet
            else if (now != name.localSheet.position)
                edits.Replace(name.localSheet.span.valueBegin, name.localSheet.span.valueEnd, std::to_string(now));
        }
        // A view that points at a removed or now hidden sheet moves to the first visible sheet.
        for (const auto& view : index.viewPositions) {
            int32_t now = mapped(view.position);
            if (now < 0 || !book_.sheets[size_t(now)]->visible) now = firstVisible();
            if (now != view.position)
                edits.Replace(view.span.valueBegin, view.span.valueEnd, std::to_string(now));
        }
    }
    // Without a workbookPr element, one is inserted with date1904 on; otherwise the attribute is
    // set or removed.
    if (book_.date1904 != index.date1904) {
        if (!index.hasWorkbookPr)
            edits.Insert(index.workbookPrInsertAt, "<" + index.prefix + "workbookPr date1904=\"1\"/>");
        else if (book_.date1904)
            SetAttribute(edits, index.workbookPr, index.date1904Attribute, "date1904", "1");
        else
            RemoveAttribute(edits, index.date1904Attribute);
    }
    if (cellsChanged_ || sheetsRemoved) {
        // The calculation chain lists formula cells that may be gone, and
        // cached results may be stale: have the next reader recalculate.
        if (const Relationship* chain = source_.workbookRelationships.FindType(rel::kCalcChain))
            workbookRels_.Remove(chain->id);
        // With no calcPr element, one is inserted. Otherwise fullCalcOnLoad is set unless it
        // already reads exactly "1".
        if (!index.hasCalcPr)
            edits.Insert(index.calcPrInsertAt, "<" + index.prefix + "calcPr fullCalcOnLoad=\"1\"/>");
        else if (!index.fullCalcOnLoad.present ||
                 source_.workbookXml.substr(index.fullCalcOnLoad.valueBegin,
                                            index.fullCalcOnLoad.valueEnd - index.fullCalcOnLoad.valueBegin) != "1")
            SetAttribute(edits, index.calcPr, index.fullCalcOnLoad, "fullCalcOnLoad", "1");
    }
    // The workbook part is put only when there are edits.
    if (!edits.Empty()) {
        std::string xml;
        if (!edits.Apply(source_.workbookXml, xml)) {
            error = "the workbook part could not be updated";
            return false;
        }
        editor_.Put(source_.workbookPart, std::move(xml));
    }
    // The content type always follows the target kind, so saving an .xlsm as .xlsx changes it.
    types_.Set(source_.workbookPart, kind_ == FileKind::Xlsm ? ctype::kMacroWorkbook : ctype::kWorkbook);
    return true;
}

// Runs only when the styles changed. A source without a styles part gets a new one, such as
// xl/styles.xml, with its own content type and workbook relationship.
bool PackageWriter::WriteStyles(std::string& error) {
    if (!styles_.Changed()) return true;
    std::string xml;
    if (!styles_.Finish(xml, error)) return false;
    std::string part = source_.stylesPart;
    if (part.empty()) {
        part = UnusedPartName("xl/styles", false);
        types_.Set(part, ctype::kStyles);
        workbookRels_.Add(rel::kStyles, part);
    }
    editor_.Put(part, std::move(xml));
    return true;
}

// A properties part is written only when WritePropertiesPart reports a change. A missing part is
// created and linked from the package relationships, not the workbook's.
bool PackageWriter::WriteProperties(const PropertiesPart& part, std::string_view relType,
                                    std::string_view contentType, std::string_view defaultName, std::string& error) {
    std::string xml;
    bool changed = false;
    if (!WritePropertiesPart(part, source_.propertiesAsRead, book_.properties, xml, changed)) {
        error = "the document properties could not be updated";
        return false;
    }
    if (!changed) return true;
    std::string name = part.partName;
    if (name.empty()) {
        name = UnusedPartName(defaultName, false);
        types_.Set(name, contentType);
        packageRels_.Add(relType, name);
    }
    editor_.Put(name, std::move(xml));
    return true;
}

// Every workbook relationship of the macro project type is removed; the parts themselves go in
// RemoveUnreachableParts.
void PackageWriter::DropMacros() {
    for (const auto& item : source_.workbookRelationships.items)
        if (IsRelationshipType(item.type, rel::kVbaProject)) workbookRels_.Remove(item.id);
}

// Walks the relationships outward from the package root and returns lower-cased part names. With
// afterChanges, the package and workbook relationships come from the pending edits; all other
// parts use their source relationships parts. External targets are skipped, and a missing or
// unparsable relationships part yields no targets.
std::set<std::string> PackageWriter::ReachableParts(bool afterChanges) {
    auto targetsOf = [&](const std::string& part) -> std::vector<std::string> {
        if (afterChanges && part == source_.workbookPart) return workbookRels_.TargetParts();
        std::string key = Lower(part);
        auto cached = relationshipTargets_.find(key);
        if (cached != relationshipTargets_.end()) return cached->second;
        std::vector<std::string> targets;
        Relationships rels;
        std::string xml, ignored;
        const zip::ZipEntry* entry = source_.archive.Find(RelationshipsPartOf(part));
        if (entry && source_.archive.Extract(*entry, xml, ignored) &&
            ParseRelationships(std::move(xml), part, rels, ignored))
            for (const auto& item : rels.items)
                if (!item.external) targets.push_back(item.part);
        // The cache is shared by the before and after walks, so each relationships part is parsed
        // once.
        relationshipTargets_[key] = targets;
        return targets;
    };
    std::set<std::string> reached;
    std::vector<std::string> pending =
        afterChanges ? packageRels_.TargetParts() : RelationshipEdits(source_.packageRelationships).TargetParts();
    while (!pending.empty()) {
        std::string part = std::move(pending.back());
        pending.pop_back();
        // A part reached before is skipped, which ends cycles between parts.
        if (!reached.insert(Lower(part)).second) continue;
        for (auto& target : targetsOf(part)) pending.push_back(std::move(target));
    }
    return reached;
}

// Parts that only removed sheets, a dropped macro project or the dropped
// calculation chain led to. Parts that nothing referred to in the first
// place are kept: they were not ours to judge.
void PackageWriter::RemoveUnreachableParts() {
    // Example: removing sheet2 leaves xl/worksheets/sheet2.xml reached before but not after, so
    // the part, its relationships part and its content type entry go. A part still reached from a
    // kept sheet stays.
    if (!workbookRels_.Changed() && !packageRels_.Changed()) return;
    std::set<std::string> before = ReachableParts(false), after = ReachableParts(true);
    for (const auto& entry : source_.archive.Entries()) {
        std::string key = Lower(entry.name);
        if (!before.count(key) || after.count(key)) continue;
        editor_.Remove(entry.name);
        editor_.Remove(RelationshipsPartOf(entry.name));
        types_.Remove(entry.name);
    }
}

// Example: stem "xl/styles" without numbering tries "xl/styles.xml", then "xl/styles2.xml". With
// numbering it starts at "1". A name counts as used when it is in the editor or has a content-type
// override in the source.
std::string PackageWriter::UnusedPartName(std::string_view stem, bool numbered) const {
    for (int n = 1;; ++n) {
        std::string name = std::string(stem) + (n == 1 && !numbered ? "" : std::to_string(n)) + ".xml";
        if (!editor_.Exists(name) && !source_.contentTypes.FindOverride(name)) return name;
    }
}

}  // namespace
}  // namespace xlsx

// Only the two package kinds are written. A model not read from such a package is written against
// BlankSource.
bool WriteXlsx(const Workbook& book, const std::wstring& path, FileKind kind, std::wstring& error) {
    if (kind != FileKind::Xlsx && kind != FileKind::Xlsm) {
        error = L"the workbook format is written only as .xlsx or .xlsm";
        return false;
    }
    // blank owns the blank source that source points into, and it lives until the writer has
    // finished.
    std::shared_ptr<xlsx::XlsxBookSource> blank;
    auto source = dynamic_cast<const xlsx::XlsxBookSource*>(book.source.get());
    if (!source) {
        blank = xlsx::BlankSource();
        source = blank.get();
    }
    std::string archive, problem;
    if (!xlsx::PackageWriter(book, kind, *source).Write(archive, problem)) {
        error = xml::ToUtf16(problem);
        return false;
    }
    return xlsx::ReplaceFile(path, archive, error);
}

// Writes in the kind the book was read as.
bool WriteXlsx(const Workbook& book, const std::wstring& path, std::wstring& error) {
    return WriteXlsx(book, path, book.kind, error);
}

}  // namespace sheet
