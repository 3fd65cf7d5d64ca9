// The workbooks open in one instance, in the order they were opened, and
// which of them is active.
#pragma once

#include "OpenBook.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sheetserver {

class OpenBooks {
public:
    OpenBooks() = default;
    OpenBooks(const OpenBooks&) = delete;
    OpenBooks& operator=(const OpenBooks&) = delete;
    // Whatever is still open is closed (its instance has gone).
    ~OpenBooks() { CloseAll(); }

    // Workbooks open in all the instances of this process.
    static size_t OpenInProcess();

    // Adds a workbook read from a file, or a new one when its path is empty
    // (it is then named Book1, Book2, ...). The workbook becomes active.
    std::shared_ptr<OpenBook> Add(sheet::Workbook model);
    // Marks the workbook closed and takes it out of the list.
    void Close(OpenBook& book);
    void CloseAll();

    size_t Count() const { return books_.size(); }
    // From 0; null outside the list.
    std::shared_ptr<OpenBook> At(size_t position) const;
    // By Name, letter case ignored; null when none.
    std::shared_ptr<OpenBook> FindByName(std::wstring_view name) const;
    // By full path, letter case ignored; null when none.
    std::shared_ptr<OpenBook> FindByPath(std::wstring_view path) const;
    // The last workbook opened or activated that is still open; null when
    // none is open.
    std::shared_ptr<OpenBook> Active() const;
    void Activate(const std::shared_ptr<OpenBook>& book);

private:
    std::vector<std::shared_ptr<OpenBook>> books_;
    std::weak_ptr<OpenBook> active_;
    int untitledCount_ = 0;
};

}  // namespace sheetserver
