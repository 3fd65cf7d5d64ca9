// Saving, printing and fixed-format export, sent alike to a workbook or a
// worksheet object.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

// "SaveAs" with Filename, FileFormat, empty Password and WriteResPassword,
// and ReadOnlyRecommended and CreateBackup false, after the overwrite rule
// of SaveTarget.h.
bool SendSaveAs(IDispatch* target, const std::wstring& path, long fileFormat, int overwriteMode);

// "PrintOut" of pages 1 to 10000, one copy, no preview, to the given file.
bool SendPrintOutToFile(IDispatch* target, const std::wstring& file);

// "PrintOut" with the application's own defaults (no arguments).
bool SendPrintOut(IDispatch* target);

// "ExportAsFixedFormat" of pages 1 to 9999 (type 0 PDF, 1 XPS), standard
// quality, with document properties, respecting print areas, not opened
// afterwards.
bool SendExportAsFixedFormat(IDispatch* target, int type, const std::wstring& file);
