// Workbook.BuiltinDocumentProperties: the built-in document properties
// (Title, Author, Creation Date, ...) by name, each with its Type and Value.
#pragma once

#include "DispatchObject.h"
#include "OpenBook.h"

#include <memory>

namespace sheetserver {

class BuiltinProperties final : public DispatchObject {
public:
    explicit BuiltinProperties(std::shared_ptr<OpenBook> book) : book_(std::move(book)) {}

protected:
    const MemberTable& Members() const override;

private:
    void GetCount(Invocation& call);
    void Item(Invocation& call);
    // Built-in properties cannot be added; only a name already there is taken.
    void Add(Invocation& call);

    std::shared_ptr<OpenBook> book_;
};

}  // namespace sheetserver
