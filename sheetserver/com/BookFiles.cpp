/*
 * Chooses a reader by file extension and a writer by save format, and wraps every failure in a
 * CallFailure naming the path. SaveBook writes to the book's recorded path in its recorded kind.
 * SaveBookAs picks a format, writes, and only then records the new path and kind, so a failed
 * write leaves the book pointing at its old file. Text formats hold one sheet, chosen by
 * TextSheetIndex and remembered in textSheet for later saves, while format 57 exports a PDF
 * without touching the book.
 */
#include "BookFiles.h"

#include "DispatchError.h"
#include "FileNames.h"
#include "PrintOutput.h"
#include "SaveFormats.h"

#include "formats/text/TextExport.h"
#include "formats/text/TextImport.h"
#include "formats/xls/Xls.h"
#include "formats/xlsb/Xlsb.h"
#include "formats/xlsx/Xlsx.h"

#include <initializer_list>

namespace sheetserver {

namespace {

constexpr int32_t kPdfFileFormat = 57;

bool OneOf(const std::wstring& extension, std::initializer_list<const wchar_t*> extensions) {
    for (const wchar_t* candidate : extensions) {
        if (extension == candidate) return true;
    }
    return false;
}

[[noreturn]] void FailToOpen(const std::wstring& path, const std::wstring& why) {
    throw CallFailure(L"'" + path + L"' could not be opened: " + why);
}

// The position of the sheet a one-sheet format writes.
size_t TextSheetIndex(const OpenBook& book, const sheet::Sheet* onlySheet) {
    // Precedence: the sheet asked for, else the one a text save last recorded, each only if it is
    // still in the book. Failing both, the first worksheet is used, else 0, e.g. for a book of
    // chart sheets only.
    const sheet::Sheet* wanted = onlySheet ? onlySheet : book.textSheet;
    if (wanted && book.Contains(wanted)) return static_cast<size_t>(book.IndexOf(wanted));
    for (size_t i = 0; i < book.model.sheets.size(); ++i) {
        if (book.model.sheets[i]->kind == sheet::Sheet::Kind::Worksheet) return i;
    }
    return 0;
}

bool WriteWorkbookFormat(const sheet::Workbook& model, const std::wstring& path, sheet::FileKind kind,
                         std::wstring& error) {
    // A workbook read from a legacy file may hold what no writer here keeps.
    if (std::wstring lost = sheet::LegacyContentOutsideModel(model); !lost.empty()) {
        error = L"the workbook holds " + lost + L", which this application cannot write";
        return false;
    }
    switch (kind) {
        case sheet::FileKind::Xls: return sheet::WriteXls(model, path, sheet::xls::BiffVersion::Biff8, error);
        case sheet::FileKind::Xls95: return sheet::WriteXls(model, path, sheet::xls::BiffVersion::Biff5, error);
        case sheet::FileKind::Xlsb: return sheet::WriteXlsb(model, path, error);
        // Every other kind goes to the xlsx writer, which receives the kind itself.
        default: return sheet::WriteXlsx(model, path, kind, error);
    }
}

void Write(const OpenBook& book, const std::wstring& path, const SaveFormat& format, const sheet::Sheet* onlySheet) {
    std::wstring error;
    bool written = format.text
                       ? sheet::text::WriteText(book.model, TextSheetIndex(book, onlySheet), *format.text, path, error)
                       : WriteWorkbookFormat(book.model, path, format.kind, error);
    if (!written) throw CallFailure(L"'" + path + L"' could not be saved: " + error);
}

}  // namespace

sheet::Workbook ReadWorkbookFile(const std::wstring& path) {
    const std::wstring full = FullPath(path);
    if (!IsExistingFile(full)) FailToOpen(full, L"the file does not exist.");

    const std::wstring extension = LowerExtension(full);
    sheet::Workbook book;
    std::wstring error;
    // Extensions are compared exactly, as lowercase text. The text check comes between the xlsx
    // and xls tests.
    if (OneOf(extension, {L".xlsx", L".xlsm"})) {
        if (!sheet::ReadXlsx(full, book, error)) FailToOpen(full, error);
    } else if (sheet::text::IsTextFileName(full)) {
        if (!sheet::text::OpenTextFile(full, book, error)) FailToOpen(full, error);
    } else if (OneOf(extension, {L".xls", L".xlt"})) {
        if (!sheet::ReadXls(full, book, error)) FailToOpen(full, error);
    } else if (extension == L".xlsb") {
        if (!sheet::ReadXlsb(full, book, error)) FailToOpen(full, error);
    } else if (OneOf(extension, {L".xla", L".xltx", L".xltm", L".xlam", L".ods"})) {
        FailToOpen(full, L"files of type \"" + extension + L"\" cannot be read by this application.");
    } else {
        FailToOpen(full, L"the file format is not one this application reads.");
    }
    // The full path, so a later Save writes to where the file was read from even if the working
    // folder changes.
    book.path = full;
    return book;
}

void SaveBook(OpenBook& book) {
    // An empty path marks a book that was never saved.
    if (book.model.path.empty())
        throw CallFailure(L"'" + book.Name() + L"' has never been saved; save it under a name with SaveAs first.");
    Write(book, book.model.path, SaveFormatForKind(book.model.kind), nullptr);
}

void SaveBookAs(OpenBook& book, const std::wstring& path, std::optional<int32_t> fileFormat,
                const sheet::Sheet* onlySheet) {
    if (path.empty()) throw CallFailure(L"SaveAs needs a file name.");
    const std::wstring full = FullPath(path);
    // Compares false when no format is given.
    if (fileFormat == kPdfFileFormat) {
        // An export: the workbook keeps its own file.
        const std::wstring extension = LowerExtension(full);
        if (!extension.empty() && extension != L".pdf")
            throw CallFailure(L"File format 57 (PDF) cannot be saved under the extension \"" + extension + L"\".");
        // A name without an extension gets one, so "report" becomes "report.pdf". The book's path
        // and kind stay as they were.
        SaveAsPdf(book, extension.empty() ? full + L".pdf" : full, onlySheet);
        return;
    }
    SaveFormat format;
    // Precedence: an explicit code, then the file name's extension, then the kind the book already
    // has.
    if (fileFormat)
        format = SaveFormatFromCode(*fileFormat);
    else if (auto byName = SaveFormatForExtension(full))
        format = *byName;
    else
        format = SaveFormatForKind(book.model.kind);

    const std::wstring target = TargetPathFor(full, format);
    Write(book, target, format, onlySheet);
    // Reached only when Write did not throw, so a failure leaves path and kind unchanged. The book
    // records target, which may differ from the name passed.
    book.model.path = target;
    book.model.kind = format.kind;
    // Remembered so that a later SaveBook, which passes no sheet, writes the same one.
    if (format.text) book.textSheet = book.model.sheets[TextSheetIndex(book, onlySheet)].get();
}

}  // namespace sheetserver
