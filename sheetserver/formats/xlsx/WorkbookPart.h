// The workbook part: the ordered list of sheets (name, visibility, the
// relationship to each sheet's part), and what refers to sheets by position
// (sheet-local defined names, the active and first visible tab), so that
// renaming, hiding, reordering, adding and removing sheets can be written
// back with everything else left as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xlsx/Markup.h"

namespace sheet::xlsx {

struct SheetEntry {
    std::wstring name;
    std::string relationshipId;
    uint32_t sheetId = 0;
    bool visible = true;
    ElementSpan span;        // the <sheet> element
    AttributeSpan nameAttribute;
    AttributeSpan stateAttribute;
};

struct PositionAttribute {  // an attribute holding a sheet position (from 0)
    AttributeSpan span;
    int32_t position = 0;
};

struct DefinedNameEntry {
    ElementSpan span;
    PositionAttribute localSheet;  // present for names that belong to one sheet
};

struct WorkbookIndex {
    std::string prefix;  // of the elements ("" or "x:")
    std::string relationshipPrefix;  // bound to the relationships namespace on the root, "" when not
    ElementSpan sheets;
    std::vector<SheetEntry> sheetList;
    std::vector<DefinedNameEntry> definedNames;
    std::vector<PositionAttribute> viewPositions;  // activeTab and firstSheet of each view
    bool hasCalcPr = false;
    TagSpan calcPr;
    AttributeSpan fullCalcOnLoad;
    size_t calcPrInsertAt = 0;  // where a calcPr element belongs when there is none
    bool date1904 = false;      // workbookPr's date1904: dates count from 1904
    bool hasWorkbookPr = false;
    TagSpan workbookPr;
    AttributeSpan date1904Attribute;
    size_t workbookPrInsertAt = 0;  // where a workbookPr element belongs when there is none
};

bool ReadWorkbookPart(std::string_view partName, std::string_view xml, WorkbookIndex& index, std::string& error);

// The markup of a workbook part with no sheets, for new workbooks.
std::string EmptyWorkbookXml();

}  // namespace sheet::xlsx
