// What a workbook read from a legacy or binary file remembers of it: the
// content the model does not hold, so that a save can refuse rather than
// drop it.
#pragma once

#include "model/Workbook.h"

#include <algorithm>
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

}  // namespace sheet::xls
