// How an automation object names a sheet of an open workbook. Every use
// checks that the workbook is still open and the sheet still in it, so that
// an object a client kept after Close or Delete fails cleanly instead of
// reaching freed memory.
#pragma once

#include "OpenBook.h"

#include <memory>

namespace sheetserver {

class SheetHandle {
public:
    SheetHandle(std::shared_ptr<OpenBook> book, sheet::Sheet* sheet) : book_(std::move(book)), sheet_(sheet) {}

    // Throw CallFailure when the workbook has been closed or the sheet deleted.
    OpenBook& Book() const;
    sheet::Sheet& Sheet() const;

    const std::shared_ptr<OpenBook>& SharedBook() const { return book_; }
    const sheet::Sheet* Identity() const { return sheet_; }

private:
    std::shared_ptr<OpenBook> book_;
    sheet::Sheet* sheet_;
};

// Throws CallFailure when the workbook has been closed.
OpenBook& CheckOpen(OpenBook& book);

}  // namespace sheetserver
