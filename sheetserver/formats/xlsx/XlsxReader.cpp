/*
 * Turns the bytes of an Office Open XML package into a Workbook and the sources the writer needs
 * later. ReadXlsx reads the file. LoadPackage charges the bytes to a memory budget, refuses
 * compound files and opens the archive. It then runs PackageLoader, which reads the package in a
 * fixed order: content types, package relationships, workbook part and its relationships, theme
 * and styles, document properties, shared strings, then sheets. Each extracted part is charged
 * both to the budget and to an inflation allowance for the whole package. The result is built in a
 * local Workbook and moved out only on success. BlankSource loads a fixed minimal package the same
 * way.
 */
#include <cstring>
#include <set>

#include "formats/xlsx/FileAccess.h"
#include "formats/xlsx/SharedStrings.h"
#include "formats/xlsx/Xlsx.h"
#include "formats/xlsx/XlsxSource.h"
#include "formats/xml/Utf8.h"
#include "formats/zip/ZipWriter.h"
#include "model/MemoryBudget.h"

namespace sheet {
namespace xlsx {
namespace {

// Larger files are refused: the whole package is held in memory.
constexpr size_t kMaxPackageBytes = 512u << 20;

// Reads the parts of one package into the workbook being built and its book source. Every step
// returns false with `error` set, and the first failure ends the load.
class PackageLoader {
public:
    PackageLoader(const std::shared_ptr<XlsxBookSource>& source, Workbook& book, MemoryBudget& budget)
        : owner_(source), source_(*source), book_(book), budget_(budget) {}

    bool Load(std::string& error);

private:
    bool Extract(std::string_view part, std::string& xml, std::string& error);
    // Gives back the charge of a part that was parsed and not kept.
    void Drop(std::string& xml) {
        // Swapping with an empty string frees the capacity too; clear() would keep it allocated
        // while the charge is gone.
        budget_.Release(xml.size());
        std::string().swap(xml);
    }
    bool LoadRelationships(std::string_view sourcePart, Relationships& rels, std::string& error);
    bool LoadWorkbookPart(std::string& error);
    bool LoadStyles(std::string& error);
    bool LoadProperties(std::string_view type, PropertySet set, PropertiesPart& part, std::string& error);
    bool LoadSheets(std::string& error);

    // The shared owner is kept so that each sheet source can take its weak pointer to the book
    // (see LoadSheets). `source_` is the same object.
    std::shared_ptr<XlsxBookSource> owner_;
    XlsxBookSource& source_;
    Workbook& book_;
    MemoryBudget& budget_;
    // What every part inflated so far may add up to, whether kept or not:
    // a package whose parts each pass their own checks still cannot make
    // reading it take longer than this much inflating and parsing.
    size_t inflateLeft_ = budget_.Ceiling();
    // Filled before any worksheet is read and handed to ReadWorksheet for each one.
    std::vector<std::wstring> sharedStrings_;
};

// Each part is inflated against its declared size (the archive stops there)
// and against what is left of the package's budget; what is kept stays
// charged to the memory budget.
bool PackageLoader::Extract(std::string_view part, std::string& xml, std::string& error) {
    const zip::ZipEntry* entry = source_.archive.Find(part);
    if (!entry) {
        error = "the package lacks its part " + std::string(part);
        return false;
    }
    // Checked against the declared size before anything is inflated. With 100 MB left, a part
    // declaring 120 MB is refused at once.
    if (entry->uncompressedSize > inflateLeft_) {
        error = "the package is damaged: its part " + entry->name + " would inflate past " +
                std::to_string(budget_.Ceiling() >> 20) + " MB for the whole package";
        return false;
    }
    // The allowance never comes back: Drop gives back memory but not inflation.
    inflateLeft_ -= entry->uncompressedSize;
    if (!budget_.Charge(entry->uncompressedSize)) {
        error = budget_.Refusal();
        return false;
    }
    return source_.archive.Extract(*entry, xml, error);
}

// A part without a relationships part gets an empty set rather than an error.
bool PackageLoader::LoadRelationships(std::string_view sourcePart, Relationships& rels, std::string& error) {
    std::string name = RelationshipsPartOf(sourcePart);
    if (!source_.archive.Find(name)) {
        rels = EmptyRelationships(sourcePart);
        return true;
    }
    std::string xml;
    return Extract(name, xml, error) && ParseRelationships(std::move(xml), sourcePart, rels, error);
}

// The order matters: content types give the main part's type, the package relationships name that
// part, and the workbook's relationships lead to styles, theme, shared strings and sheets.
bool PackageLoader::Load(std::string& error) {
    std::string xml;
    if (!Extract(kContentTypesPart, xml, error) || !ParseContentTypes(std::move(xml), source_.contentTypes, error))
        return false;
    if (!LoadRelationships("", source_.packageRelationships, error)) return false;
    const Relationship* main = source_.packageRelationships.FindType(rel::kOfficeDocument);
    if (!main || main->external) {
        error = "the package names no workbook part";
        return false;
    }
    source_.workbookPart = main->part;
    std::string type = source_.contentTypes.TypeOf(source_.workbookPart);
    // Refused by name so that the message can point to the right format.
    if (type == ctype::kBinaryWorkbook) {
        error = "the file is a binary workbook, which opens under its own extension .xlsb";
        return false;
    }
    // Templates load as their workbook kind, with or without macros.
    if (type == ctype::kWorkbook || type == ctype::kTemplate) {
        book_.kind = FileKind::Xlsx;
    } else if (type == ctype::kMacroWorkbook || type == ctype::kMacroTemplate) {
        book_.kind = FileKind::Xlsm;
    } else {
        error = "the package's main part is not a workbook (" + (type.empty() ? "no content type" : type) + ")";
        return false;
    }
    return LoadWorkbookPart(error) && LoadStyles(error) &&
           LoadProperties(rel::kCoreProperties, PropertySet::Core, source_.coreProperties, error) &&
           LoadProperties(rel::kExtendedProperties, PropertySet::Extended, source_.extendedProperties, error) &&
           LoadSheets(error);
}

bool PackageLoader::LoadWorkbookPart(std::string& error) {
    // The workbook part's markup stays in the source, and stays charged, for the writer.
    return Extract(source_.workbookPart, source_.workbookXml, error) &&
           ReadWorkbookPart(source_.workbookPart, source_.workbookXml, source_.workbook, error) &&
           LoadRelationships(source_.workbookPart, source_.workbookRelationships, error);
}

bool PackageLoader::LoadStyles(std::string& error) {
    ColorContext colors;
    const Relationship* theme = source_.workbookRelationships.FindType(rel::kTheme);
    std::string themeXml;
    // A theme that cannot be read only costs the colours that refer to it.
    if (theme && !theme->external && source_.archive.Find(theme->part) && Extract(theme->part, themeXml, error))
        colors.theme = ReadThemeColors(themeXml);
    // Runs whether or not the theme was read; an unread theme leaves an empty string here.
    Drop(themeXml);
    // Clears any message from a failed theme extraction, since that failure does not end the load.
    error.clear();
    const Relationship* styles = source_.workbookRelationships.FindType(rel::kStyles);
    if (styles && !styles->external) {
        source_.stylesPart = styles->part;
        if (!Extract(source_.stylesPart, source_.stylesXml, error)) return false;
    } else {
        // With no styles part, the default styles are indexed and `stylesPart` stays empty.
        source_.stylesXml = DefaultStylesXml();
    }
    if (!ReadStyles(source_.stylesPart, source_.stylesXml, colors, source_.styles, source_.formatsAsRead, error))
        return false;
    // The model starts with exactly the formats read. They are kept as read in the source so the
    // writer can tell which formats are original.
    book_.formats = source_.formatsAsRead;
    return true;
}

bool PackageLoader::LoadProperties(std::string_view type, PropertySet set, PropertiesPart& part,
                                   std::string& error) {
    const Relationship* found = source_.packageRelationships.FindType(type);
    // Missing, external or absent properties give an empty part rather than an error.
    if (!found || found->external || !source_.archive.Find(found->part)) {
        part = EmptyPropertiesPart(set);
        return true;
    }
    std::string xml;
    return Extract(found->part, xml, error) &&
           ReadPropertiesPart(found->part, std::move(xml), set, part, source_.propertiesAsRead, error);
}

bool PackageLoader::LoadSheets(std::string& error) {
    // Shared strings are read before the sheets that refer to them. Their markup is dropped once
    // the strings are copied out.
    const Relationship* strings = source_.workbookRelationships.FindType(rel::kSharedStrings);
    if (strings && !strings->external) {
        std::string xml;
        if (!Extract(strings->part, xml, error) ||
            !ReadSharedStrings(strings->part, xml, sharedStrings_, budget_, error))
            return false;
        Drop(xml);
    }
    const auto& entries = source_.workbook.sheetList;
    // Records each sheet's part so that a second sheet naming the same part is refused.
    std::set<std::string> parts;
    for (size_t position = 0; position < entries.size(); ++position) {
        const SheetEntry& entry = entries[position];
        const Relationship* link = source_.workbookRelationships.FindId(entry.relationshipId);
        if (!link || link->external) {
            error = "the sheet \"" + xml::ToUtf8(entry.name) + "\" has no part";
            return false;
        }
        if (!parts.insert(link->part).second) {
            error = "two sheets share the part " + link->part;
            return false;
        }
        auto sheet = std::make_unique<Sheet>();
        auto sheetSource = std::make_shared<XlsxSheetSource>();
        sheet->name = entry.name;
        sheet->visible = entry.visible;
        sheetSource->book = owner_;
        sheetSource->position = position;
        sheetSource->partName = link->part;
        // A chart sheet's part is not parsed, only required to exist.
        if (IsRelationshipType(link->type, rel::kChartsheet)) {
            // Its chart stays in the package; the model knows only that it is there.
            sheet->kind = sheetSource->kind = Sheet::Kind::ChartSheet;
            if (!source_.archive.Find(link->part)) {
                error = "the package lacks its part " + link->part;
                return false;
            }
        } else {
            // Worksheets, and the dialog and macro sheets that share their layout.
            std::string xml;
            if (!Extract(link->part, xml, error) ||
                !ReadWorksheet(link->part, xml, sharedStrings_, book_.formats.size(), *sheet, sheetSource->cells,
                               error, &budget_))
                return false;
            // The worksheet's markup is released once its cells and index are read.
            Drop(xml);
        }
        if (!ReadSheetCharts(owner_, *sheet, *sheetSource, error)) return false;
        // The source is attached only after charts are read, so that ReadSheetCharts can fill it
        // first.
        sheet->source = std::move(sheetSource);
        book_.sheets.push_back(std::move(sheet));
    }
    return true;
}

// Office documents that are not packages: encrypted workbooks and the
// legacy binary format share this compound-file signature.
bool IsCompoundFile(std::string_view bytes) {
    // Input shorter than the 8-byte signature is never taken for a compound file.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0;
}

}  // namespace

// The package's bytes are charged first, since the source holds them for as long as the workbook
// lives.
bool LoadPackage(std::string bytes, Workbook& book, std::string& error) {
    MemoryBudget budget;
    if (!budget.Charge(bytes.size())) {
        error = budget.Refusal();
        return false;
    }
    // Tested before the archive is opened, so these files get their own message instead of a
    // generic archive error.
    if (IsCompoundFile(bytes)) {
        error = "this is an encrypted workbook or a legacy binary file, not an Office Open XML package";
        return false;
    }
    auto source = std::make_shared<XlsxBookSource>();
    source->bytes = std::move(bytes);
    // Opened only after the bytes are moved into the source, because the archive refers into them.
    // Opening the local copy would leave it pointing at freed memory.
    if (!source->archive.Open(source->bytes, error)) {
        error = "not a workbook package: " + error;
        return false;
    }
    Workbook loaded;
    loaded.formats.clear();
    if (!PackageLoader(source, loaded, budget).Load(error)) return false;
    loaded.properties = source->propertiesAsRead;
    loaded.date1904 = source->workbook.date1904;
    loaded.source = std::move(source);
    // `book` is replaced only after every part has loaded, so a failure leaves it untouched.
    book = std::move(loaded);
    return true;
}

std::shared_ptr<XlsxBookSource> BlankSource() {
    // The package is built once, on the first call. Each call then loads it afresh, so no two
    // callers share a source.
    static const std::string package = [] {
        zip::ZipWriter writer(0x21, 0);  // 1980-01-01: fixed, so the template never varies
        std::string error, archive;
        writer.AddContent(kContentTypesPart,
                          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                          "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                          "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + std::string(ctype::kWorkbook) +
                          "\"/><Override PartName=\"/xl/styles.xml\" ContentType=\"" + std::string(ctype::kStyles) +
                          "\"/></Types>", error);
        writer.AddContent(kRootRelationshipsPart,
                          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"" + std::string(rel::kOfficeDocument) +
                          "\" Target=\"xl/workbook.xml\"/></Relationships>", error);
        writer.AddContent("xl/workbook.xml", EmptyWorkbookXml(), error);
        writer.AddContent("xl/_rels/workbook.xml.rels",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"" + std::string(rel::kStyles) +
                          "\" Target=\"styles.xml\"/></Relationships>", error);
        writer.AddContent("xl/styles.xml", DefaultStylesXml(), error);
        writer.Finish(archive, error);
        return archive;
    }();
    Workbook blank;
    std::string error;
    LoadPackage(package, blank, error);
    return std::static_pointer_cast<XlsxBookSource>(blank.source);
}

}  // namespace xlsx

bool ReadXlsx(const std::wstring& path, Workbook& out, std::wstring& error) {
    std::string bytes;
    // Files larger than kMaxPackageBytes are refused while they are read.
    if (!xlsx::ReadWholeFile(path, xlsx::kMaxPackageBytes, bytes, error)) return false;
    Workbook book;
    std::string problem;
    if (!xlsx::LoadPackage(std::move(bytes), book, problem)) {
        // The loader's UTF-8 message is converted to the UTF-16 text the caller takes.
        error = xml::ToUtf16(problem);
        return false;
    }
    // The path is set only on success, and `out` is replaced only then.
    book.path = path;
    out = std::move(book);
    return true;
}

}  // namespace sheet
