/*
 * Derives an open workbook's display name, folder and full name from its model path, and finds
 * where a sheet sits in its list.
 */
#include "OpenBook.h"

namespace sheetserver {

namespace {

// Either separator counts. For C:\Data\Sales.xlsx the last slash is at 7, so the name starts at 8
// and Folder keeps C:\Data; a bare Sales.xlsx gives 0 and an empty folder.
size_t NameStart(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

}  // namespace

std::wstring OpenBook::Name() const {
    if (model.path.empty()) return untitledName;
    return model.path.substr(NameStart(model.path));
}

std::wstring OpenBook::Folder() const {
    size_t start = NameStart(model.path);
    return start == 0 ? std::wstring() : model.path.substr(0, start - 1);
}

std::wstring OpenBook::FullName() const { return model.path.empty() ? untitledName : model.path; }

bool OpenBook::Contains(const sheet::Sheet* sheet) const { return IndexOf(sheet) >= 0; }

int OpenBook::IndexOf(const sheet::Sheet* sheet) const {
    for (size_t i = 0; i < model.sheets.size(); ++i) {
        if (model.sheets[i].get() == sheet) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace sheetserver
