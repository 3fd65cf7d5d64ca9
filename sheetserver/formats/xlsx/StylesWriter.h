// Gives each cell written the cellXfs index for its model format. Formats
// that were read keep their index; any other format is appended to the
// styles part as a new cell format (with a new font and number format where
// needed), built on the one the cell had before so that what the model does
// not represent (fills, borders, protection) stays. Existing entries are
// never rewritten.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "formats/xlsx/Styles.h"
#include "model/Workbook.h"

namespace sheet::xlsx {

class StylesWriter {
public:
    StylesWriter(const StylesIndex& index, std::string_view xml, const std::vector<CellFormat>& formatsAsRead,
                 const std::vector<CellFormat>& formats);

    // True when format `format` is one read from the file, unchanged.
    bool IsOriginal(uint32_t format) const;

    // The cellXfs index for a cell with model format `format` that had
    // cellXfs index `previousXf` when read (0 for a new cell).
    uint32_t XfFor(uint32_t format, uint32_t previousXf);

    bool Changed() const { return !newXfs_.empty(); }

    // The styles part with the appended entries.
    bool Finish(std::string& xml, std::string& error) const;

private:
    uint32_t FontFor(const CellFormat& format, uint32_t baseXf);
    uint32_t NumberFormatFor(const CellFormat& format, uint32_t baseXf);
    std::string BuildFont(const CellFormat& format, const FontAsRead* base) const;
    std::string BuildXf(const CellFormat& format, uint32_t baseXf, uint32_t fontId, uint32_t numFmtId) const;
    std::string Raw(const ElementSpan& span) const;
    std::string Tag(std::string_view localName) const { return index_.prefix + std::string(localName); }
    std::string Open(std::string_view localName) const { return std::string(1, '<').append(Tag(localName)); }
    std::string Close(std::string_view localName) const { return std::string("</").append(Tag(localName)).append(">"); }

    const StylesIndex& index_;
    std::string_view xml_;
    const std::vector<CellFormat>& formatsAsRead_;
    const std::vector<CellFormat>& formats_;

    std::map<std::pair<uint32_t, uint32_t>, uint32_t> xfByKey_;   // (format, base) -> new xf index
    std::vector<std::string> newXfs_;
    std::map<std::string, uint32_t> fontByMarkup_;
    std::vector<std::string> newFonts_;
    std::map<std::wstring, uint32_t> numberFormatIds_;  // stored formats, read and new
    std::vector<std::pair<uint32_t, std::wstring>> newNumberFormats_;
    uint32_t nextNumberFormatId_ = 0;
};

}  // namespace sheet::xlsx
