// One worksheet: its cells and ranges, page setup, embedded charts, and
// deletion, printing, saving and export. Its parent is the workbook wrapper.
#pragma once
#include "automation/DispatchRef.h"
#include "automation/VexObject.h"

#include <string>

class CVexChartObject;
class CVexPageSetup;
class CVexRange;
class CVexShape;

class CVexSheet : public CVexObject {
public:
    CVexSheet(CVexObject* parent, IDispatch* worksheet);
    ~CVexSheet() override;

    const wchar_t* GetClassName() const override;

    // All cells; asked for again, the same wrapper while it lives.
    CVexRange* Cells();
    CVexRange* UsedRange();
    // The range at an A1 address such as "B2:D5".
    CVexRange* Range(const std::wstring& address);
    // The range from (firstRow, firstColumn) to (lastRow, lastColumn), from 1.
    // The application converts the address when there is one; otherwise it
    // is built here. Null for numbers that are refused or not accepted.
    CVexRange* GetRangeByIndex(unsigned firstRow, unsigned firstColumn, unsigned lastRow, unsigned lastColumn);
    CVexPageSetup* PageSetup();

    // The embedded chart of that name.
    CVexChartObject* ChartObjects(const std::wstring& name);
    CVexChartObject* AddChartObject(int left, int top, int width, int height);
    // The four values go to the first four parameters of "AddChart".
    CVexShape* AddChart(long first, long second, long third, long fourth);

    // True when no cell holds a value (the application's CountA of all cells
    // is 0), and also when that cannot be asked.
    bool IsEmpty();
    bool Delete();
    bool PrintOut(const std::wstring& file);
    bool PrintOut();
    // overwriteMode: see SaveOverwriteMode (SaveTarget.h).
    bool SaveAs(const std::wstring& path, long fileFormat, int overwriteMode);
    // type 0 PDF, 1 XPS.
    bool ExportAsFixedFormat(int type, const std::wstring& file);

private:
    // The sheet's embedded charts and shapes, fetched when first needed.
    IDispatch* ChartObjectsCollection();
    IDispatch* Shapes();

    // The wrapper Cells made, as long as it is registered under that object.
    CVexRange* cells_ = nullptr;
    IDispatch* cellsObject_ = nullptr;
    CDispatchRef chartObjects_;
    CDispatchRef shapes_;
};
