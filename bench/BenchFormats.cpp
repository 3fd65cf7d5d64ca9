// bench_formats WORKBOOK.xlsx [REPEATS [ONLY]]: what the substitute
// server's own reading and writing cost, in process, without COM or a
// second process: the workbook is read REPEATS times (default 20), then
// written that many times in each format a conversion offers, into a scratch
// folder beside it; ONLY (".csv", "BIFF8", ...) keeps the writers whose name
// holds it, for a profile of one of them. The fastest of the repeats is the
// figure a busy machine disturbs least.
#include "Clock.h"
#include "formats/text/TextExport.h"
#include "formats/xls/Xls.h"
#include "formats/xlsx/Xlsx.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <limits>
#include <string>

namespace {

struct Timing {
    double fastestMs = std::numeric_limits<double>::infinity();
    double totalMs = 0;
};

// Runs a step `repeats` times, each after an untimed `reset` when there is
// one; false (with the error shown) when it fails.
bool Measure(const wchar_t* what, int repeats, const std::function<bool(std::wstring&)>& step,
             const std::function<void()>& reset = {}) {
    Timing timing;
    for (int i = 0; i < repeats; ++i) {
        if (reset) reset();
        std::wstring error;
        const double start = NowMs();
        if (!step(error)) {
            std::fprintf(stderr, "%ls failed: %ls\n", what, error.c_str());
            return false;
        }
        const double ms = NowMs() - start;
        timing.fastestMs = std::min(timing.fastestMs, ms);
        timing.totalMs += ms;
    }
    std::printf("  %-22ls fastest %9.3f ms   mean %9.3f ms\n", what, timing.fastestMs, timing.totalMs / repeats);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Usage: bench_formats WORKBOOK.xlsx [REPEATS [ONLY]]\n");
        return 2;
    }
    const std::wstring source = argv[1];
    const int repeats = argc > 2 ? std::max(1, _wtoi(argv[2])) : 20;
    const std::wstring only = argc > 3 ? argv[3] : L"";
    const std::wstring folder = source.substr(0, source.find_last_of(L"\\/") + 1) + L"bench-formats";
    CreateDirectoryW(folder.c_str(), nullptr);

    std::printf("%ls, %d times each:\n", source.c_str(), repeats);
    sheet::Workbook book;
    if (!Measure(L"read .xlsx", repeats, [&](std::wstring& error) {
            book = sheet::Workbook{};
            return sheet::ReadXlsx(source, book, error);
        }))
        return 1;

    using sheet::text::TextFormat;
    const struct {
        const wchar_t* name;
        std::function<bool(const std::wstring&, std::wstring&)> write;
    } writers[] = {
        {L"write .xls (BIFF8)",
         [&](const std::wstring& path, std::wstring& error) {
             return sheet::WriteXls(book, path, sheet::xls::BiffVersion::Biff8, error);
         }},
        {L"write .xls (BIFF5)",
         [&](const std::wstring& path, std::wstring& error) {
             return sheet::WriteXls(book, path, sheet::xls::BiffVersion::Biff5, error);
         }},
        {L"write .xlsx",
         [&](const std::wstring& path, std::wstring& error) { return sheet::WriteXlsx(book, path, error); }},
        {L"write .csv",
         [&](const std::wstring& path, std::wstring& error) {
             return sheet::text::WriteText(book, 0, TextFormat::Csv, path, error);
         }},
        {L"write .txt (Unicode)",
         [&](const std::wstring& path, std::wstring& error) {
             return sheet::text::WriteText(book, 0, TextFormat::UnicodeText, path, error);
         }},
        {L"write .htm",
         [&](const std::wstring& path, std::wstring& error) {
             return sheet::text::WriteText(book, 0, TextFormat::Html, path, error);
         }},
    };
    int failures = 0;
    int n = 0;
    for (const auto& writer : writers) {
        if (std::wstring(writer.name).find(only) == std::wstring::npos) continue;
        // Each write makes a new file, as a conversion does.
        const std::wstring path = folder + L"\\out-" + std::to_wstring(++n);
        failures += !Measure(
            writer.name, repeats, [&](std::wstring& error) { return writer.write(path, error); },
            [&] { DeleteFileW(path.c_str()); });
    }
    return failures == 0 ? 0 : 1;
}
