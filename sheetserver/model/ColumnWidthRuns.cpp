/*
 * Folds the sorted width map into runs in one pass, comparing each column's stored width with that
 * of its run's first column.
 */
#include "model/ColumnWidthRuns.h"

#include <iterator>

namespace sheet {

std::vector<ColumnWidthRun> ColumnWidthRuns(const std::map<int32_t, double>& widths, int32_t lastColumn,
                                            const std::function<double(double)>& stored) {
    std::vector<ColumnWidthRun> runs;
    for (auto at = widths.begin(); at != widths.end() && at->first <= lastColumn;) {
        ColumnWidthRun run{at->first, at->first, at->second};
        const double width = stored(at->second);
        // A run ends at a gap in column numbers, past lastColumn, or where the stored width
        // differs; it keeps its first column's unrounded width.
        for (++at; at != widths.end() && at->first == run.last + 1 && at->first <= lastColumn &&
                   stored(at->second) == width;
             ++at)
            run.last = at->first;
        runs.push_back(run);
    }
    return runs;
}

}  // namespace sheet
