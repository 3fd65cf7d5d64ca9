/*
 * Writes each record as a 4-byte header (the identifier, then the data length, both 16-bit
 * little-endian) followed by its data. Anything longer than the version's record limit is cut into
 * CONTINUE records. The shared string table is split by its own rule, so that no string's length
 * and option byte are ever cut apart.
 */
#include "formats/xls/BiffWriter.h"

#include "formats/xls/ByteOrder.h"

#include <algorithm>
#include <vector>

namespace sheet::xls {

namespace {

void AppendRecord(std::string& out, uint16_t id, std::string_view data) {
    AppendU16(out, id);
    AppendU16(out, static_cast<uint32_t>(data.size()));
    out.append(data);
}

}  // namespace

void BiffWriter::Record(uint16_t id, std::string_view data) {
    const size_t limit = MaxRecordData(version_);
    AppendRecord(bytes_, id, data.substr(0, limit));
    // With BIFF8's limit of 8224, 20000 bytes go out as 8224 in the record itself, then 8224 and
    // 3552 in two CONTINUE records. Empty data still makes one record of length zero.
    for (size_t at = limit; at < data.size(); at += limit) AppendRecord(bytes_, record::kContinue, data.substr(at, limit));
}

void BiffWriter::SharedStrings(const std::vector<std::wstring>& strings, uint32_t totalUses) {
    const size_t limit = MaxRecordData(version_);
    std::vector<std::string> records(1);
    AppendU32(records.back(), totalUses);
    AppendU32(records.back(), static_cast<uint32_t>(strings.size()));
    for (const std::wstring& text : strings) {
        // A string with any character at or above 0x100 is stored as 16-bit units, otherwise as
        // one byte each; the option byte says which (1 or 0).
        const bool wide = std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x100; });
        const size_t width = wide ? 2 : 1;
        // The length and option byte never part; a string starts in a new
        // record unless they and its first character fit.
        if (records.back().size() + 3 + width > limit) records.emplace_back();
        AppendU16(records.back(), static_cast<uint32_t>(text.size()));
        AppendU8(records.back(), wide ? 1 : 0);
        for (size_t i = 0; i < text.size(); ++i) {
            if (records.back().size() + width > limit) {
                records.emplace_back();
                AppendU8(records.back(), wide ? 1 : 0);
            }
            if (wide) AppendU16(records.back(), text[i]);
            else AppendU8(records.back(), text[i]);
        }
    }
    AppendRecord(bytes_, record::kSst, records.front());
    for (size_t i = 1; i < records.size(); ++i) AppendRecord(bytes_, record::kContinue, records[i]);
}

}  // namespace sheet::xls
