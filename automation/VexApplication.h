// One instance of the spreadsheet application, started as an out-of-process
// automation server, and the workbooks opened in it. The instance and its
// COM initialisation belong to the thread that creates this object; the whole
// wrapper tree beneath it is used on that thread only.
#pragma once
#include "automation/DispatchRef.h"
#include "automation/VexObject.h"

#include <string>
#include <vector>

class CVexBook;

class CVexApplication : public CVexObject {
public:
    // Initialises COM on this thread and starts a new instance. Not valid when
    // the application is not registered or cannot be started.
    CVexApplication();
    // Wraps an application object obtained elsewhere, taking over the
    // reference; no instance is started and COM is left as it is.
    explicit CVexApplication(IDispatch* application);
    // Deletes the workbook wrappers (closing their workbooks unsaved) and
    // releases the instance. It does not quit it: call Quit first.
    ~CVexApplication() override;

    CVexApplication* GetApplication() override;
    const wchar_t* GetClassName() const override;

    bool Quit();
    // The major version: the "Version" text read as a decimal integer up to
    // the first non-digit ("14.0" gives 14); 0 when unknown.
    int Version();
    long Build();  // 0 when unknown
    bool Path(std::wstring& folder);
    bool Visible(bool visible);
    bool DisplayAlerts(bool display);
    // The current setting; true (the application's own default) when it
    // cannot be read.
    bool DisplayAlerts();

    CVexBook* ActiveWorkbook();
    CVexBook* Add();
    CVexBook* Open(const std::wstring& path);
    // Delimited text, one column per field; the new workbook becomes active.
    CVexBook* OpenText(const std::wstring& path, long startRow, long textQualifier, bool tab, bool semicolon,
                       bool comma, bool space, bool consecutiveAsOne = false);
    // Fixed-width text; fieldInfo is the column layout built with MakeIntMatrix.
    CVexBook* OpenText(const std::wstring& path, const VARIANT& fieldInfo);

    // The formula converted between reference styles; empty on failure.
    std::wstring ConvertFormula(const std::wstring& formula, long fromReferenceStyle, long toReferenceStyle,
                                long toAbsolute);
    // Points, fraction kept (0.3 inch is 21.6 points); 0 on failure.
    double InchesToPoints(double inches);
    // The names of the formatting tool bar's font list. Always true.
    bool GetFontNames(std::vector<std::wstring>& names);
    // The application's worksheet functions, fetched once and held by this
    // wrapper (no reference for the caller); null when not available.
    IDispatch* WorksheetFunction();

private:
    bool HasWorkbooks() const { return IsValid() && workbooks_; }
    void Start();
    void FetchWorkbooks();

    CDispatchRef workbooks_;
    CDispatchRef worksheetFunction_;
    bool comInitialized_ = false;
};
