// Base of every batch operation: where it applies (every non-empty worksheet
// or one named worksheet, optionally narrowed to a range), its [Operation]
// block in the project file, and the error text gathered while it runs.
// Derived classes add their own settings, keys and Execute.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CVexBook;
class CVexRange;
class CVexSheet;
struct RunContext;

// Operation type codes as stored in project files; 5 and 8 are unassigned.
namespace OperationType {
inline constexpr int kNull = 0;
inline constexpr int kPrint = 1;
inline constexpr int kConvert = 2;
inline constexpr int kFont = 3;
inline constexpr int kProperties = 4;
inline constexpr int kFormula = 6;
inline constexpr int kReplace = 7;
inline constexpr int kChart = 9;
inline constexpr int kSheetRemove = 10;
}  // namespace OperationType

class BatchOperation {
public:
    // First line of an operation's block; the type code follows on the next.
    static constexpr std::string_view kBlockHeader = "[Operation]";

    // ApplyToObject values.
    static constexpr int kApplyToWorkbook = 0;   // every worksheet holding a value
    static constexpr int kApplyToWorksheet = 1;  // only the worksheet named SheetName

    BatchOperation() = default;
    BatchOperation(const BatchOperation&) = delete;
    BatchOperation& operator=(const BatchOperation&) = delete;
    virtual ~BatchOperation() = default;

    virtual int GetTypeCode() const { return OperationType::kNull; }
    virtual const wchar_t* GetTypeName() const { return L"Null"; }

    // Reads the block body that follows the type-code line, up to and
    // including "[End Operation]" (or to the end of the stream). Every line
    // goes to the class's own ParseField and then to the base's. Never fails.
    bool Load(std::istream& in);
    // Writes the whole block: header, type code, the class's own lines, the
    // common keys, end line.
    bool Save(std::ostream& out) const;

    // Applies the operation to one open workbook, which the caller owns.
    // The base only empties the error text; derived classes call it first.
    virtual bool Execute(CVexBook& workbook);

    int GetApplyToObject() const { return m_applyToObject; }
    void SetApplyToObject(int applyTo) { m_applyToObject = applyTo; }
    const std::wstring& GetSheetName() const { return m_sheetName; }
    void SetSheetName(std::wstring name) { m_sheetName = std::move(name); }
    const std::wstring& GetRange() const { return m_range; }
    void SetRange(std::wstring range) { m_range = std::move(range); }

    // The run context is not owned; the runner sets it before each Execute.
    RunContext* GetRunContext() const { return m_runContext; }
    void SetRunContext(RunContext* context) { m_runContext = context; }

    // Whether the project file can hold the operation's settings as they are
    // (no line breaks where a value ends at the line's end). False, with the
    // operation and the offending value named in problem, when not: saving
    // refuses rather than store something that reads back differently.
    // Derived classes check their own fields and then call the base.
    virtual bool CheckStorable(std::wstring& problem) const;

    const std::wstring& GetErrorText() const { return m_errorText; }
    // Appends a message formatted like wide printf ("%s" takes a wide
    // string); messages carry their own "\n" where a line should end.
    void ReportError(const wchar_t* format, ...);

protected:
    // The worksheets this operation applies to, in workbook order: every
    // worksheet holding a value (ApplyToObject 0), or the one named SheetName
    // even when empty (ApplyToObject 1); none for other values. The wrappers
    // belong to the workbook's tree. Always true.
    bool GetTargetSheets(CVexBook& workbook, std::vector<CVexSheet*>& sheets) const;
    // One range per target worksheet: all its cells when Range is empty,
    // else the range Range names; a sheet that rejects the text adds nothing.
    // Always true.
    bool GetTargetRanges(CVexBook& workbook, std::vector<CVexRange*>& ranges) const;

    // One line of the block body, without its line end. Recognises the
    // class's own keys by prefix and ignores every other line.
    virtual void ParseField(std::string_view line);
    // The class's own lines, each "key" + value + CR LF; no common keys.
    virtual void WriteFields(std::ostream& out) const;

    void ClearErrorText() { m_errorText.clear(); }

private:
    int m_applyToObject = kApplyToWorkbook;
    std::wstring m_sheetName;
    std::wstring m_range;  // empty: every cell
    std::wstring m_errorText;
    RunContext* m_runContext = nullptr;
};
