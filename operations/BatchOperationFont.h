// Font attributes (name, size, colour, italic, bold, underline) set on every
// target range; a bit set chooses which ones, the others stay as they are.
#pragma once
#include "engine/BatchOperation.h"

#include <string>
#include <utility>

class CVexFont;

class BatchOperationFont : public BatchOperation {
public:
    // The bits of OperationFlag, in the order the attributes are applied.
    enum Attribute : int {
        kName = 1,
        kSize = 2,
        kColor = 4,
        kItalic = 8,
        kBold = 16,
        kUnderline = 32,
    };
    // Underline styles as the dialog lists them and the project file stores
    // them.
    enum UnderlineIndex : int {
        kUnderlineNone = 0,
        kUnderlineSingle = 1,
        kUnderlineDouble = 2,
        kUnderlineSingleAccounting = 3,
        kUnderlineDoubleAccounting = 4,
    };

    int GetTypeCode() const override { return OperationType::kFont; }
    const wchar_t* GetTypeName() const override { return L"Font"; }

    // Applies the chosen attributes to every target range in order and saves
    // the workbook. The first attribute refused stops the whole operation
    // with one line in the error text and nothing saved; so does a Range
    // text that a target sheet refuses, or a failed save.
    bool Execute(CVexBook& workbook) override;

    int GetOperationFlag() const { return operationFlag_; }
    void SetOperationFlag(int flag) { operationFlag_ = flag; }
    bool IsSelected(Attribute attribute) const { return (operationFlag_ & attribute) != 0; }
    void Select(Attribute attribute) { operationFlag_ |= attribute; }

    const std::wstring& GetName() const { return name_; }
    void SetName(std::wstring name) { name_ = std::move(name); }
    int GetSize() const { return size_; }
    void SetSize(int size) { size_ = size; }
    // Red in the low byte, then green, then blue.
    unsigned GetColor() const { return color_; }
    void SetColor(unsigned color) { color_ = color; }
    bool GetItalic() const { return italic_; }
    void SetItalic(bool italic) { italic_ = italic; }
    bool GetBold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    int GetUnderline() const { return underline_; }
    void SetUnderline(int index) { underline_ = index; }

    // The spreadsheet's underline style for an index; None for any index
    // outside the list.
    static int UnderlineStyleOf(int index);

protected:
    void ParseField(std::string_view line) override;
    void WriteFields(std::ostream& out) const override;

private:
    // Applies the chosen attributes in order; false, with its line in the
    // error text, at the first one refused.
    bool ApplyTo(CVexFont& font);

    int operationFlag_ = 0;
    std::wstring name_ = L"Courier New";
    int size_ = 8;
    unsigned color_ = 0xF0F0F0;
    bool italic_ = false;
    bool bold_ = false;
    int underline_ = kUnderlineNone;
};
