/*
 * Checks, at each use of a handle, that its workbook is open and its sheet still in it.
 */
#include "SheetHandle.h"

#include "DispatchError.h"

namespace sheetserver {

OpenBook& CheckOpen(OpenBook& book) {
    if (book.closed) throw CallFailure(L"The workbook '" + book.Name() + L"' has been closed.");
    return book;
}

OpenBook& SheetHandle::Book() const { return CheckOpen(*book_); }

sheet::Sheet& SheetHandle::Sheet() const {
    // Book() runs first, so a closed workbook is reported before a deleted sheet.
    if (!Book().Contains(sheet_)) throw CallFailure(L"The sheet has been deleted.");
    return *sheet_;
}

}  // namespace sheetserver
