// Record identifiers and limits of the BIFF5 and BIFF8 workbook streams.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sheet::xls {

// Biff12 is the binary workbook's record format: its formulas use the
// same tokens as BIFF8 with wider rows, columns and strings.
enum class BiffVersion { Biff5, Biff8, Biff12 };

namespace record {
inline constexpr uint16_t kFormula = 0x0006;
inline constexpr uint16_t kEof = 0x000A;
inline constexpr uint16_t kExternSheet = 0x0017;
inline constexpr uint16_t kName = 0x0018;
inline constexpr uint16_t kDateMode = 0x0022;
inline constexpr uint16_t kFilePass = 0x002F;
inline constexpr uint16_t kFont = 0x0031;
inline constexpr uint16_t kContinue = 0x003C;
inline constexpr uint16_t kWindow1 = 0x003D;
inline constexpr uint16_t kCodePage = 0x0042;
inline constexpr uint16_t kColInfo = 0x007D;
inline constexpr uint16_t kBoundSheet = 0x0085;
inline constexpr uint16_t kPalette = 0x0092;
inline constexpr uint16_t kMulRk = 0x00BD;
inline constexpr uint16_t kMulBlank = 0x00BE;
inline constexpr uint16_t kRString = 0x00D6;
inline constexpr uint16_t kXf = 0x00E0;
inline constexpr uint16_t kObj = 0x005D;  // a shape, chart, picture or comment
inline constexpr uint16_t kSst = 0x00FC;
inline constexpr uint16_t kLabelSst = 0x00FD;
inline constexpr uint16_t kSxView = 0x00B0;
inline constexpr uint16_t kObProj = 0x00D3;
inline constexpr uint16_t kSupBook = 0x01AE;
inline constexpr uint16_t kDimensions = 0x0200;
inline constexpr uint16_t kBlank = 0x0201;
inline constexpr uint16_t kNumber = 0x0203;
inline constexpr uint16_t kLabel = 0x0204;
inline constexpr uint16_t kBoolErr = 0x0205;
inline constexpr uint16_t kString = 0x0207;
inline constexpr uint16_t kWindow2 = 0x023E;
inline constexpr uint16_t kRk = 0x027E;
inline constexpr uint16_t kArray = 0x0221;
inline constexpr uint16_t kSharedFormula = 0x04BC;
inline constexpr uint16_t kStyle = 0x0293;
inline constexpr uint16_t kFormat = 0x041E;
inline constexpr uint16_t kBof = 0x0809;
}  // namespace record

// BOF substream types.
inline constexpr uint16_t kGlobalsSubstream = 0x0005;
inline constexpr uint16_t kWorksheetSubstream = 0x0010;
inline constexpr uint16_t kChartSubstream = 0x0020;

// The grid of both versions.
inline constexpr int32_t kMaxBiffRows = 65536;
inline constexpr int32_t kMaxBiffColumns = 256;

// The most data one record holds in the legacy versions; longer content
// continues in CONTINUE records.
inline constexpr size_t MaxRecordData(BiffVersion version) { return version == BiffVersion::Biff8 ? 8224 : 2080; }

// The name of the workbook stream in the compound file (legacy versions).
inline constexpr const wchar_t* WorkbookStreamName(BiffVersion version) {
    return version == BiffVersion::Biff8 ? L"Workbook" : L"Book";
}

// The code page BIFF8 names for its UTF-16 strings, and the one BIFF5
// files are written in.
inline constexpr uint16_t kUtf16CodePage = 1200;
inline constexpr uint16_t kWesternCodePage = 1252;

}  // namespace sheet::xls
