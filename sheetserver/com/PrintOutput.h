// Printing and fixed-format export of a workbook or one worksheet: the
// pages are laid out by each sheet's page setup and go to a PDF or XPS file,
// or, for PrintOut, to the system default printer (an XPS file for the XPS
// document printer, a held job of the PDF printer, or a print job through
// the spooler). Failures throw CallFailure naming the file or printer.
#pragma once

#include "OpenBook.h"

#include <string>

namespace sheetserver {

class Invocation;

enum class FixedFormat { Pdf = 0, Xps = 1 };

// ExportAsFixedFormat(Type, Filename, Quality, IncludeDocProperties,
// IgnorePrintAreas, From, To, OpenAfterPublish); onlySheet null for the
// whole workbook.
void ExportAsFixedFormat(Invocation& call, OpenBook& book, const sheet::Sheet* onlySheet);

// PrintOut(From, To, Copies, Preview, ActivePrinter, PrintToFile, Collate,
// PrToFileName).
void PrintOut(Invocation& call, OpenBook& book, const sheet::Sheet* onlySheet);

// SaveAs in the PDF format: the workbook (or the sheet) as a PDF file, with
// its document properties. The workbook keeps its own file.
void SaveAsPdf(OpenBook& book, const std::wstring& path, const sheet::Sheet* onlySheet);

// What ActivePrinter reports: the default printer "on" its port.
std::wstring ActivePrinterText();

}  // namespace sheetserver
