// Building a zip archive in memory, entry by entry: new content is deflated,
// and an entry taken over from another archive keeps its stored bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/zip/ZipArchive.h"

namespace sheet::zip {

class ZipWriter {
public:
    // New entries carry this MS-DOS date and time (local time).
    ZipWriter(uint16_t dosDate, uint16_t dosTime) : dosDate_(dosDate), dosTime_(dosTime) {}

    // Takes over an entry of another archive as it is stored there.
    void AddStored(const ZipEntry& entry, std::string_view storedBytes);

    // Adds new content under `name`, deflated.
    bool AddContent(std::string_view name, std::string_view content, std::string& error);

    // Writes the central directory and hands over the archive. False when it
    // outgrows what an archive without ZIP64 extensions can address.
    bool Finish(std::string& archive, std::string& error);

private:
    void AppendSharedHeaderFields(const ZipEntry& entry);
    void AppendEntry(ZipEntry entry, std::string_view storedBytes);

    uint16_t dosDate_;
    uint16_t dosTime_;
    std::string out_;
    std::vector<std::pair<ZipEntry, uint64_t>> written_;  // entry and its local header offset
};

// The current local time in MS-DOS form.
void CurrentDosDateTime(uint16_t& dosDate, uint16_t& dosTime);

}  // namespace sheet::zip
