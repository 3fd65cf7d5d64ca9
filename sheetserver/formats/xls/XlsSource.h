// What a workbook read from a legacy file remembers of it: the content the
// model does not hold, so that a save can refuse rather than drop it.
#pragma once

#include "model/Workbook.h"

#include <string>
#include <vector>

namespace sheet::xls {

struct XlsBookSource : FormatSource {
    std::vector<std::wstring> contentOutsideModel;  // "macros", "drawings", ...
};

}  // namespace sheet::xls
