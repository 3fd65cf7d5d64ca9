// Cell formats in legacy workbooks: fonts, number formats, the colour
// palette and the extended formats (XF) that cells refer to. The writer
// turns the model's formats into these records; the reader turns the
// records back into the model's formats.
#pragma once

#include "formats/xls/BiffRecords.h"
#include "model/Workbook.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sheet::xls {

class BiffWriter;

// The XF index cells use for each of the model's formats.
struct StyleTable {
    std::vector<uint16_t> xfOfFormat;
};

// Writes PALETTE, FONT, FORMAT, XF and STYLE records for every format of
// the book; false, saying why, when a font name or number format cannot be
// written in this version.
bool WriteStyles(BiffWriter& writer, const Workbook& book, StyleTable& table, std::wstring& error);

// Collects the style records of a file as they are read, then answers the
// model format of each XF index.
class StyleReader {
public:
    StyleReader(BiffVersion version, uint16_t codePage) : version_(version), codePage_(codePage) {}
    void SetCodePage(uint16_t codePage) { codePage_ = codePage; }

    void ReadFont(std::string_view data);
    void ReadFormat(std::string_view data);
    void ReadXf(std::string_view data);
    void ReadPalette(std::string_view data);

    // Adds the formats the XFs describe to the book; then FormatOf answers.
    void Resolve(Workbook& book);
    uint32_t FormatOf(uint16_t xf) const;

private:
    struct Font {
        std::wstring name = L"Arial";
        double size = 10;
        bool bold = false, italic = false;
        uint16_t color = 0x7FFF;
        uint8_t underline = 0;
    };
    struct Xf {
        uint16_t font = 0, format = 0;
        uint8_t horizontal = 0, vertical = 2, rotation = 0, indent = 0;
        bool wrap = false, shrink = false;
    };

    int32_t ColorOf(uint16_t index) const;
    std::wstring NumberFormatOf(uint16_t id) const;

    BiffVersion version_;
    uint16_t codePage_;
    std::vector<Font> fonts_;
    std::map<uint16_t, std::wstring> numberFormats_;
    std::vector<Xf> xfs_;
    std::vector<int32_t> palette_;
    std::vector<uint32_t> formatOfXf_;
};

}  // namespace sheet::xls
