/*
 * Splits each sheet's used range into pages and draws each page as text and lines in points.
 * PaginateSheet sizes columns from their widest shown text and rows from their largest font. It
 * then picks a scale from the zoom or fit-to-pages settings and records the first column and row
 * of each band. LayOutPages paginates every requested sheet first, so the total page count is
 * known for &N. It then draws each page's gridlines, cell texts, header and footer, numbering
 * pages in the order they are produced across all sheets.
 */
#include "PageLayout.h"

#include <algorithm>
#include <cmath>

#include "CellDisplay.h"
#include "HeaderFooter.h"

namespace sheet::render {

namespace {

constexpr double kCellPadding = 2.5;    // between a cell's border and its text
constexpr double kMaxColumnWidth = 255;
// These bound the zoom percentage divided by 100, and any scale the fitting loop settles on.
constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 4;
// The limit on 2% reductions after the first try: 0.98^60 is about 0.30, so fitting can end near
// 30% of the computed scale unless kMinScale is reached first.
constexpr int kFitAttempts = 60;
// Alignment codes of the automation interface.
constexpr int32_t kAlignGeneral = 1;
// Any value other than these and kAlignGeneral draws the text left-aligned.
constexpr int32_t kAlignLeft = -4131;
constexpr int32_t kAlignCenter = -4108;
constexpr int32_t kAlignRight = -4152;

FontRequest FontOf(const CellFormat& format) { return {format.fontName, format.fontSize, format.bold, format.italic}; }

// A format index outside the book's table falls back to the first format, so the table must not be
// empty.
const CellFormat& FormatOf(const Workbook& book, const Cell& cell) {
    return cell.format < book.formats.size() ? book.formats[cell.format] : book.formats[0];
}

struct PrintableArea {
    double width = 0, height = 0;
    double pageWidth = 0, pageHeight = 0;
};

// The paper size is swapped for landscape, and each printable side stays at least 36 points
// however large the margins are.
PrintableArea AreaOf(const PageSetup& setup) {
    PrintableArea area;
    PaperPoints(setup.paperSize, area.pageWidth, area.pageHeight);
    if (setup.orientation == kLandscape) std::swap(area.pageWidth, area.pageHeight);
    area.width = std::max(36.0, area.pageWidth - setup.leftMargin - setup.rightMargin);
    area.height = std::max(36.0, area.pageHeight - setup.topMargin - setup.bottomMargin);
    return area;
}

// First index of each band when sizes (scaled) are packed into extent.
std::vector<int32_t> Breaks(const std::vector<double>& sizes, int32_t first, double scale, double extent) {
    // Example: sizes 100, 100, 100 at scale 1 in an extent of 250 give breaks at first and first +
    // 2, because 200 + 100 exceeds 250. A size larger than the extent still starts just one band,
    // since a break needs something already used. The 1e-6 stops sizes that fill the extent
    // exactly from spilling over through rounding. Empty sizes give no breaks.
    std::vector<int32_t> breaks;
    double used = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const double size = sizes[i] * scale;
        if (breaks.empty() || (used + size > extent + 1e-6 && used > 0)) {
            breaks.push_back(first + static_cast<int32_t>(i));
            used = 0;
        }
        used += size;
    }
    return breaks;
}

// Where each of the sizes first..last starts, and where the last ends, from origin.
std::vector<double> Edges(const std::vector<double>& sizes, int32_t first, int32_t last, double origin, double scale) {
    // first and last are indices into sizes, not sheet columns. The result has last - first + 2
    // edges, the final one being the end of the last size.
    std::vector<double> edges{origin};
    for (int32_t i = first; i <= last; ++i) edges.push_back(edges.back() + sizes[i] * scale);
    return edges;
}

double Sum(const std::vector<double>& sizes) {
    double sum = 0;
    for (double size : sizes) sum += size;
    return sum;
}

std::wstring FileNameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void DrawHeaderLine(const HeaderLine& line, double baseline, double left, double right, TextMeasure& measure,
                    PageDrawing& page) {
    for (int s = 0; s < 3; ++s) {
        double width = 0;
        for (const HeaderRun& run : line.sections[s]) width += measure.Width(run.text, run.font);
        // Each section is measured as a whole: left starts at left, centre is centred between left
        // and right, and right ends at right. Its runs then follow one another from that point.
        double x = s == 0 ? left : s == 1 ? (left + right - width) / 2 : right - width;
        for (const HeaderRun& run : line.sections[s]) {
            page.texts.push_back({x, baseline, run.text, run.font});
            x += measure.Width(run.text, run.font);
        }
    }
}

}  // namespace

SheetPagination PaginateSheet(const Workbook& book, const Sheet& sheet, TextMeasure& measure) {
    SheetPagination pagination;
    // An empty sheet returns with no sizes and no breaks.
    const std::optional<RangeRef> used = sheet.UsedRange();
    if (!used) return pagination;
    const RangeRef area = *used;
    pagination.lastColumn = area.last.col;
    pagination.lastRow = area.last.row;
    // Sizes are indexed from the used range's first column and row, and each starts at the
    // default.
    pagination.columnWidths.assign(area.last.col - area.first.col + 1, kDefaultColumnWidth);
    pagination.rowHeights.assign(area.last.row - area.first.row + 1, kDefaultRowHeight);
    // The model keeps no column widths: a column is as wide as its widest
    // text, within the application's limits, so that nothing is cut off.
    for (const auto& [ref, cell] : sheet.cells) {
        if (!cell.HasContent() || ref.row < area.first.row || ref.row > area.last.row || ref.col < area.first.col ||
            ref.col > area.last.col)
            continue;
        const CellFormat& format = FormatOf(book, cell);
        const std::wstring text = DisplayCellText(cell.value, format.numberFormat, book.date1904);
        double& width = pagination.columnWidths[ref.col - area.first.col];
        if (!text.empty())
            width = std::min(kMaxColumnWidth, std::max(width, measure.Width(text, FontOf(format)) + 2 * kCellPadding));
        double& height = pagination.rowHeights[ref.row - area.first.row];
        // Row height grows with the font: a 22-point font doubles the default height, while
        // smaller fonts never shrink it.
        height = std::max(height, format.fontSize * kDefaultRowHeight / 11);
    }

    const PageSetup& setup = sheet.pageSetup;
    const PrintableArea printable = AreaOf(setup);
    // With zoom on, the scale is the zoom percentage clamped to 0.1..4, and the loop below stops
    // after its first try.
    double scale = std::clamp(setup.zoom / 100.0, kMinScale, kMaxScale);
    if (!setup.zoomEnabled) {
        scale = 1;
        if (setup.fitToPagesWide > 0)
            scale = std::min(scale, setup.fitToPagesWide * printable.width / Sum(pagination.columnWidths));
        if (setup.fitToPagesTall > 0)
            scale = std::min(scale, setup.fitToPagesTall * printable.height / Sum(pagination.rowHeights));
        scale = std::max(scale, kMinScale);
    }
    for (int attempt = 0;; ++attempt) {
        pagination.columnBreaks = Breaks(pagination.columnWidths, area.first.col, scale, printable.width);
        pagination.rowBreaks = Breaks(pagination.rowHeights, area.first.row, scale, printable.height);
        // Too wide or too tall counts only in fit mode. The bands are then recounted at the
        // reduced scale until they fit, the attempts run out or the scale reaches its minimum.
        const bool tooWide = !setup.zoomEnabled && setup.fitToPagesWide > 0 &&
                             pagination.columnBreaks.size() > static_cast<size_t>(setup.fitToPagesWide);
        const bool tooTall = !setup.zoomEnabled && setup.fitToPagesTall > 0 &&
                             pagination.rowBreaks.size() > static_cast<size_t>(setup.fitToPagesTall);
        // Whole columns and rows per page can need a little less than the
        // computed scale.
        if ((!tooWide && !tooTall) || attempt == kFitAttempts || scale <= kMinScale) break;
        scale = std::max(kMinScale, scale * 0.98);
    }
    pagination.scale = scale;
    return pagination;
}

std::vector<PageDrawing> LayOutPages(const LayoutRequest& request, TextMeasure& measure) {
    const Workbook& book = *request.book;
    std::vector<SheetPagination> paginations;
    size_t total = 0;
    for (const Sheet* sheet : request.sheets) {
        paginations.push_back(PaginateSheet(book, *sheet, measure));
        total += paginations.back().PageCount();
    }

    HeaderContext context;
    context.pages = static_cast<int>(total);
    context.fileName = FileNameOf(book.path);
    // One date and time serves every page of the job.
    CurrentDateAndTime(context.date, context.time);

    std::vector<PageDrawing> pages;
    pages.reserve(total);
    for (size_t s = 0; s < request.sheets.size(); ++s) {
        const Sheet& sheet = *request.sheets[s];
        const SheetPagination& pagination = paginations[s];
        if (!pagination.PageCount()) continue;
        const PageSetup& setup = sheet.pageSetup;
        const PrintableArea printable = AreaOf(setup);
        const double scale = pagination.scale;
        // Break values are sheet columns and rows; subtracting these first values turns them into
        // indices into columnWidths and rowHeights.
        const int32_t firstCol = pagination.columnBreaks.front(), firstRow = pagination.rowBreaks.front();
        context.sheetName = sheet.name;

        // Column bands form the outer loop, so pages run down all row bands of one column band
        // before moving across.
        for (size_t across = 0; across < pagination.columnBreaks.size(); ++across) {
            const int32_t colStart = pagination.columnBreaks[across];
            // A band ends just before the next band's start, and the last band ends at the used
            // range's last column.
            const int32_t colEnd = across + 1 < pagination.columnBreaks.size() ? pagination.columnBreaks[across + 1] - 1
                                                                                : pagination.lastColumn;
            const std::vector<double> columnX =
                Edges(pagination.columnWidths, colStart - firstCol, colEnd - firstCol, setup.leftMargin, scale);

            for (size_t down = 0; down < pagination.rowBreaks.size(); ++down) {
                const int32_t rowStart = pagination.rowBreaks[down];
                const int32_t rowEnd =
                    down + 1 < pagination.rowBreaks.size() ? pagination.rowBreaks[down + 1] - 1 : pagination.lastRow;
                PageDrawing page;
                page.width = printable.pageWidth;
                page.height = printable.pageHeight;
                page.paperSize = setup.paperSize;
                page.landscape = setup.orientation == kLandscape;

                const std::vector<double> rowY =
                    Edges(pagination.rowHeights, rowStart - firstRow, rowEnd - firstRow, setup.topMargin, scale);

                if (setup.printGridlines) {
                    // Vertical lines at every column edge span the band's rows, and horizontal
                    // lines at every row edge span its columns, so both stay within this page's
                    // cells.
                    for (double lineX : columnX) page.lines.push_back({lineX, rowY.front(), lineX, rowY.back(), 0.5});
                    for (double lineY : rowY)
                        page.lines.push_back({columnX.front(), lineY, columnX.back(), lineY, 0.5});
                }

                // The walk starts at column 1 of rowStart and ends at the first key whose row
                // passes rowEnd. Cells outside the column band, or with no value, are skipped
                // here.
                for (auto it = sheet.cells.lower_bound({rowStart, 1}); it != sheet.cells.end() && it->first.row <= rowEnd;
                     ++it) {
                    const auto& [ref, cell] = *it;
                    if (ref.col < colStart || ref.col > colEnd || cell.value.IsEmpty()) continue;
                    const CellFormat& format = FormatOf(book, cell);
                    const std::wstring text = DisplayCellText(cell.value, format.numberFormat, book.date1904);
                    if (text.empty()) continue;
                    FontRequest font = FontOf(format);
                    // Only the font size is scaled here. Cell positions are scaled through columnX
                    // and rowY, while the margins are not scaled.
                    font.size *= scale;
                    const double left = columnX[ref.col - colStart], right = columnX[ref.col - colStart + 1];
                    const double width = measure.Width(text, font);
                    int32_t align = format.horizontalAlignment;
                    // General alignment puts numbers on the right, text on the left, and any other
                    // kind of value in the centre.
                    if (align == kAlignGeneral)
                        align = cell.value.kind == Value::Kind::Number ? kAlignRight
                                : cell.value.kind == Value::Kind::Text ? kAlignLeft
                                                                       : kAlignCenter;
                    const double padding = kCellPadding * scale;
                    const double textX = align == kAlignRight    ? right - padding - width
                                         : align == kAlignCenter ? (left + right - width) / 2
                                                                 : left + padding;
                    // The baseline sits 3.5 scaled points above the row's bottom edge. Text wider
                    // than its cell is not clipped.
                    const double baseline = rowY[ref.row - rowStart + 1] - 3.5 * scale;
                    page.texts.push_back({textX, baseline, text, font});
                }

                HeaderContext pageContext = context;
                // Page numbers run across all the sheets of the request, not per sheet.
                pageContext.page = static_cast<int>(pages.size()) + 1;
                HeaderLine header, footer;
                // A default FontRequest (11-point Calibri) is the starting font for every header
                // and footer part.
                const FontRequest headerFont;
                ExpandHeaderText(setup.Text(HeaderPart::LeftHeader), HeaderSection::Left, pageContext, headerFont,
                                 header);
                ExpandHeaderText(setup.Text(HeaderPart::CenterHeader), HeaderSection::Center, pageContext,
                                 headerFont, header);
                ExpandHeaderText(setup.Text(HeaderPart::RightHeader), HeaderSection::Right, pageContext, headerFont,
                                 header);
                ExpandHeaderText(setup.Text(HeaderPart::LeftFooter), HeaderSection::Left, pageContext, headerFont,
                                 footer);
                ExpandHeaderText(setup.Text(HeaderPart::CenterFooter), HeaderSection::Center, pageContext,
                                 headerFont, footer);
                ExpandHeaderText(setup.Text(HeaderPart::RightFooter), HeaderSection::Right, pageContext, headerFont,
                                 footer);
                const double left = setup.leftMargin, right = page.width - setup.rightMargin;
                // With the 11-point font, the header baseline lies 8.8 points below headerMargin,
                // and the footer baseline 2.2 points above the line footerMargin from the bottom
                // edge.
                DrawHeaderLine(header, setup.headerMargin + headerFont.size * 0.8, left, right, measure, page);
                DrawHeaderLine(footer, page.height - setup.footerMargin - headerFont.size * 0.2, left, right,
                               measure, page);
                pages.push_back(std::move(page));
            }
        }
    }
    return pages;
}

}  // namespace sheet::render
