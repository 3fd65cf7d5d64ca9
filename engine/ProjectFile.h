// The ".pxl" project file: one [Files] block per file entry, then one
// [Operation] block per operation, then the [Options] block, with CR LF line ends; in the ANSI code
// page when it holds every text, else in UTF-8 behind a byte-order mark
// (ProjectText.h).
#pragma once
#include "engine/ProjectDocument.h"

#include <windows.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// Builds the operation of a type code with its defaults, or null for a code
// that names no operation. The operations library provides CreateOperation;
// the engine takes it as a parameter so that it does not depend on the
// operation classes.
using OperationFactory = std::unique_ptr<BatchOperation> (*)(int typeCode);

// A block of a project file that could not be read and so is not in the
// document. Saving the document over that file would lose it.
struct UnreadableBlock {
    std::wstring Name;    // its header line: "[Files]" or "[Operation]"
    int Line = 0;         // line number of the header, from 1
    std::wstring Reason;  // what is wrong with it
};

enum class ProjectLoadStatus {
    Loaded,       // read; UnreadableBlocks lists what had to be left out
    CannotOpen,   // the file could not be opened for reading (SystemError)
    NotAProject,  // empty, or no project block at all (a binary file)
};

struct ProjectLoadResult {
    ProjectLoadStatus Status = ProjectLoadStatus::Loaded;
    std::vector<UnreadableBlock> UnreadableBlocks;
    DWORD SystemError = ERROR_SUCCESS;  // why the file could not be opened

    // True when the project was read, even with unreadable blocks.
    explicit operator bool() const { return Status == ProjectLoadStatus::Loaded; }
    bool HasUnreadableBlocks() const { return !UnreadableBlocks.empty(); }
    // What went wrong, for a person: for an unreadable block one line each
    // ("[Operation] at line 12: unknown type code 5"); empty when the whole
    // project was read.
    std::wstring Describe(const std::wstring& path) const;
};

// Adds the file's entries and operations to the document's lists (callers
// clear them first) and reads the [Options] block into its options; a
// project without one keeps the options it had. Lines outside blocks and
// bracketed lines that begin no project block (lower-case headers) are
// passed over. A block
// that cannot be read whole (no end line before the next block or the end of
// the file, NUL bytes or text invalid in the file's encoding, a [Files] block
// without "File:", a path listed twice, a type code that names no operation)
// is left out and reported. An entry whose status says it stopped after the
// last operation ("Stop at: n+1/n", written by earlier versions) is loaded as
// "Completed": every operation has run on it.
ProjectLoadResult LoadProject(IProjectDocument& document, const std::wstring& path, OperationFactory createOperation);
ProjectLoadResult ReadProject(IProjectDocument& document, std::istream& in, OperationFactory createOperation);

struct ProjectSaveResult {
    bool Saved = false;
    std::wstring Error;  // why not: the file and the system's reason, or the operation and its text
    explicit operator bool() const { return Saved; }
};

// Writes the whole project to a temporary file beside path and then puts it
// in place of the old one in one step, so that any failure (a held file, a
// full disk, a text the format cannot hold) leaves the old file exactly as
// it was. The document is marked saved only on success.
ProjectSaveResult SaveProject(IProjectDocument& document, const std::wstring& path);
// The file's bytes, in the encoding SaveProject would choose. False, with the
// reason in error, when an operation holds a text the format cannot store.
bool FormatProject(const IProjectDocument& document, std::string& bytes, std::wstring& error);
void WriteProject(const IProjectDocument& document, std::ostream& out);

// Whether SaveProject could put a new file at path now: the folder takes a
// new file and an existing project file can be written. False, with the
// system's reason in error, when not.
bool CanWriteProject(const std::wstring& path, std::wstring& error);

// Empties both lists and resets the options; the project becomes untitled
// and saved.
void ClearProject(IProjectDocument& document);
