/*
 * Loads and saves project files. Loading reads the whole file, strips a UTF-8 or UTF-16 byte order
 * mark and turns UTF-16 into UTF-8, then CProjectReader splits the text into lines and reads each
 * [Files], [Operation] or options block, collecting the blocks it cannot read instead of stopping.
 * Saving first asks every operation whether its settings can be stored, then writes entries,
 * operations and options in ANSI, falling back to UTF-8 with a byte order mark when the ANSI pass
 * loses text. The text conversions depend on the encoding scope active while lines are read or
 * written.
 */
#include "engine/ProjectFile.h"

#include "engine/ProjectOptionsBlock.h"
#include "engine/ProjectText.h"
#include "engine/StatusWords.h"
#include "util/AtomicFile.h"
#include "util/SystemError.h"
#include "util/Text.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

constexpr std::string_view kFilesEnd = "[End Files]";
constexpr std::string_view kOperationEnd = "[End Operation]";

// The file's text without its byte-order mark, and the encoding it is read
// in. UTF-16 files are turned into UTF-8 here.
struct ProjectBytes {
    std::string Text;
    ProjectEncoding Encoding = ProjectEncoding::Ansi;
};

ProjectBytes DecodeProjectBytes(std::string bytes) {
    if (bytes.starts_with(kUtf8Mark)) return {bytes.substr(kUtf8Mark.size()), ProjectEncoding::Utf8};
    const bool littleEndian = bytes.starts_with(kUtf16LeMark);
    if (!littleEndian && !bytes.starts_with(kUtf16BeMark)) return {std::move(bytes), ProjectEncoding::Ansi};
    std::wstring wide;
    // Starts after the two-byte mark and takes whole 16-bit units; an odd last byte is dropped,
    // and surrogate pairs pass through as two units.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        wide += static_cast<wchar_t>(littleEndian ? first | second << 8 : first << 8 | second);
    }
    // The UTF-16 text is re-encoded as UTF-8 so the reader sees the same bytes as from a file with
    // a UTF-8 mark.
    CProjectEncodingScope utf8(ProjectEncoding::Utf8);
    return {WideToProjectText(wide), ProjectEncoding::Utf8};
}

bool IsValidUtf8(std::string_view text) {
    // The empty check is needed because MultiByteToWideChar returns 0 for empty input just as it
    // does when MB_ERR_INVALID_CHARS finds a malformed sequence.
    return text.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                               static_cast<int>(text.size()), nullptr, 0) > 0;
}

// The status "Stop at: n+1/n" said that every operation had run; it is
// completed.
bool StoppedAfterLastOperation(const std::wstring& status, std::size_t operationCount) {
    int next = 0, count = 0;
    wchar_t rest = 0;
    // The trailing %lc makes swscanf return 3 when anything follows the numbers, so only the exact
    // form matches: "Stop at: 4/3" with three operations counts, while "Stop at: 3/3", "Stop at:
    // 4/3x" and a count of zero do not.
    return std::swscanf(status.c_str(), L"Stop at: %d/%d%lc", &next, &count, &rest) == 2 && count > 0 &&
           static_cast<std::size_t>(count) == operationCount && next == count + 1;
}

// Reads a project file's text block by block.
class CProjectReader {
public:
    CProjectReader(IProjectDocument& document, OperationFactory createOperation, ProjectEncoding encoding)
        : document_(document), createOperation_(createOperation), encoding_(encoding) {}

    ProjectLoadResult Read(std::istream& in) {
        // The scope sets the encoding for every conversion made while the blocks are read.
        CProjectEncodingScope scope(encoding_);
        // All lines are read first so that a block can look ahead for its end line and report line
        // numbers.
        for (std::string line; ReadProjectLine(in, line);) lines_.push_back(std::move(line));

        bool sawBlock = false;
        std::size_t next = 0;
        while (next < lines_.size()) {
            const std::size_t header = next++;
            // The options block is checked before the other headers and does not set sawBlock, so
            // a file holding only options is reported as not a project even though its options
            // were applied.
            if (lines_[header] == ProjectOptionsBlock::kHeader) {
                next = ReadOptions(header);
                continue;
            }
            if (!IsProjectHeader(lines_[header])) continue;  // other lines are passed over
            sawBlock = true;
            next = ReadBlock(header);
        }
        ProjectLoadResult result;
        result.UnreadableBlocks = std::move(unreadable_);
        if (!sawBlock) result.Status = ProjectLoadStatus::NotAProject;
        // Runs after all blocks so the operation count it compares against is final.
        CompleteFinishedEntries();
        return result;
    }

private:
    static bool IsProjectHeader(std::string_view line) {
        return line == CBatchFile::kBlockHeader || line == BatchOperation::kBlockHeader;
    }

    // Reads the block whose header is at that index; returns the index of
    // the first line after it.
    std::size_t ReadBlock(std::size_t header) {
        const bool isFiles = lines_[header] == CBatchFile::kBlockHeader;
        const std::string_view endLine = isFiles ? kFilesEnd : kOperationEnd;
        // The scan stops at the block's end line or at the next [Files] or [Operation] header,
        // whichever comes first.
        std::size_t end = header + 1;
        while (end < lines_.size() && lines_[end] != endLine && !IsProjectHeader(lines_[end])) ++end;
        if (end == lines_.size() || lines_[end] != endLine) {
            Report(header, end == lines_.size()
                               ? FormatText(L"no %hs line before the end of the file", std::string(endLine).c_str())
                               : FormatText(L"no %hs line before the next block at line %zu",
                                            std::string(endLine).c_str(), end + 1));
            return end;  // the next block, or the end, is read on its own
        }
        for (std::size_t i = header + 1; i < end; ++i) {
            // A NUL byte or, for UTF-8 text, an invalid sequence in any body line rejects the
            // whole block, and reading resumes after its end line.
            if (lines_[i].find('\0') != std::string::npos) {
                Report(header, FormatText(L"line %zu holds NUL bytes", i + 1));
                return end + 1;
            }
            if (encoding_ == ProjectEncoding::Utf8 && !IsValidUtf8(lines_[i])) {
                Report(header, FormatText(L"line %zu is not valid UTF-8 text", i + 1));
                return end + 1;
            }
        }
        // The body ends with the end line, so the block readers stop exactly where the block does.
        std::istringstream body(BlockBody(header, end));
        if (isFiles)
            ReadFileEntry(header, body);
        else
            ReadOperation(header, body);
        return end + 1;
    }

    // The lines after the header up to and including the end line, as the
    // blocks' own readers expect them.
    std::string BlockBody(std::size_t header, std::size_t end) const {
        std::string body;
        for (std::size_t i = header + 1; i <= end; ++i) body.append(lines_[i]).append("\n");
        return body;
    }

    // The options block ends at its end line, or where the next block
    // begins; returns the index of the first line after it.
    std::size_t ReadOptions(std::size_t header) {
        std::size_t end = header + 1;
        while (end < lines_.size() && lines_[end] != ProjectOptionsBlock::kEnd && !IsProjectHeader(lines_[end])) ++end;
        std::istringstream body(BlockBody(header, end - 1));
        ReadOptionsBlock(body, document_.GetOptions());
        // The end line is consumed only when present; otherwise the next header is read as its own
        // block.
        return end < lines_.size() && lines_[end] == ProjectOptionsBlock::kEnd ? end + 1 : end;
    }

    void ReadFileEntry(std::size_t header, std::istream& body) {
        CBatchFile file;
        // An entry without a File: line, or whose path is already listed, is left out and
        // reported, so the first listing of a path wins.
        if (!file.Load(body))
            Report(header, L"it has no \"File:\" line");
        else if (!document_.AddFile(file))
            Report(header, L"the file " + file.GetPath() + L" is listed twice");
    }

    void ReadOperation(std::size_t header, std::istream& body) {
        std::string typeLine;
        // A block whose first body line is already its end line has no type code.
        if (!ReadProjectLine(body, typeLine) || typeLine == kOperationEnd) {
            Report(header, L"it has no type code");
            return;
        }
        // The factory decides which codes it knows; null from it means the code is unknown.
        const int typeCode = TextToInt(typeLine);
        std::unique_ptr<BatchOperation> operation = createOperation_(typeCode);
        if (!operation) {
            Report(header, FormatText(L"unknown type code %d", typeCode));
            return;
        }
        // Load always returns true, so the operation is appended whatever its lines held.
        operation->Load(body);
        document_.AppendOperation(std::move(operation));
    }

    void Report(std::size_t header, std::wstring reason) {
        // Names the block by its header text and reports the header's 1-based line number.
        unreadable_.push_back({ProjectTextToWide(lines_[header]), static_cast<int>(header + 1), std::move(reason)});
    }

    void CompleteFinishedEntries() {
        for (std::size_t i = 0; i < document_.GetFileCount(); ++i) {
            CBatchFile& file = *document_.GetFile(i);
            if (StoppedAfterLastOperation(file.GetStatus(), document_.GetOperationCount()))
                file.SetStatus(StatusWords::kCompleted);
        }
    }

    IProjectDocument& document_;
    OperationFactory createOperation_;
    ProjectEncoding encoding_;
    std::vector<std::string> lines_;
    std::vector<UnreadableBlock> unreadable_;
};

void WriteBlocks(const IProjectDocument& document, std::ostream& out) {
    // Entries, then operations, then options; indexes stay within the counts, so GetFile and
    // GetOperation never return null here.
    for (std::size_t i = 0; i < document.GetFileCount(); ++i) document.GetFile(i)->Save(out);
    for (std::size_t i = 0; i < document.GetOperationCount(); ++i) document.GetOperation(i)->Save(out);
    WriteOptionsBlock(document.GetOptions(), out);
}

}  // namespace

// CannotOpen and NotAProject give a one-line message; a loaded project gives an empty text when
// every block was read, otherwise a list of the left-out blocks with their header lines and
// reasons.
std::wstring ProjectLoadResult::Describe(const std::wstring& path) const {
    switch (Status) {
    case ProjectLoadStatus::CannotOpen:
        return L"Can not read the project " + path + L": " + SystemErrorText(SystemError);
    case ProjectLoadStatus::NotAProject:
        return path + L" is not a project file: it is empty or holds no [Files] or [Operation] block";
    case ProjectLoadStatus::Loaded:
        break;
    }
    if (UnreadableBlocks.empty()) return {};
    std::wstring text = FormatText(L"%zu block(s) of the project %s can not be read and were left out:",
                                   UnreadableBlocks.size(), path.c_str());
    for (const UnreadableBlock& block : UnreadableBlocks)
        text += FormatText(L"\n  %s at line %d: %s", block.Name.c_str(), block.Line, block.Reason.c_str());
    return text;
}

ProjectLoadResult LoadProject(IProjectDocument& document, const std::wstring& path, OperationFactory createOperation) {
    // Shared read and write access lets a project be read while another program holds it open for
    // writing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ProjectLoadResult result;
        result.Status = ProjectLoadStatus::CannotOpen;
        result.SystemError = GetLastError();
        return result;
    }
    std::string bytes;
    char buffer[64 * 1024];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    CloseHandle(file);

    ProjectBytes text = DecodeProjectBytes(std::move(bytes));
    std::istringstream in(std::move(text.Text));
    return CProjectReader(document, createOperation, text.Encoding).Read(in);
}

ProjectLoadResult ReadProject(IProjectDocument& document, std::istream& in, OperationFactory createOperation) {
    // Takes the rest of the stream, so the caller's stream is left at its end.
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ProjectBytes text = DecodeProjectBytes(bytes);
    std::istringstream decoded(std::move(text.Text));
    return CProjectReader(document, createOperation, text.Encoding).Read(decoded);
}

bool FormatProject(const IProjectDocument& document, std::string& bytes, std::wstring& error) {
    for (std::size_t i = 0; i < document.GetOperationCount(); ++i) {
        std::wstring problem;
        // The first operation that cannot be stored stops the format, with its problem numbered
        // from 1.
        if (!document.GetOperation(i)->CheckStorable(problem)) {
            error = FormatText(L"Operation %zu: ", i + 1) + problem;
            return false;
        }
    }
    {
        CProjectEncodingScope ansi(ProjectEncoding::Ansi);
        std::ostringstream out;
        WriteBlocks(document, out);
        // The ANSI text is kept only if no character was lost; otherwise the whole document is
        // written again under a UTF-8 scope.
        if (!ansi.LostText()) {
            bytes = out.str();
            return true;
        }
    }
    CProjectEncodingScope utf8(ProjectEncoding::Utf8);
    std::ostringstream out;
    // The mark is what lets DecodeProjectBytes read the file back as UTF-8.
    out << kUtf8Mark;
    WriteBlocks(document, out);
    bytes = out.str();
    return true;
}

void WriteProject(const IProjectDocument& document, std::ostream& out) {
    std::string bytes;
    std::wstring error;
    // When an operation cannot be stored, nothing is written and the error text is discarded.
    if (FormatProject(document, bytes, error)) out << bytes;
}

ProjectSaveResult SaveProject(IProjectDocument& document, const std::wstring& path) {
    ProjectSaveResult result;
    std::string bytes;
    if (!FormatProject(document, bytes, result.Error)) {
        result.Error = L"Can not save the project " + path + L": " + result.Error;
        return result;
    }
    // ReplaceFileContents fills result.Error on failure, and the document keeps its unsaved flag.
    if (!ReplaceFileContents(path, bytes, result.Error)) return result;
    result.Saved = true;
    // The saved flag is set only after the file has been written.
    document.SetSaved(true);
    return result;
}

bool CanWriteProject(const std::wstring& path, std::wstring& error) { return CanReplaceFile(path, error); }

// Returns the document to a new project: empty lists, default options, the untitled path, and
// marked saved.
void ClearProject(IProjectDocument& document) {
    document.RemoveAllFiles();
    document.RemoveAllOperations();
    document.GetOptions().Reset();
    document.SetProjectPath(kUntitledProjectPath);
    document.SetSaved(true);
}
