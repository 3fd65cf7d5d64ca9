// A small scripted object tree of the spreadsheet application for wrapper
// tests: an application with its workbooks collection and one workbook whose
// sheets are a filled worksheet, a chart sheet and an empty worksheet.
#pragma once
#include "automation/FakeDispatch.h"

namespace fake {

struct Excel {
    ReleaseLog releases;
    Dispatch application{L"application", &releases};
    Dispatch workbooks{L"workbooks", &releases};
    Dispatch functions{L"functions", &releases};
    Dispatch book{L"book", &releases};
    Dispatch sheets{L"sheets", &releases};
    Dispatch worksheets{L"worksheets", &releases};
    Dispatch charts{L"charts", &releases};
    Dispatch filledSheet{L"filledSheet", &releases};
    Dispatch chartSheet{L"chartSheet", &releases};
    Dispatch emptySheet{L"emptySheet", &releases};
    Dispatch filledCells{L"filledCells", &releases};
    Dispatch emptyCells{L"emptyCells", &releases};
    Dispatch range{L"range", &releases};
    Dispatch font{L"font", &releases};

    Excel();

    // A new reference to the application, as CoCreateInstance would give it.
    IDispatch* NewApplicationReference();
    // True when nothing but the test holds a reference to any object.
    bool AllReleased() const;
};

}  // namespace fake
