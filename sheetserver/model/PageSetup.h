// How a worksheet is printed: paper, orientation, scaling, margins, header
// and footer. Held in memory while the workbook is open; the file formats
// do not store it yet, so a print setting lasts until the workbook closes.
#pragma once

#include <cstdint>
#include <string>

namespace sheet {

// Paper sizes and orientations in the automation interface's codes.
namespace Paper {
inline constexpr int32_t kLetter = 1;
inline constexpr int32_t kLegal = 5;
inline constexpr int32_t kA3 = 8;
inline constexpr int32_t kA4 = 9;
inline constexpr int32_t kA4Small = 10;
inline constexpr int32_t kA5 = 11;
inline constexpr int32_t kB4 = 12;
inline constexpr int32_t kB5 = 13;
}  // namespace Paper
inline constexpr int32_t kPortrait = 1;
inline constexpr int32_t kLandscape = 2;

enum class HeaderPart { LeftHeader, CenterHeader, RightHeader, LeftFooter, CenterFooter, RightFooter, Count };

struct PageSetup {
    int32_t paperSize = Paper::kLetter;
    int32_t orientation = kPortrait;
    // Scaling by percent (10 to 400) while zoomEnabled; otherwise the sheet
    // is fitted into so many pages across and down, 0 meaning no limit.
    bool zoomEnabled = true;
    int32_t zoom = 100;
    int32_t fitToPagesWide = 1;
    int32_t fitToPagesTall = 1;
    bool printGridlines = false;
    std::wstring texts[static_cast<int>(HeaderPart::Count)];
    // In points, the application's defaults.
    double leftMargin = 0.7 * 72;
    double rightMargin = 0.7 * 72;
    double topMargin = 0.75 * 72;
    double bottomMargin = 0.75 * 72;
    double headerMargin = 0.3 * 72;
    double footerMargin = 0.3 * 72;

    std::wstring& Text(HeaderPart part) { return texts[static_cast<int>(part)]; }
    const std::wstring& Text(HeaderPart part) const { return texts[static_cast<int>(part)]; }
};

// Width and height in points of the paper, portrait; Letter for codes not known.
void PaperPoints(int32_t paperSize, double& width, double& height);

}  // namespace sheet
