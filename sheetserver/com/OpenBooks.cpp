/*
 * Keeps one instance's open workbooks as a shared_ptr list, with a weak pointer to the active one.
 * A process-wide counter follows opens and closes across all instances, and the server's idle
 * check reads it.
 */
#include "OpenBooks.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace sheetserver {

namespace {

std::atomic<size_t> openInProcess{0};

bool SameText(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

std::shared_ptr<OpenBook> OpenBooks::Add(sheet::Workbook model) {
    auto book = std::make_shared<OpenBook>();
    book->model = std::move(model);
    // Only untitled books draw a number, and a number is never given back, so after Book1 is
    // closed the next new workbook is Book2.
    if (book->model.path.empty()) book->untitledName = L"Book" + std::to_wstring(++untitledCount_);
    books_.push_back(book);
    ++openInProcess;
    active_ = book;
    return book;
}

void OpenBooks::Close(OpenBook& book) {
    book.closed = true;
    // erase_if returns how many entries went, so closing a book that is not in the list, or
    // closing it twice, leaves the counter alone.
    openInProcess -= std::erase_if(books_, [&](const std::shared_ptr<OpenBook>& open) { return open.get() == &book; });
}

void OpenBooks::CloseAll() {
    for (const auto& book : books_) book->closed = true;
    openInProcess -= books_.size();
    books_.clear();
}

size_t OpenBooks::OpenInProcess() { return openInProcess; }

std::shared_ptr<OpenBook> OpenBooks::At(size_t position) const {
    return position < books_.size() ? books_[position] : nullptr;
}

std::shared_ptr<OpenBook> OpenBooks::FindByName(std::wstring_view name) const {
    for (const auto& book : books_) {
        if (SameText(book->Name(), name)) return book;
    }
    return nullptr;
}

std::shared_ptr<OpenBook> OpenBooks::FindByPath(std::wstring_view path) const {
    for (const auto& book : books_) {
        // Untitled books are skipped, so an empty path given here never matches one.
        if (!book->model.path.empty() && SameText(book->model.path, path)) return book;
    }
    return nullptr;
}

std::shared_ptr<OpenBook> OpenBooks::Active() const {
    auto active = active_.lock();
    // A closed or destroyed active book falls back to the last one in the list.
    if (active && !active->closed) return active;
    return books_.empty() ? nullptr : books_.back();
}

void OpenBooks::Activate(const std::shared_ptr<OpenBook>& book) { active_ = book; }

}  // namespace sheetserver
