// One open workbook: its worksheets and chart sheets, document properties,
// saving, printing and export. Its parent is the application wrapper.
// Deleting the wrapper closes the workbook without saving; call Save or
// SaveAs first to keep changes.
#pragma once
#include "automation/DispatchRef.h"
#include "automation/VexObject.h"

#include <string>
#include <vector>

class CVexChart;
class CVexDocumentProperty;
class CVexSheet;

class CVexBook : public CVexObject {
public:
    CVexBook(CVexObject* parent, IDispatch* workbook);
    ~CVexBook() override;

    CVexApplication* GetApplication() override;
    const wchar_t* GetClassName() const override;

    bool Path(std::wstring& path);
    bool Name(std::wstring& name);
    // The workbook's FullName: its folder, "\" and its name once saved.
    bool GetFullName(std::wstring& fullName);

    // The worksheet of that name or position (from 1); null for a chart sheet.
    CVexSheet* GetWorksheet(const std::wstring& name);
    CVexSheet* GetWorksheet(long index);
    // The worksheets in order, chart sheets left out, and empty ones only when
    // includeEmpty is set (an empty sheet's wrapper made here is deleted).
    // False, with an empty list, when the sheets cannot be counted.
    bool GetWorksheets(std::vector<CVexSheet*>& sheets, bool includeEmpty);
    bool GetEmptyWorksheets(std::vector<CVexSheet*>& sheets);
    bool GetCharts(std::vector<CVexChart*>& charts);

    bool Save();
    // overwriteMode: see SaveOverwriteMode (SaveTarget.h).
    bool SaveAs(const std::wstring& path, long fileFormat, int overwriteMode);
    CVexChart* AddChartSheet();
    CVexDocumentProperty* BuiltinDocumentProperties();
    bool PrintOut(const std::wstring& file);
    bool PrintOut();
    // type 0 PDF, 1 XPS.
    bool ExportAsFixedFormat(int type, const std::wstring& file);

private:
    enum class SheetFilter { All, NonEmpty, Empty };

    bool ListWorksheets(std::vector<CVexSheet*>& sheets, SheetFilter filter);
    // The worksheet wrapper of an object that may be a chart sheet (released,
    // null).
    CVexSheet* WrapWorksheet(IDispatch* object);

    // The collections, fetched when first needed.
    IDispatch* Worksheets();
    IDispatch* Charts();

    CDispatchRef worksheets_;  // worksheets only
    CDispatchRef charts_;      // chart sheets
};
