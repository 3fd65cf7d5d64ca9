// The project options in the project file: an [Options] block after the
// operations, one "Key:value" line per field of the options record, closed
// by "[End Options]". Readers that do not know the block pass over it.
#pragma once
#include <iosfwd>
#include <string_view>

class CQuorvelOptions;

namespace ProjectOptionsBlock {
inline constexpr std::string_view kHeader = "[Options]";
inline constexpr std::string_view kEnd = "[End Options]";
}  // namespace ProjectOptionsBlock

// Writes the whole block, header and end line included.
void WriteOptionsBlock(const CQuorvelOptions& options, std::ostream& out);

// Reads the lines after the header up to "[End Options]" or the end of the
// stream into options. Keys not given keep their values; unknown lines are
// passed over, so that a later version's keys do not stop an older reader.
void ReadOptionsBlock(std::istream& body, CQuorvelOptions& options);
