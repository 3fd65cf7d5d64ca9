/*
 * Maps model cell formats to cellXfs indexes and adds whatever is new to the styles part as text
 * edits. XfFor is the entry point: a format read and unchanged keeps its own index, and any other
 * becomes a new xf built on a base xf. The base's font id and number format id are reused when the
 * model values match; otherwise FontFor and NumberFormatFor supply them, sharing duplicates by
 * markup and by format code. New fonts, xfs and number formats are numbered after the ones read
 * and queued in that order, so each id matches its position once Finish appends the queues. Finish
 * is const and only reads the queues, so it belongs after the last XfFor call.
 */
#include "formats/xlsx/StylesWriter.h"

#include <algorithm>

#include "formats/xlsx/CellValues.h"
#include "formats/xlsx/NumberFormats.h"
#include "formats/xlsx/StyleNames.h"
#include "formats/xml/XmlWriter.h"

namespace sheet::xlsx {
namespace {

// Compares only the font fields the model holds; when they all match the base, FontFor hands back
// the base xf's font id as it is.
bool SameFont(const CellFormat& a, const CellFormat& b) {
    return a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.color == b.color;
}

// Compares only the alignment fields the model holds; a match lets BuildXf copy the base alignment
// element byte for byte, including any attribute not listed here.
bool SameAlignment(const CellFormat& a, const CellFormat& b) {
    return a.horizontalAlignment == b.horizontalAlignment && a.verticalAlignment == b.verticalAlignment &&
           a.wrapText == b.wrapText && a.orientation == b.orientation && a.indentLevel == b.indentLevel &&
           a.shrinkToFit == b.shrinkToFit;
}

// Font children that the model does not represent, kept from the base font.
bool IsKeptStyleChild(std::string_view name) {
    return name == "strike" || name == "condense" || name == "extend" || name == "outline" || name == "shadow" ||
           name == "vertAlign";
}

// Children that say which typeface family a name belongs to; they no longer
// apply once the name changes ("scheme" would even override the name).
bool IsTypefaceChild(std::string_view name) { return name == "family" || name == "charset" || name == "scheme"; }

// The value goes in between double quotes exactly as given, so callers pass text that is already
// escaped.
void AppendAttribute(std::string& out, std::string_view name, std::string_view escapedValue) {
    out.append(" ").append(name).append("=\"").append(escapedValue).append("\"");
}

// Converts wide text to UTF-8 escaped for use inside a double-quoted attribute.
std::string Escaped(std::wstring_view text) {
    std::string out;
    xml::AppendEscapedAttribute(out, text);
    return out;
}

}  // namespace

StylesWriter::StylesWriter(const StylesIndex& index, std::string_view xml,
                           const std::vector<CellFormat>& formatsAsRead, const std::vector<CellFormat>& formats)
    : index_(index), xml_(xml), formatsAsRead_(formatsAsRead), formats_(formats) {
    // New custom ids start at kFirstCustomNumberFormatId or one past the highest id read,
    // whichever is larger; if the read ids are F and F+6, the first new one is F+7. emplace keeps
    // the first id met for a code listed twice.
    nextNumberFormatId_ = kFirstCustomNumberFormatId;
    for (const auto& [id, code] : index_.customNumberFormats) {
        numberFormatIds_.emplace(code, id);
        nextNumberFormatId_ = std::max(nextNumberFormatId_, id + 1);
    }
}

// All three lengths are checked because the read formats, the read xfs and the current formats can
// differ in size; a format past any of them, or one edited since reading, is not original.
bool StylesWriter::IsOriginal(uint32_t format) const {
    return format < formatsAsRead_.size() && format < index_.xfList.size() && format < formats_.size() &&
           formats_[format] == formatsAsRead_[format];
}

uint32_t StylesWriter::XfFor(uint32_t format, uint32_t previousXf) {
    // A format index the model does not have is treated as format 0.
    if (format >= formats_.size()) format = 0;
    if (IsOriginal(format)) return format;
    // A read format edited in place builds on itself; a new one on what the
    // cell had.
    uint32_t base = format < formatsAsRead_.size() ? format : previousXf;
    // A previous xf outside the read list falls back to xf 0 as the base.
    if (base >= index_.xfList.size()) base = 0;
    // The key holds the base as well, because the same new format on cells that had different xfs
    // must keep each one's fills and borders, so each pair gets its own xf.
    auto key = std::make_pair(format, base);
    auto found = xfByKey_.find(key);
    if (found != xfByKey_.end()) return found->second;
    const CellFormat& wanted = formats_[format];
    uint32_t fontId = FontFor(wanted, base);
    uint32_t numFmtId = NumberFormatFor(wanted, base);
    newXfs_.push_back(BuildXf(wanted, base, fontId, numFmtId));
    // The new xf comes after all read xfs: with 20 read and this the third new one, its index is
    // 20 + 3 - 1 = 22.
    uint32_t xf = uint32_t(index_.xfList.size() + newXfs_.size() - 1);
    xfByKey_.emplace(key, xf);
    return xf;
}

std::string StylesWriter::Raw(const ElementSpan& span) const {
    // The copy runs from where the start tag begins up to span.end.
    return std::string(xml_.substr(span.start.begin, span.end - span.start.begin));
}

uint32_t StylesWriter::FontFor(const CellFormat& format, uint32_t baseXf) {
    // With no base xf, base is a default CellFormat, and BuildFont gets no base font to copy from.
    const XfAsRead* xf = baseXf < index_.xfList.size() ? &index_.xfList[baseXf] : nullptr;
    const CellFormat& base = baseXf < formatsAsRead_.size() ? formatsAsRead_[baseXf] : CellFormat{};
    if (xf && SameFont(format, base)) return xf->fontId;
    const FontAsRead* baseFont = xf && xf->fontId < index_.fontList.size() ? &index_.fontList[xf->fontId] : nullptr;
    std::string markup = BuildFont(format, baseFont);
    // Equal markup means an equal font, so two formats that differ only outside the font share one
    // new font entry.
    auto found = fontByMarkup_.find(markup);
    if (found != fontByMarkup_.end()) return found->second;
    // New fonts are numbered after all read fonts, in the order they are queued.
    uint32_t id = uint32_t(index_.fontList.size() + newFonts_.size());
    fontByMarkup_.emplace(markup, id);
    newFonts_.push_back(std::move(markup));
    return id;
}

uint32_t StylesWriter::NumberFormatFor(const CellFormat& format, uint32_t baseXf) {
    // The order of lookups is: the base xf's id when the format code is unchanged, then a built-in
    // id, then a stored custom id, and only then a new id queued for Finish.
    if (baseXf < index_.xfList.size() && baseXf < formatsAsRead_.size() &&
        format.numberFormat == formatsAsRead_[baseXf].numberFormat)
        return index_.xfList[baseXf].numFmtId;
    if (auto builtIn = BuiltInNumberFormatId(format.numberFormat)) return *builtIn;
    auto stored = numberFormatIds_.find(format.numberFormat);
    if (stored != numberFormatIds_.end()) return stored->second;
    uint32_t id = nextNumberFormatId_++;
    numberFormatIds_.emplace(format.numberFormat, id);
    newNumberFormats_.emplace_back(id, format.numberFormat);
    return id;
}

std::string StylesWriter::BuildFont(const CellFormat& format, const FontAsRead* base) const {
    auto keptChildren = [&](auto&& keep) {
        std::string out;
        if (!base) return out;
        for (const auto& child : base->children)
            if (keep(child.localName)) out += Raw(child.span);
        return out;
    };
    // Children go in a fixed order: b, i, the kept style children other than vertAlign, u,
    // vertAlign, sz, color, name, then the typeface children.
    std::string font = Open("font") + ">";
    if (format.bold) font += Open("b") + "/>";
    if (format.italic) font += Open("i") + "/>";
    font += keptChildren([](std::string_view n) { return IsKeptStyleChild(n) && n != "vertAlign"; });
    if (auto underline = UnderlineName(format.underline)) {
        font += Open("u");
        // "single" is left out because a u element without val already means a single underline.
        if (*underline != "single") AppendAttribute(font, "val", *underline);
        font += "/>";
    }
    font += keptChildren([](std::string_view n) { return n == "vertAlign"; });
    std::string size;
    AppendNumber(size, format.fontSize);
    font += Open("sz") + " val=\"" + size + "\"/>";
    const ChildElement* color = nullptr;
    // When the base font has more than one color child, the last one is used.
    if (base)
        for (const auto& child : base->children)
            if (child.localName == "color") color = &child;
    // An unchanged color keeps the base's color element as written. Otherwise an rgb color is
    // written, unless the color is 0 and the base had no color element, in which case none is
    // written.
    if (base && format.color == base->color && color) font += Raw(color->span);
    else if (format.color != 0 || color) font += Open("color") + " rgb=\"" + ArgbText(format.color) + "\"/>";
    font += Open("name") + " val=\"" + Escaped(format.fontName) + "\"/>";
    // family, charset and scheme are copied only while the font name stays the base's own.
    if (base && base->name == format.fontName) font += keptChildren(IsTypefaceChild);
    font += Close("font");
    return font;
}

std::string StylesWriter::BuildXf(const CellFormat& format, uint32_t baseXf, uint32_t fontId,
                                  uint32_t numFmtId) const {
    const XfAsRead* base = baseXf < index_.xfList.size() ? &index_.xfList[baseXf] : nullptr;
    std::string xf = Open("xf");
    AppendAttribute(xf, "numFmtId", std::to_string(numFmtId));
    AppendAttribute(xf, "fontId", std::to_string(fontId));
    bool hasFill = false, hasBorder = false, hasStyle = false;
    if (base) {
        for (const auto& [name, raw] : base->attributes) {
            std::string_view local = xml::LocalPart(name);
            if (local == "numFmtId" || local == "fontId" || local == "applyNumberFormat" || local == "applyFont" ||
                local == "applyAlignment")
                continue;
            hasFill |= local == "fillId";
            hasBorder |= local == "borderId";
            hasStyle |= local == "xfId";
            std::string value(raw);
            // Values that were single-quoted may hold a double quote.
            for (size_t at = value.find('"'); at != value.npos; at = value.find('"', at))
                value.replace(at, 1, "&quot;");
            AppendAttribute(xf, name, value);
        }
    }
    if (!hasFill) AppendAttribute(xf, "fillId", "0");
    if (!hasBorder) AppendAttribute(xf, "borderId", "0");
    if (!hasStyle) AppendAttribute(xf, "xfId", "0");
    AppendAttribute(xf, "applyNumberFormat", "1");
    AppendAttribute(xf, "applyFont", "1");
    AppendAttribute(xf, "applyAlignment", "1");

    std::string children;
    // With no base xf, the base format is a default CellFormat, so alignment is written only when
    // it differs from the default.
    const CellFormat& baseFormat = base && baseXf < formatsAsRead_.size() ? formatsAsRead_[baseXf] : CellFormat{};
    const ChildElement* baseAlignment = nullptr;
    if (base)
        for (const auto& child : base->children)
            if (child.localName == "alignment") baseAlignment = &child;
    // An unchanged alignment keeps the base element as written. A format whose alignment equals
    // the default gets no alignment element, even when the base had one: a base centered
    // horizontally, now default, loses its alignment.
    if (baseAlignment && SameAlignment(format, baseFormat)) {
        children += Raw(baseAlignment->span);
    } else if (!SameAlignment(format, CellFormat{})) {
        children += Open("alignment");
        // "general" and "bottom" are left out because omitted horizontal and vertical attributes
        // already mean these.
        if (auto name = HorizontalName(format.horizontalAlignment); name && *name != "general")
            AppendAttribute(children, "horizontal", *name);
        if (auto name = VerticalName(format.verticalAlignment); name && *name != "bottom")
            AppendAttribute(children, "vertical", *name);
        if (int rotation = RotationFromOrientation(format.orientation))
            AppendAttribute(children, "textRotation", std::to_string(rotation));
        if (format.wrapText) AppendAttribute(children, "wrapText", "1");
        if (format.indentLevel > 0) AppendAttribute(children, "indent", std::to_string(format.indentLevel));
        if (format.shrinkToFit) AppendAttribute(children, "shrinkToFit", "1");
        children += "/>";
    }
    // Every other child of the base xf is copied after the alignment as written, so the parts the
    // model does not hold carry over.
    if (base)
        for (const auto& child : base->children)
            if (child.localName != "alignment") children += Raw(child.span);
    // An xf with no children is written as an empty element.
    if (children.empty()) return xf + "/>";
    return xf + ">" + children + Close("xf");
}

bool StylesWriter::Finish(std::string& out, std::string& error) const {
    xml::TextEdits edits;
    // Updates the list's count when it has one. A list written as an empty element gets its tag
    // end replaced by ">", the items and a closing tag; any other list gets the items inserted
    // just before its closing tag.
    auto append = [&](const StyleList& list, std::string_view localName, size_t total, const std::string& items) {
        if (list.count.present) edits.Replace(list.count.valueBegin, list.count.valueEnd, std::to_string(total));
        if (list.span.start.empty)
            edits.Replace(list.span.start.CloseAt(), list.span.start.end,
                          ">" + items + Close(localName));
        else
            edits.Insert(list.closeBegin, items);
    };
    if (!newNumberFormats_.empty()) {
        std::string items;
        for (const auto& [id, code] : newNumberFormats_)
            items += Open("numFmt") + " numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + Escaped(code) +
                     "\"/>";
        // The count covers read and new custom formats together, since the new ones are appended
        // after the read ones.
        size_t total = index_.customNumberFormats.size() + newNumberFormats_.size();
        if (index_.numFmts.present)
            append(index_.numFmts, "numFmts", total, items);
        else
            edits.Insert(index_.styleSheetContentBegin, Open("numFmts") + " count=\"" + std::to_string(total) +
                                                            "\">" + items + Close("numFmts"));
    }
    if (!newFonts_.empty()) {
        // A missing font list is an error instead of being created, and so is a missing cellXfs
        // list below, and out is then left untouched.
        if (!index_.fonts.present) {
            error = "the styles part has no font list to add fonts to";
            return false;
        }
        std::string items;
        for (const auto& font : newFonts_) items += font;
        append(index_.fonts, "fonts", index_.fontList.size() + newFonts_.size(), items);
    }
    if (!newXfs_.empty()) {
        if (!index_.cellXfs.present) {
            error = "the styles part has no cell format list to add formats to";
            return false;
        }
        std::string items;
        for (const auto& xf : newXfs_) items += xf;
        append(index_.cellXfs, "cellXfs", index_.xfList.size() + newXfs_.size(), items);
    }
    // All edits are applied together to the original markup, so the offsets recorded when reading
    // stay valid.
    if (!edits.Apply(xml_, out)) {
        error = "the styles part could not be extended";
        return false;
    }
    return true;
}

}  // namespace sheet::xlsx
