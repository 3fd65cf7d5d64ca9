// Chosen built-in document properties (title, subject, author, ...) written
// into every workbook. It works on the workbook as a whole: ApplyToObject,
// SheetName and Range play no part.
#pragma once
#include "engine/BatchOperation.h"

#include <array>
#include <string>
#include <utility>

class BatchOperationProperties : public BatchOperation {
public:
    // The properties in the order they are written; each is bit (1 << field)
    // of OperationFlag.
    enum Field : int {
        kTitle,
        kSubject,
        kAuthor,
        kManager,
        kCompany,
        kCategory,
        kKeywords,
        kComments,
        kHyperlinkBase,
        kFieldCount
    };

    int GetTypeCode() const override { return OperationType::kProperties; }
    // The stored name keeps its historical spelling.
    const wchar_t* GetTypeName() const override { return L"Propeties"; }

    // Sets every chosen property as text and saves the workbook. False, with
    // a line in the error text for each, when the properties cannot be
    // reached, a property refuses its value (for one of another type) or the
    // save fails; nothing is saved after a refusal.
    bool Execute(CVexBook& workbook) override;

    static constexpr int BitOf(Field field) { return 1 << field; }
    // The property's name in the spreadsheet ("Hyperlink Base", ...).
    static const wchar_t* PropertyName(Field field);

    unsigned GetOperationFlag() const { return operationFlag_; }
    // ORs a bit in; 0 clears every bit.
    void SetOperationFlag(unsigned bit) { operationFlag_ = bit ? operationFlag_ | bit : 0; }
    bool IsSelected(Field field) const { return (operationFlag_ & BitOf(field)) != 0; }

    const std::wstring& GetText(Field field) const { return texts_[field]; }
    void SetText(Field field, std::wstring text) { texts_[field] = std::move(text); }

protected:
    void ParseField(std::string_view line) override;
    void WriteFields(std::ostream& out) const override;

private:
    unsigned operationFlag_ = 0;
    std::array<std::wstring, kFieldCount> texts_;
};
