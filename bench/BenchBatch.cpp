// bench_batch PROJECT.pxl: where the time of a batch run goes. Runs the
// project's operations on its files the way the runner does (free the file,
// open it, execute one operation, close it, for every file and operation),
// in one instance of the spreadsheet application reached through a counting
// stand-in, and reports per phase the time and the automation calls.
// Statuses are neither read nor written: every file is run.
#include "Clock.h"
#include "CountingDispatch.h"
#include "automation/CloseIfOpenElsewhere.h"
#include "automation/ExcelPresence.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "engine/ProjectFile.h"
#include "operations/OperationFactory.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {


// Accumulates one phase's wall time and the automation calls seen during it over every call of
// Measure; the same Phase is measured once per file and operation, so its totals are sums over the
// whole run.
class Phase {
public:
    explicit Phase(const char* name) : Name(name) {}

    const char* Name;
    double Ms = 0;
    DispatchCounts Calls;

    // The call counts are deltas of the global totals read before and after the step, so every
    // wrapped call the step causes, on any object, lands in this phase.
    void Measure(const std::function<void()>& step) {
        const DispatchCounts before = CurrentDispatchCounts();
        const double start = NowMs();
        step();
        Ms += NowMs() - start;
        const DispatchCounts after = CurrentDispatchCounts();
        Calls.Lookups += after.Lookups - before.Lookups;
        Calls.Invokes += after.Invokes - before.Invokes;
        Calls.Releases += after.Releases - before.Releases;
    }
};

CVexApplication* StartCountedApplication() {
    CLSID clsid;
    IDispatch* application = nullptr;
    if (FAILED(CLSIDFromProgID(kExcelProgId, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&application))))
        return nullptr;
    // The wrapper takes over the reference CoCreateInstance returned, and objects reached through
    // the application are wrapped in turn, so later traffic is counted too.
    return new CVexApplication(WrapCounting(application));
}

// Percentages are of the whole run, activation and quit included. Per-file figures divide by every
// file of the project, opened or not: 3000 ms over 10 files shows 300 ms/file.
void Report(const Phase& phase, double totalMs, double files, double operations) {
    std::printf("  %-10s %9.0f ms %5.1f%%  %7.1f ms/file %7.1f ms/op   per file: %5.1f invokes %5.1f look-ups %5.1f releases\n",
                phase.Name, phase.Ms, 100 * phase.Ms / totalMs, phase.Ms / files, phase.Ms / operations,
                phase.Calls.Invokes / files, phase.Calls.Lookups / files, phase.Calls.Releases / files);
}

// The members that took the most time, the look-ups before their invokes included.
void ReportMembers(double files) {
    // Copies the per-member map so it can be ordered by time; std::sort keeps no particular order
    // among ties.
    std::vector<std::pair<std::wstring, MemberCost>> members(CostByMember().begin(), CostByMember().end());
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.second.Ms > b.second.Ms; });
    std::printf("  members by time (look-up + invoke):\n");
    for (std::size_t i = 0; i < members.size() && i < 12; ++i) {
        const auto& [name, cost] = members[i];
        // A member that was looked up but never invoked shows its whole time as the per-call
        // figure, instead of dividing by zero.
        std::printf("    %-20ls %8.0f ms  %6.2f ms/call  %5.1f calls/file\n", name.c_str(), cost.Ms,
                    cost.Invokes ? cost.Ms / cost.Invokes : cost.Ms, cost.Invokes / files);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: bench_batch PROJECT.pxl\n");
        return 2;
    }
    CProjectDocument project;
    // A project with no files or no operations is refused here, which also keeps the divisions by
    // files and operations below away from zero.
    if (!LoadProject(project, argv[1], CreateOperation) || project.GetFileCount() == 0 ||
        project.GetOperationCount() == 0) {
        std::fprintf(stderr, "The project cannot be read or has nothing to run\n");
        return 2;
    }
    CoInitialize(nullptr);

    Phase activation("activation"), freeing("free file"), open("open"), execute("execute"), close("close"),
        quit("quit");
    CVexApplication* application = nullptr;
    // The application's own alert setting is read during activation and put back before quit,
    // while alerts stay off for the whole run.
    bool displayAlerts = true;
    activation.Measure([&] {
        application = StartCountedApplication();
        if (!application) return;
        application->Visible(false);
        displayAlerts = application->DisplayAlerts();
        application->DisplayAlerts(false);
    });
    if (!application) {
        std::fprintf(stderr, "The spreadsheet application cannot be started\n");
        return 1;
    }

    const double start = NowMs();
    int failures = 0;
    // Each operation gets its own free, open and close of the file, so a file with 3 operations is
    // opened and closed 3 times.
    for (std::size_t f = 0; f < project.GetFileCount(); ++f) {
        const std::wstring& path = project.GetFile(f)->GetPath();
        for (std::size_t o = 0; o < project.GetOperationCount(); ++o) {
            freeing.Measure([&] { CloseIfOpenElsewhere(path); });
            CVexBook* book = nullptr;
            open.Measure([&] { book = application->Open(path); });
            // A file that cannot be opened counts one failure, and its remaining operations are
            // skipped, whatever their number.
            if (!book) {
                ++failures;
                break;
            }
            bool succeeded = false;
            execute.Measure([&] { succeeded = project.GetOperation(o)->Execute(*book); });
            failures += !succeeded;
            // The book is deleted whether or not the operation succeeded, so the next operation
            // opens the file again.
            close.Measure([&] { delete book; });
        }
    }
    // The loop's wall time also covers the bookkeeping between measured phases, so the phases
    // inside it add up to a little less.
    const double filesMs = NowMs() - start;
    quit.Measure([&] {
        application->DisplayAlerts(displayAlerts);
        application->Quit();
        delete application;
    });

    const double files = static_cast<double>(project.GetFileCount());
    // Counts every planned operation, including those skipped after a failed open.
    const double operations = files * static_cast<double>(project.GetOperationCount());
    // The total is activation, the file loop and quit; the per-file and per-operation figures
    // printed next use only the loop's time.
    const double totalMs = activation.Ms + filesMs + quit.Ms;
    std::printf("%.0f files x %zu operations, %d failed: %.0f ms in all, %.1f files/minute, %.1f ms/file, %.1f ms/operation\n",
                files, project.GetOperationCount(), failures, totalMs, 60000 * files / totalMs, filesMs / files,
                filesMs / operations);
    for (const Phase* phase : {&activation, &freeing, &open, &execute, &close, &quit})
        Report(*phase, totalMs, files, operations);
    // These totals run from program start, so they include the traffic of activation and quit as
    // well.
    const DispatchCounts all = CurrentDispatchCounts();
    std::printf("  all calls per file: %.1f invokes, %.1f look-ups, %.1f releases\n", all.Invokes / files,
                all.Lookups / files, all.Releases / files);
    // Each look-up, invoke and final release crosses to the server's process.
    std::printf("round trips per file: %.1f\n",
                static_cast<double>(all.Invokes + all.Lookups + all.Releases) / files);
    ReportMembers(files);
    CoUninitialize();
    // Any failed open or failed operation makes the exit code 1.
    return failures == 0 ? 0 : 1;
}
