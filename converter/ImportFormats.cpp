/*
 * Builds the list of save formats for the File Importer from the spreadsheet's major version.
 */
#include "converter/ImportFormats.h"

#include "operations/OutputFormats.h"

#include <iterator>

namespace {

using namespace FileFormatCode;

// The spreadsheet's normal workbook code, which versions up to 10 save a
// 97-2003 workbook under.
constexpr int kWorkbookNormal = -4143;
constexpr int kLastVersionWithoutExcel8Code = 10;
constexpr int kFirstOpenXmlVersion = 12;

constexpr ImportFormat kExcel97 = {L"Excel 97-2003 Workbook(*.xls)", L".xls", kExcel8};
constexpr ImportFormat kOpenXml[] = {
    {L"Excel Workbook(*.xlsx)", L".xlsx", kOpenXmlWorkbook},
    {L"Excel Macro-Enabled Workbook(*.xlsm)", L".xlsm", kOpenXmlMacroWorkbook},
    {L"Excel Binary Workbook(*.xlsb)", L".xlsb", kBinaryWorkbook},
};

}  // namespace

std::vector<ImportFormat> ListedImportFormats(int majorVersion) {
    ImportFormat excel97 = kExcel97;
    // Version 10 gives ".xls" under kWorkbookNormal. Version 11 keeps kExcel8 but lists only that
    // entry. Version 12 adds the three Open XML and binary entries after it.
    if (majorVersion <= kLastVersionWithoutExcel8Code) excel97.Code = kWorkbookNormal;
    std::vector<ImportFormat> listed{excel97};
    if (majorVersion >= kFirstOpenXmlVersion) listed.insert(listed.end(), std::begin(kOpenXml), std::end(kOpenXml));
    return listed;
}
