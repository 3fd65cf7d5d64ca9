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
    double width = 612;
    double height = 792;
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
