// Changes copies of the fixtures through the product's wrappers and saves
// them, for check_saved_by_server.py to read back with an independent
// reader:
//   sheetserver_save_driver FIXTURES OUT
// Each scenario writes OUT\<scenario>.xlsx; the exit code is the number of
// steps that failed.
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexFont.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// kWhole and kPart are the lookAt values that the scenarios hand to Replace. kByRows is the search
// order that ReplaceAll passes on every call.
constexpr long kWhole = 1;
constexpr long kPart = 2;
constexpr long kByRows = 1;

// Counts failed steps across all scenarios. wmain returns it as the exit code, so 0 means that
// every checked step succeeded.
int failures = 0;

// Records a failure without stopping, so the later steps of the scenario still run. A failing font
// step in the formats scenario prints "formats: font failed" to stderr.
void Check(bool ok, const char* step, const wchar_t* scenario) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "%ls: %s failed\n", scenario, step);
}

// Opens a copy of the fixture as OUT\<scenario>.xlsx.
std::unique_ptr<CVexBook> OpenCopy(CVexApplication& app, const std::wstring& fixtures, const std::wstring& out,
                                   const wchar_t* fixture, const wchar_t* scenario) {
    // For out "C:\out" and scenario "whole_case" the copy is "C:\out\whole_case.xlsx"; the
    // fixture's own name is not reused.
    const std::wstring copy = out + L"\\" + scenario + L".xlsx";
    // FALSE lets a rerun overwrite the copy that an earlier run left in OUT.
    Check(CopyFileW((fixtures + L"\\" + fixture).c_str(), copy.c_str(), FALSE), "copy", scenario);
    // Clears attributes such as read-only that CopyFileW carries over from the fixture, so Save
    // can write over the copy.
    SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
    // The unique_ptr owns the opened book. A null result is reported as the "open" step and handed
    // back to the caller.
    std::unique_ptr<CVexBook> book(app.Open(copy));
    Check(book != nullptr, "open", scenario);
    return book;
}

// Replaces on all cells of every worksheet, as the Replace operation does.
void ReplaceAll(CVexBook& book, const wchar_t* what, const wchar_t* with, long lookAt, bool matchCase,
                const wchar_t* scenario) {
    std::vector<CVexSheet*> sheets;
    // Listing is one step, and each sheet's replace is checked on its own, so a book of three
    // sheets can add up to three "replace" failures.
    Check(book.GetWorksheets(sheets, false), "list sheets", scenario);
    for (CVexSheet* sheet : sheets) {
        CVexRange* cells = sheet->Cells();
        // A null Cells() short-circuits the condition and counts as a replace failure rather than
        // being dereferenced.
        Check(cells && cells->Replace(what, with, lookAt, kByRows, matchCase, false), "replace", scenario);
    }
}

void ReplaceScenario(CVexApplication& app, const std::wstring& fixtures, const std::wstring& out,
                     const wchar_t* fixture, const wchar_t* scenario, const wchar_t* what, const wchar_t* with,
                     long lookAt, bool matchCase) {
    auto book = OpenCopy(app, fixtures, out, fixture, scenario);
    // Returning here keeps a failed open from also adding a "save" failure.
    if (!book) return;
    ReplaceAll(*book, what, with, lookAt, matchCase, scenario);
    // Save writes to the copy in OUT, which leaves the fixture unchanged for later scenarios.
    Check(book->Save(), "save", scenario);
}

void FormatScenario(CVexApplication& app, const std::wstring& fixtures, const std::wstring& out) {
    const wchar_t* scenario = L"formats";
    auto book = OpenCopy(app, fixtures, out, L"xlsxwriter_formulas.xlsx", scenario);
    if (!book) return;
    CVexSheet* calc = book->GetWorksheet(L"Calc");
    Check(calc != nullptr, "sheet", scenario);
    // Without the Calc sheet none of the range steps can run, so the scenario ends after this one
    // failure.
    if (!calc) return;
    CVexRange* header = calc->Range(L"A1:E1");
    CVexFont* font = header ? header->Font() : nullptr;
    // The && chain stops at the first property that fails, so this step adds at most one failure
    // however many properties go wrong.
    Check(font && font->PutBoolProperty("Bold", true) && font->PutStringProperty("Name", L"Tahoma") &&
              font->PutDoubleProperty("Size", 14),
          "font", scenario);
    CVexRange* amounts = calc->Range(L"B2:B6");
    // The number format and the alignment share one step name, so a failure here does not say
    // which of the two calls failed.
    Check(amounts && amounts->SetNumberFormat(L"0.00") && amounts->SetHorizontalAlignment(-4152), "format",
          scenario);
    CVexRange* b3 = calc->Range(L"B3");
    Check(b3 && b3->Insert(2, 1), "insert", scenario);
    // B3 is looked up again instead of reusing b3, so the formula lands on whatever cell sits at
    // B3 once the insert has run.
    CVexRange* added = calc->Range(L"B3");
    // In R1C1 notation R[-1]C is the cell one row up in the same column, so in B3 this formula is
    // B2 times 3.
    Check(added && added->SetFormulaR1C1(L"=R[-1]C*3"), "formula", scenario);
    Check(book->Save(), "save", scenario);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sheetserver_save_driver FIXTURES OUT\n");
        // 100 and 101 keep usage and start-up errors apart from the failure count returned at the
        // end.
        return 100;
    }
    const std::wstring fixtures = argv[1], out = argv[2];
    {
        // The inner block ends app's lifetime after Quit and before wmain returns the count.
        CVexApplication app;
        if (!app.IsValid()) {
            std::fprintf(stderr, "the spreadsheet server did not start\n");
            return 101;
        }
        // Turned off once before any scenario, so every scenario runs with alerts off.
        app.DisplayAlerts(false);
        ReplaceScenario(app, fixtures, out, L"openpyxl_replace.xlsx", L"whole_case", L"apple", L"pear", kWhole, true);
        ReplaceScenario(app, fixtures, out, L"xlsxwriter_replace.xlsx", L"part_anycase", L"apple", L"PEAR", kPart,
                        false);
        // This fixture feeds two scenarios. Each opens its own copy, so the numbers scenario
        // starts from the unchanged fixture rather than from part_case's result.
        ReplaceScenario(app, fixtures, out, L"lo_replace.xlsx", L"part_case", L"apple", L"", kPart, true);
        ReplaceScenario(app, fixtures, out, L"lo_replace.xlsx", L"numbers", L"100", L"200", kWhole, true);
        FormatScenario(app, fixtures, out);
        app.Quit();
    }
    return failures;
}
