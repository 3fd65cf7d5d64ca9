/*
 * Checks a proposed sheet name against the length, character, apostrophe and uniqueness rules,
 * throwing CallFailure with the name quoted.
 */
#include "SheetNames.h"

#include "DispatchError.h"

namespace sheetserver {

namespace {

constexpr size_t kMaxSheetNameLength = 31;

}  // namespace

void CheckSheetName(const OpenBook& book, const sheet::Sheet& renamed, std::wstring_view name) {
    const std::wstring quoted = L"'" + std::wstring(name) + L"'";
    if (name.empty() || name.size() > kMaxSheetNameLength)
        throw CallFailure(L"A sheet name must have 1 to 31 characters; " + quoted + L" has " +
                          std::to_wstring(name.size()) + L".");
    if (name.find_first_of(L"[]:*?/\\") != std::wstring_view::npos)
        throw CallFailure(L"A sheet name cannot hold any of [ ] : * ? / \\ (" + quoted + L").");
    // The empty name was refused above, so front and back have a character to read.
    if (name.front() == L'\'' || name.back() == L'\'')
        throw CallFailure(L"A sheet name cannot start or end with an apostrophe (" + quoted + L").");
    const sheet::Sheet* existing = book.model.FindSheet(name);
    // The sheet being renamed may keep its own name, so renaming a sheet to the name it already
    // has passes.
    if (existing && existing != &renamed)
        throw CallFailure(L"The workbook already has a sheet named " + quoted + L".");
}

}  // namespace sheetserver
