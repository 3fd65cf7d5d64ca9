/*
 * Turns the typed width list into column starts and types, and packs those columns into the
 * VARIANT array that OpenText takes as FieldInfo.
 */
#include "converter/FixedWidthLayout.h"

#include "automation/Arguments.h"
#include "automation/Variant.h"
#include "util/Text.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

constexpr wchar_t kSeparators[] = L" \t;";

}  // namespace

std::vector<FixedWidthColumn> ParseFixedWidths(std::wstring_view widths) {
    std::wstring text(widths);
    // Trimming first keeps leading or trailing blanks and semicolons from making an extra width.
    TrimChars(text, kSeparators);
    std::vector<FixedWidthColumn> columns;
    long long start = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t end = std::min(text.find(L';', position), text.size());
        const long long width = TextToInt(std::wstring_view(text).substr(position, end - position));
        // Trace of "3;-2;5;1": {0,General}, start 3; {3,Skip}, start 5; {5,General}, start 10;
        // {10,General}, start 11; then {11,General} after the loop for the rest of the line.
        columns.push_back({static_cast<int>(start), width < 0 ? xl::kColumnSkip : xl::kColumnGeneral});
        start += std::llabs(width);
        // The running start is a long long, so an overflow is caught here before the cast to int.
        if (start > INT_MAX) return {};
        // Skipping every separator lets ";;" or "; " count as one gap; npos ends the loop.
        position = text.find_first_not_of(kSeparators, end);
    }
    if (!columns.empty()) columns.push_back({static_cast<int>(start), xl::kColumnGeneral});
    return columns;
}

bool MakeFieldInfo(const std::vector<FixedWidthColumn>& columns, VARIANT& output) {
    // Output is made empty first, so every false return below leaves it empty.
    VariantInit(&output);
    SAFEARRAYBOUND bounds{static_cast<ULONG>(columns.size()), 0};
    CVariant list;
    list.parray = SafeArrayCreate(VT_VARIANT, 1, &bounds);
    if (!list.parray) return false;
    list.vt = VT_ARRAY | VT_VARIANT;
    for (LONG index = 0; index < static_cast<LONG>(columns.size()); ++index) {
        const FixedWidthColumn& column = columns[static_cast<std::size_t>(index)];
        const int pair[] = {column.Start, column.Type};
        CVariant element;
        if (!MakeIntMatrix(1, 2, pair, element) || FAILED(SafeArrayPutElement(list.parray, &index, &element)))
            return false;
    }
    output = list;
    VariantInit(&list);  // the array is output's now
    return true;
}
