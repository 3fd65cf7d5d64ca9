// What a workbook read from a legacy or binary file remembers of it: the
// content the model does not hold, so that a save can refuse rather than
// drop it.
#pragma once

#include "model/Workbook.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace sheet::xls {

struct XlsBookSource : FormatSource {
    std::vector<std::wstring> contentOutsideModel;  // "macros", "drawings", ...

    void Note(const wchar_t* what) {
        if (std::find(contentOutsideModel.begin(), contentOutsideModel.end(), what) == contentOutsideModel.end())
            contentOutsideModel.push_back(what);
    }
};

// Adds a chart sheet of a legacy or binary file to the book: its chart
// stays outside the model, which knows only that it is there.
inline void AddChartSheet(Workbook& book, const std::wstring& name, bool visible) {
    auto sheet = std::make_unique<Sheet>();
    sheet->kind = Sheet::Kind::ChartSheet;
    sheet->name = name;
    sheet->visible = visible;
    book.sheets.push_back(std::move(sheet));
}

}  // namespace sheet::xls
