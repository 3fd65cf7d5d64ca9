// The ".pxl" project file: one [Files] block per file entry, then one
// [Operation] block per operation, as 8-bit ANSI text with CR LF line ends.
#pragma once
#include "engine/ProjectDocument.h"

#include <iosfwd>
#include <memory>
#include <string>

// Builds the operation of a type code with its defaults, or null for a code
// that names no operation. The operations library provides CreateOperation;
// the engine takes it as a parameter so that it does not depend on the
// operation classes.
using OperationFactory = std::unique_ptr<BatchOperation> (*)(int typeCode);

// Adds the file's entries and operations to the document's lists (callers
// clear them first). Lines outside blocks, unknown or lower-case block
// headers, entries without a path, duplicate paths and operations whose type
// code the factory rejects are passed over. False when the file cannot be
// opened; the lists are then unchanged.
bool LoadProject(IProjectDocument& document, const std::wstring& path, OperationFactory createOperation);
void ReadProject(IProjectDocument& document, std::istream& in, OperationFactory createOperation);

// Creates or truncates the file and writes the whole project. The document
// is marked saved only when every byte reached the file; false otherwise.
bool SaveProject(IProjectDocument& document, const std::wstring& path);
void WriteProject(const IProjectDocument& document, std::ostream& out);

// Empties both lists; the project becomes untitled and saved.
void ClearProject(IProjectDocument& document);
