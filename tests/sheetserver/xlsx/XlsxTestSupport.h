// Small packages built in memory for the xlsx tests: a minimal one-sheet
// workbook whose parts a test replaces or removes to make the case it needs.
#pragma once

#include <map>
#include <string>

#include "model/Workbook.h"

namespace xlsxtest {

using Parts = std::map<std::string, std::string>;

// [Content_Types].xml, the package and workbook relationships, the workbook
// part listing one sheet "Data" (xl/worksheets/sheet1.xml) and styles.
Parts MinimalParts();

// A worksheet part whose sheetData holds `rows` ("<row r="1">...</row>...").
std::string WorksheetXml(const std::string& rows);

std::string ZipOf(const Parts& parts);

// Reads package bytes as a file would be read.
bool Load(const std::string& bytes, sheet::Workbook& book, std::string& error);

// Writes `book` to a scratch file and returns the parts of what was written.
Parts SaveAndUnpack(const sheet::Workbook& book, sheet::FileKind kind = sheet::FileKind::Xlsx);

// The parts of a package.
Parts Unpack(const std::string& bytes);

}  // namespace xlsxtest
