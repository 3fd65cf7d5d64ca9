// bench_big_workbook BOOK.xlsx [ROUNDS]: the cost of one large workbook
// through the product's wrappers: start the application, open the book,
// replace in every cell of its used range, save, close. The book is changed
// in place: give it a copy. Automation calls are counted by a stand-in
// dispatch in front of the server.
#include "Clock.h"
#include "CountingDispatch.h"
#include "automation/ExcelPresence.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct Step {
    const char* name;
    double ms = 0;
    std::uint64_t invokes = 0;
};

void Measure(Step& step, const std::function<void()>& work) {
    const auto before = CurrentDispatchCounts().Invokes;
    const double start = NowMs();
    work();
    step.ms += NowMs() - start;
    step.invokes += CurrentDispatchCounts().Invokes - before;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Usage: bench_big_workbook BOOK.xlsx [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 1;
    CoInitialize(nullptr);

    Step activation{"activation"}, open{"open"}, replace{"replace"}, save{"save"}, close{"close"}, quit{"quit"};
    for (int round = 0; round < rounds; ++round) {
        CVexApplication* application = nullptr;
        Measure(activation, [&] {
            CLSID clsid;
            IDispatch* server = nullptr;
            if (SUCCEEDED(CLSIDFromProgID(kExcelProgId, &clsid)) &&
                SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                           reinterpret_cast<void**>(&server))))
                application = new CVexApplication(WrapCounting(server));
        });
        if (!application) {
            std::fprintf(stderr, "The spreadsheet application cannot be started\n");
            return 1;
        }
        CVexBook* book = nullptr;
        Measure(open, [&] { book = application->Open(argv[1]); });
        if (!book) {
            std::fprintf(stderr, "The workbook cannot be opened\n");
            return 1;
        }
        Measure(replace, [&] {
            // Every text cell of the big sheet holds one of these; the pairs
            // together touch every text cell of the used range.
            std::vector<CVexSheet*> sheets;
            book->GetWorksheets(sheets, false);
            for (CVexSheet* sheet : sheets)
                if (CVexRange* cells = sheet->UsedRange()) {
                    cells->Replace(L"name_", L"item_", 2, 1, true, false);
                    cells->Replace(L"note", L"memo", 2, 1, true, false);
                    cells->Replace(L"L", L"Level", 2, 1, true, false);
                    for (const wchar_t* category : {L"alpha", L"beta", L"gamma", L"delta", L"epsilon"})
                        cells->Replace(category, L"group", 1, 1, true, false);
                    cells->Replace(L"ID", L"Key", 1, 1, true, false);
                }
        });
        bool saved = false;
        Measure(save, [&] { saved = book->Save(); });
        if (!saved) std::fprintf(stderr, "The workbook could not be saved\n");
        Measure(close, [&] { delete book; });
        Measure(quit, [&] {
            application->Quit();
            delete application;
        });
    }

    double total = 0;
    for (const Step* step : {&activation, &open, &replace, &save, &close, &quit}) total += step->ms;
    std::printf("%d round(s), per round:\n", rounds);
    for (const Step* step : {&activation, &open, &replace, &save, &close, &quit})
        std::printf("  %-10s %8.1f ms  %5.1f%%  %6.1f automation calls\n", step->name, step->ms / rounds,
                    100 * step->ms / total, double(step->invokes) / rounds);
    std::printf("  %-10s %8.1f ms\n", "total", total / rounds);
    CoUninitialize();
    return 0;
}
