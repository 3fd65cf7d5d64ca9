/*
 * Builds a phrase naming the kinds of workbook content that the model keeps only as stored bytes,
 * or does not hold at all. Chart sheets and chart objects are found from the sheets themselves.
 * Macros, drawings and pivot caches come from a package's part names, and a legacy source
 * contributes the list it gathered while reading. Each kind is named once, in the order it was
 * first found.
 */
#include "formats/xls/Xls.h"
#include "formats/xls/XlsSource.h"
#include "formats/xlsx/XlsxSource.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace sheet {

namespace {

// Keeps the order of insertion and ignores repeats, so a label reached by several sheets or parts
// appears once.
void Add(std::vector<std::wstring>& list, const std::wstring& what) {
    if (std::find(list.begin(), list.end(), what) == list.end()) list.push_back(what);
}

// The length check comes first, so a name shorter than the prefix is rejected before the leading
// part is compared through zip::SameName.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && zip::SameName(text.substr(0, prefix.size()), prefix);
}

// The parts of a package the model keeps only as stored bytes.
void PackageContent(const xlsx::XlsxBookSource& source, std::vector<std::wstring>& list) {
    // The else-if chain gives each part at most one label, and a repeated label adds nothing, so a
    // package with many drawing parts still yields one "drawings".
    for (const zip::ZipEntry& entry : source.archive.Entries()) {
        if (StartsWith(entry.name, "xl/vbaProject")) Add(list, L"macros");
        else if (StartsWith(entry.name, "xl/drawings/") || StartsWith(entry.name, "xl/charts/")) Add(list, L"drawings");
        else if (StartsWith(entry.name, "xl/pivotCache")) Add(list, L"pivot caches");
    }
}

}  // namespace

std::wstring ContentOutsideModel(const Workbook& book) {
    std::vector<std::wstring> list;
    if (std::any_of(book.sheets.begin(), book.sheets.end(),
                    [](const auto& sheet) { return sheet->kind == Sheet::Kind::ChartSheet; }))
        Add(list, L"chart sheets");
    // Charts added since the workbook was read have no stored part to find.
    if (std::any_of(book.sheets.begin(), book.sheets.end(),
                    [](const auto& sheet) { return !sheet->chartObjects.empty(); }))
        Add(list, L"drawings");
    // A missing source makes both casts yield null, so only the sheet checks above contribute.
    if (auto package = dynamic_cast<const xlsx::XlsxBookSource*>(book.source.get())) PackageContent(*package, list);
    if (auto legacy = dynamic_cast<const xls::XlsBookSource*>(book.source.get()))
        for (const std::wstring& what : legacy->contentOutsideModel) Add(list, what);

    // Joins the labels as "a, b and c": three labels give "chart sheets, drawings and macros", one
    // label stands alone, and an empty list gives empty text.
    std::wstring text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += i + 1 == list.size() ? L" and " : L", ";
        text += list[i];
    }
    return text;
}

// Gives the same phrase only for workbooks read from a legacy file; any other source, or none,
// gets empty text.
std::wstring LegacyContentOutsideModel(const Workbook& book) {
    auto legacy = dynamic_cast<const xls::XlsBookSource*>(book.source.get());
    return legacy ? ContentOutsideModel(book) : std::wstring();
}

}  // namespace sheet
