// The styles part of a binary workbook: number formats, fonts, fills,
// borders and the cell formats (XF) that cells refer to. Cell format i of
// a written part is the model's format i; reading turns the cell formats
// back into the model's formats.
#pragma once

#include "model/Workbook.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sheet::xlsb {

// The styles part for every format of the book.
std::string WriteStylesPart(const Workbook& book);

// Adds the formats of the part's cell formats to the book and gives the
// model format of each cell format index; false, saying why, for a damaged
// part. `themeColors`: RGB by theme index, from the package's theme part
// (empty without one).
bool ReadStylesPart(std::string_view part, const std::vector<uint32_t>& themeColors, Workbook& book,
                    std::vector<uint32_t>& formatOfXf, std::wstring& error);

}  // namespace sheet::xlsb
