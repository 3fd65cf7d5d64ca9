// A sheet's column widths as the file formats store them: one entry per run
// of adjacent columns whose widths are stored alike.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace sheet {

struct ColumnWidthRun {
    int32_t first = 1, last = 1;  // columns from 1
    double characters = 0;        // the width of the run's first column
};

// The runs of `widths` (columns from 1, widths in characters) up to
// `lastColumn`; two neighbours join a run when `stored` (the format's stored
// form of a width, after its rounding) makes them equal.
std::vector<ColumnWidthRun> ColumnWidthRuns(const std::map<int32_t, double>& widths, int32_t lastColumn,
                                            const std::function<double(double)>& stored);

}  // namespace sheet
