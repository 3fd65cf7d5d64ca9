// One workbook open in an instance: the model, where it lives, and the
// automation objects that currently stand for it and its sheets (so that a
// client asking twice gets the same object back).
#pragma once

#include "model/Workbook.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sheetserver {

class DispatchObject;

struct OpenBook {
    sheet::Workbook model;
    std::wstring untitledName;  // "Book1", ... for a workbook never saved
    bool closed = false;
    // The worksheet a plain Save writes when the workbook's file holds one
    // sheet (CSV, text, web page). Null means the first worksheet.
    const sheet::Sheet* textSheet = nullptr;

    // Deleted sheets are kept here until the workbook goes, so that the
    // address of a deleted sheet is never reused by another one while an
    // object may still name it.
    std::vector<std::unique_ptr<sheet::Sheet>> deletedSheets;

    // Not owned: each object clears its own entry when it goes.
    DispatchObject* bookObject = nullptr;
    std::map<const sheet::Sheet*, DispatchObject*> sheetObjects;

    // The file name ("Sales.xlsx"), or the untitled name.
    std::wstring Name() const;
    // The folder of the file, without a trailing "\"; empty when never saved.
    std::wstring Folder() const;
    // Folder + "\" + Name, or the name alone when never saved.
    std::wstring FullName() const;

    bool Contains(const sheet::Sheet* sheet) const;
    // Position in the sheet list, or -1.
    int IndexOf(const sheet::Sheet* sheet) const;
};

}  // namespace sheetserver
