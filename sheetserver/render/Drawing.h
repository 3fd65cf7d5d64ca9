// Device-independent pages: text runs and lines in points, measured from the
// page's top-left corner, which every back end (PDF, XPS, GDI) draws alike.
#pragma once

#include <string>
#include <vector>

namespace sheet::render {

struct FontRequest {
    std::wstring name = L"Calibri";
    double size = 11;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontRequest&) const = default;
};

struct TextItem {
    double x = 0;         // left end of the baseline
    double baseline = 0;  // from the top of the page
    std::wstring text;
    FontRequest font;
};

struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
};

struct PageDrawing {
    double width = 612;   // as the page is seen, landscape or portrait
    double height = 792;
    int paperSize = 1;    // the page setup's code, the same as the printer's
    bool landscape = false;
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
};

// Widths of text as the back ends will draw it.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double Width(const std::wstring& text, const FontRequest& font) = 0;
};

}  // namespace sheet::render
