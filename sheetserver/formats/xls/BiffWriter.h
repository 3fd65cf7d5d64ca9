// Builds a BIFF workbook stream record by record.
#pragma once

#include "formats/xls/BiffRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sheet::xls {

class BiffWriter {
public:
    explicit BiffWriter(BiffVersion version) : version_(version) {}

    BiffVersion Version() const { return version_; }
    // Appends one record; data beyond the record limit goes into CONTINUE
    // records.
    void Record(uint16_t id, std::string_view data);
    // Appends the shared string table, splitting it between records only
    // where a reader expects: between strings, or inside a string's
    // characters with the option byte repeated.
    void SharedStrings(const std::vector<std::wstring>& strings, uint32_t totalUses);

    size_t Position() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }

private:
    BiffVersion version_;
    std::string bytes_;
};

}  // namespace sheet::xls
