#include "automation/FakeExcel.h"

#include "automation/Arguments.h"

namespace fake {

namespace {

// Answers "Item" or "WorkSheets" with the object at a position (from 1) or
// of a name.
struct Indexed {
    const wchar_t* name;
    Dispatch* object;
};

Dispatch::Handler ItemHandler(std::vector<Indexed> items) {
    return [items](const Call& call, VARIANT* result) -> HRESULT {
        if (call.slots.size() != 1) return DISP_E_BADPARAMCOUNT;
        const VARIANT& index = call.Arg(0).Value();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool byPosition = index.vt == VT_I4 && index.lVal == static_cast<long>(i + 1);
            const bool byName = index.vt == VT_BSTR && call.Arg(0).Text() == items[i].name;
            if ((byPosition || byName) && result) {
                *result = ObjectVariant(*items[i].object);
                return S_OK;
            }
        }
        return DISP_E_BADINDEX;
    };
}

}  // namespace

Excel::Excel() {
    application.AnswerObject(L"Workbooks", workbooks);
    application.AnswerObject(L"WorksheetFunction", functions);
    application.AnswerObject(L"ActiveWorkbook", book);
    application.Accept(L"Quit");
    workbooks.AnswerObject(L"Open", book);
    workbooks.AnswerObject(L"Add", book);
    workbooks.Accept(L"OpenText");

    // CountA of a sheet's cells: 3 values on the filled sheet, none elsewhere.
    functions.On(L"CountA", [this](const Call& call, VARIANT* result) {
        *result = MakeDoubleArg(call.Arg(0).Value().pdispVal == &filledCells ? 3 : 0);
        return S_OK;
    });

    book.AnswerObject(L"Sheets", sheets);
    book.AnswerObject(L"Charts", charts);
    book.Accept(L"Close");
    book.Accept(L"Save");
    book.Accept(L"SaveAs");
    book.Accept(L"PrintOut");
    book.Accept(L"ExportAsFixedFormat");
    const std::vector<Indexed> all = {{L"Data", &filledSheet}, {L"Chart1", &chartSheet}, {L"Blank", &emptySheet}};
    // "WorkSheets" with an index answers as "Item" of every sheet, so that a
    // caller must tell a chart sheet from a worksheet itself; "Worksheets" is
    // the collection of the two worksheets alone.
    book.On(L"WorkSheets", ItemHandler(all));
    book.AnswerObject(L"Worksheets", worksheets);
    sheets.Answer(L"Count", MakeLongArg(3));
    sheets.On(L"Item", ItemHandler(all));
    worksheets.Answer(L"Count", MakeLongArg(2));
    worksheets.On(L"Item", ItemHandler({{L"Data", &filledSheet}, {L"Blank", &emptySheet}}));
    charts.Answer(L"Count", MakeLongArg(1));
    charts.On(L"Item", ItemHandler({{L"Chart1", &chartSheet}}));

    chartSheet.Answer(L"ChartType", MakeLongArg(51));
    filledSheet.AnswerObject(L"Cells", filledCells);
    filledSheet.AnswerObject(L"Range", range);
    emptySheet.AnswerObject(L"Cells", emptyCells);
    range.AnswerObject(L"Font", font);
}

IDispatch* Excel::NewApplicationReference() {
    application.AddRef();
    return &application;
}

bool Excel::AllReleased() const {
    for (const Dispatch* object : {&application, &workbooks, &functions, &book, &sheets, &worksheets, &charts,
                                   &filledSheet, &chartSheet, &emptySheet, &filledCells, &emptyCells, &range, &font}) {
        if (object->ForeignReferences() != 0) return false;
    }
    return true;
}

}  // namespace fake
