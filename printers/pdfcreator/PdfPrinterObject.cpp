/*
 * Serves the PDF printer's automation members from a static name table. The plain properties just
 * store their values. Options are kept as text under upper-cased names. Putting cPrinterStop to
 * false triggers the release. The release checks the auto-save options, finds the printer's job
 * folder through the spooler, lists the job PDFs there oldest first and moves each one to the
 * auto-save folder under the chosen name.
 */
#include "PdfPrinterObject.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <vector>

#include "com/DispatchError.h"
#include "com/Invocation.h"

namespace pdfprinter {

namespace {

using sheetserver::CallFailure;
using sheetserver::Invocation;
using sheetserver::Member;

// Any local printer whose upper-cased name contains this text counts as the PDF printer; the first
// one whose port path has a backslash wins.
constexpr wchar_t kPrinterMark[] = L"PDFCREATOR";
constexpr wchar_t kPdfFormat[] = L"0";

// Makes option and printer-name matches case-insensitive, character by character with towupper.
std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(c));
    return text;
}

// The folder of the PDF printer's port, where its driver leaves the jobs;
// empty when there is no such printer.
std::wstring JobFolder() {
    // The first call passes no buffer and only asks for the size. No printers, or a failed second
    // call, give an empty folder.
    DWORD needed = 0, count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (!needed || !EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count)) return {};
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (!printers[i].pPrinterName || !printers[i].pPortName) continue;
        if (Upper(printers[i].pPrinterName).find(kPrinterMark) == std::wstring::npos) continue;
        const std::wstring port = printers[i].pPortName;
        // The port is a file path such as C:\spool\pdfcreator\job.ps, so the folder is everything
        // up to and including the last backslash, C:\spool\pdfcreator\. A port without a backslash
        // is skipped.
        const size_t slash = port.find_last_of(L'\\');
        if (slash != std::wstring::npos) return port.substr(0, slash + 1);
    }
    return {};
}

struct Job {
    std::wstring path;
    FILETIME written;
};

std::vector<Job> HeldJobs(const std::wstring& folder) {
    std::vector<Job> jobs;
    WIN32_FIND_DATAW found;
    // Only files named job-*.pdf count; when none match, the list is empty.
    HANDLE search = FindFirstFileW((folder + L"job-*.pdf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return jobs;
    do jobs.push_back({folder + found.cFileName, found.ftLastWriteTime});
    while (FindNextFileW(search, &found));
    FindClose(search);
    // Sorted by last-write time, oldest first, so the first job printed gets the plain name.
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return CompareFileTime(&a.written, &b.written) < 0; });
    return jobs;
}

}  // namespace

// Built once on first use and shared by every object; the member names are the ones the client
// passes to DispCall and DispPut.
const sheetserver::MemberTable& PdfPrinterObject::Members() const {
    static const sheetserver::MemberTable table{
        Member(L"cStart").Call<&PdfPrinterObject::Start>(0, 2),
        Member(L"cVisible").Get<&PdfPrinterObject::GetVisible>().Put<&PdfPrinterObject::PutVisible>(),
        Member(L"cWindowState").Get<&PdfPrinterObject::GetWindowState>().Put<&PdfPrinterObject::PutWindowState>(),
        Member(L"cPrinterStop").Get<&PdfPrinterObject::GetPrinterStop>().Put<&PdfPrinterObject::PutPrinterStop>(),
        Member(L"cOption").Get<&PdfPrinterObject::GetOption>(1).Put<&PdfPrinterObject::PutOption>(1),
    };
    return table;
}

// The program runs already; its start arguments change nothing here.
void PdfPrinterObject::Start(Invocation& call) { call.ReturnBool(true); }

void PdfPrinterObject::GetVisible(Invocation& call) { call.ReturnBool(visible_); }
void PdfPrinterObject::PutVisible(Invocation& call) { visible_ = call.NewValue().Bool(); }
void PdfPrinterObject::GetWindowState(Invocation& call) { call.ReturnLong(windowState_); }
void PdfPrinterObject::PutWindowState(Invocation& call) { windowState_ = call.NewValue().Long(); }
void PdfPrinterObject::GetPrinterStop(Invocation& call) { call.ReturnBool(stopped_); }

// Every put of false releases the jobs, even when the printer was not stopped; a put of true only
// sets the flag.
void PdfPrinterObject::PutPrinterStop(Invocation& call) {
    stopped_ = call.NewValue().Bool();
    if (!stopped_) ReleaseJobs();
}

void PdfPrinterObject::GetOption(Invocation& call) {
    // Names are looked up upper-cased, so AutosaveFilename and autosavefilename are one option. An
    // unknown name fails the call with CallFailure instead of returning empty text.
    auto found = options_.find(Upper(call.Arg(0).String()));
    if (found == options_.end()) throw CallFailure(L"There is no option '" + call.Arg(0).String() + L"'.");
    call.ReturnText(found->second);
}

void PdfPrinterObject::PutOption(Invocation& call) {
    const std::wstring name = call.Arg(0).String();
    if (name.empty()) throw CallFailure(L"An option needs a name.");
    // Values are stored as text whatever their type, and a later put replaces the earlier value.
    options_[Upper(name)] = call.NewValue().String();
}

void PdfPrinterObject::ReleaseJobs() {
    // Options that were never put read as empty text, which fails every check below.
    auto option = [&](const wchar_t* name) {
        auto found = options_.find(Upper(name));
        return found == options_.end() ? std::wstring() : found->second;
    };
    // Without auto-saving the real program would ask where to save; nobody
    // can answer here, so the jobs stay held.
    if (option(L"UseAutosave") != L"1" || option(L"UseAutosaveDirectory") != L"1" ||
        option(L"AutosaveFormat") != kPdfFormat)
        return;
    std::wstring folder = option(L"AutosaveDirectory");
    const std::wstring name = option(L"AutosaveFilename");
    // Without a folder or a name there is no target, so the jobs stay where they are.
    if (folder.empty() || name.empty()) return;
    // Accepts the folder with or without its trailing backslash.
    if (folder.back() != L'\\') folder += L'\\';
    const std::wstring jobFolder = JobFolder();
    // When no PDF printer is found there is nothing to move.
    if (jobFolder.empty()) return;
    int number = 0;
    for (const Job& job : HeldJobs(jobFolder)) {
        ++number;
        const std::wstring target = folder + name + (number > 1 ? L"_" + std::to_wstring(number) : L"") + L".pdf";
        // An existing target is replaced, and the copy flag allows a move to another volume. A
        // failed move leaves the job in the job folder, where the next release finds it and
        // numbers it with the rest.
        MoveFileExW(job.path.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
    }
}

}  // namespace pdfprinter
