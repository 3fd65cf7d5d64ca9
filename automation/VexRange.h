// A range of cells: values, formulas, insertion, find-and-replace, its font,
// and the alignment and number-format properties (virtual, after those of
// CVexObject). Its parent is the worksheet or range it came from.
#pragma once
#include "automation/VexObject.h"

#include <string>
#include <vector>

class CVexFont;
class CVexSheet;

class CVexRange : public CVexObject {
public:
    CVexRange(CVexObject* parent, IDispatch* range);
    ~CVexRange() override;

    const wchar_t* GetClassName() const override;

    // Getters give the application's default when the value cannot be read.
    virtual long GetHorizontalAlignment();  // 1 (general)
    virtual bool SetHorizontalAlignment(int alignment);
    virtual long GetVerticalAlignment();  // -4160 (top)
    virtual bool SetVerticalAlignment(int alignment);
    virtual bool GetWrapText();  // true
    virtual bool SetWrapText(bool wrap);
    virtual long GetOrientation();  // 0
    virtual bool SetOrientation(int degrees);
    virtual long GetIndentLevel();  // 0
    virtual bool SetIndentLevel(int level);
    virtual bool GetShrinkToFit();  // true
    virtual bool SetShrinkToFit(bool shrink);
    virtual bool GetNumberFormat(std::wstring& format);  // false when it cannot be read
    virtual bool SetNumberFormat(const std::wstring& format);

    // The cell values as text, row by row (rows x columns entries). False for
    // a single cell, whose value is not an array.
    bool GetValues(long& rows, long& columns, std::vector<std::wstring>& values);
    // The range's font wrapper, read from the application once and then kept;
    // owned by this range.
    CVexFont* Font();
    bool SetFormulaR1C1(const std::wstring& formula);
    bool Insert(long shift, long copyOrigin);
    bool Replace(const std::wstring& what, const std::wstring& replacement, long lookAt, long searchOrder,
                 bool matchCase, bool matchByte);
    CVexRange* Columns();
    CVexRange* Rows();
    long Count();  // 0 when unknown
    // The nearest worksheet above this range, or null.
    CVexSheet* GetSheet();

private:
    long LongOrDefault(const char* name, long fallback);
    bool BoolOrDefault(const char* name, bool fallback);

    CVexFont* font_ = nullptr;
};
