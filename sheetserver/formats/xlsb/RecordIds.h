// Record types of the binary workbook's parts (BIFF12), and the content
// types of those parts.
#pragma once

#include <cstdint>
#include <string_view>

namespace sheet::xlsb {

namespace brt {
// Worksheet cells.
inline constexpr uint32_t kRowHdr = 0x0000;
// The cell record ids run without gaps from 0x0001 to kFmlaError. The sheet reader sends every id
// up to kFmlaError, and kCellRString, to its cell reader. kRowHdr is 0 and is handled before that
// test. A new id below 0x000C would reach the cell reader.
inline constexpr uint32_t kCellBlank = 0x0001;
inline constexpr uint32_t kCellRk = 0x0002;
inline constexpr uint32_t kCellError = 0x0003;
inline constexpr uint32_t kCellBool = 0x0004;
inline constexpr uint32_t kCellReal = 0x0005;
inline constexpr uint32_t kCellSt = 0x0006;
inline constexpr uint32_t kCellIsst = 0x0007;
inline constexpr uint32_t kFmlaString = 0x0008;
inline constexpr uint32_t kFmlaNum = 0x0009;
inline constexpr uint32_t kFmlaBool = 0x000A;
inline constexpr uint32_t kFmlaError = 0x000B;
inline constexpr uint32_t kCellRString = 0x003E;
// The reader takes a shared formula record only when it directly follows a formula cell. An array
// formula record is handled the same way, and is skipped.
inline constexpr uint32_t kShrFmla = 0x01AB;
inline constexpr uint32_t kArrFmla = 0x01AA;

// Shared strings.
inline constexpr uint32_t kSstItem = 0x0013;
// The string count is the 32-bit field at offset 4 of this record's data, and the reader checks it
// against the part's size.
inline constexpr uint32_t kBeginSst = 0x009F;
inline constexpr uint32_t kEndSst = 0x00A0;

// Styles.
inline constexpr uint32_t kFont = 0x002B;
inline constexpr uint32_t kFmt = 0x002C;
inline constexpr uint32_t kFill = 0x002D;
inline constexpr uint32_t kBorder = 0x002E;
inline constexpr uint32_t kXf = 0x002F;
inline constexpr uint32_t kStyle = 0x0030;
// The writer puts every counted group between this record and kEndStyleSheet.
inline constexpr uint32_t kBeginStyleSheet = 0x0116;
inline constexpr uint32_t kEndStyleSheet = 0x0117;
// AddCounted writes each Begin record of a group with a 32-bit count of the records that follow,
// then closes it with the matching End.
inline constexpr uint32_t kBeginFills = 0x025B;
inline constexpr uint32_t kEndFills = 0x025C;
inline constexpr uint32_t kBeginFonts = 0x0263;
inline constexpr uint32_t kEndFonts = 0x0264;
inline constexpr uint32_t kBeginBorders = 0x0265;
inline constexpr uint32_t kEndBorders = 0x0266;
inline constexpr uint32_t kBeginFmts = 0x0267;
inline constexpr uint32_t kEndFmts = 0x0268;
inline constexpr uint32_t kBeginCellXfs = 0x0269;
inline constexpr uint32_t kEndCellXfs = 0x026A;
inline constexpr uint32_t kBeginStyles = 0x026B;
inline constexpr uint32_t kEndStyles = 0x026C;
inline constexpr uint32_t kBeginCellStyleXfs = 0x0272;
inline constexpr uint32_t kEndCellStyleXfs = 0x0273;

// Worksheet structure.
inline constexpr uint32_t kColInfo = 0x003C;
// A sheet part must start with this record, or it is refused as not a worksheet.
inline constexpr uint32_t kBeginSheet = 0x0081;
inline constexpr uint32_t kEndSheet = 0x0082;
inline constexpr uint32_t kBeginWsViews = 0x0085;
inline constexpr uint32_t kEndWsViews = 0x0086;
inline constexpr uint32_t kBeginWsView = 0x0089;
inline constexpr uint32_t kEndWsView = 0x008A;
inline constexpr uint32_t kBeginSheetData = 0x0091;
inline constexpr uint32_t kEndSheetData = 0x0092;
inline constexpr uint32_t kWsDim = 0x0094;
inline constexpr uint32_t kBeginColInfos = 0x0186;
inline constexpr uint32_t kEndColInfos = 0x0187;
// Both drawing records are only noted as content outside the model.
inline constexpr uint32_t kDrawing = 0x0226;
inline constexpr uint32_t kLegacyDrawing = 0x0227;

// Workbook.
inline constexpr uint32_t kName = 0x0027;
inline constexpr uint32_t kFileVersion = 0x0080;
// The workbook part must start with kBeginBook. Reading stops at kEndBook, and a part without it
// is refused.
inline constexpr uint32_t kBeginBook = 0x0083;
inline constexpr uint32_t kEndBook = 0x0084;
inline constexpr uint32_t kBeginBundleShs = 0x008F;
inline constexpr uint32_t kEndBundleShs = 0x0090;
inline constexpr uint32_t kWbProp = 0x0099;
// This is a bit mask tested against the first 32-bit field of kWbProp, not a record id.
inline constexpr uint32_t kWbPropDate1904 = 0x01;  // in its first field: dates count from 1904
// Its data holds the state flags at offset 0, then a relationship id string at offset 8, then the
// sheet name.
inline constexpr uint32_t kBundleSh = 0x009C;
inline constexpr uint32_t kCalcProp = 0x009D;
inline constexpr uint32_t kBeginExternals = 0x0161;
inline constexpr uint32_t kEndExternals = 0x0162;
// Each of these three records adds one entry to the list of links, in order. A kExternSheet entry
// names a link by its place in that list.
inline constexpr uint32_t kSupSelf = 0x0165;  // references within this workbook
inline constexpr uint32_t kSupSame = 0x0166;
inline constexpr uint32_t kBeginSupBook = 0x0168;  // a link to another workbook
// Its data is a 32-bit count, then 12 bytes an entry: a link index, a first sheet and a last
// sheet.
inline constexpr uint32_t kExternSheet = 0x016A;
}  // namespace brt

namespace ctype {
// The main part's content type must equal this string, or the package is refused as not a binary
// workbook.
inline constexpr std::string_view kWorkbook = "application/vnd.ms-excel.sheet.binary.macroEnabled.main";
inline constexpr std::string_view kWorksheet = "application/vnd.ms-excel.worksheet";
inline constexpr std::string_view kChartsheet = "application/vnd.ms-excel.chartsheet";
inline constexpr std::string_view kStyles = "application/vnd.ms-excel.styles";
inline constexpr std::string_view kSharedStrings = "application/vnd.ms-excel.sharedStrings";
}  // namespace ctype

}  // namespace sheet::xlsb
