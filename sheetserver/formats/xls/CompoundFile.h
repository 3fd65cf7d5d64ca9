// The compound file (structured storage) container that legacy workbooks
// are stored in: reading the streams of a file held in memory, and writing
// a file that holds streams in its root storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sheet::xls {

class CompoundFile {
public:
    // Checks the header and reads the allocation tables and the directory.
    // False, saying why, for anything that is not a well-formed compound
    // file; every chain and size is checked against the file's own size.
    bool Open(std::string_view bytes, std::string& error);

    // The names of every stream and storage, at any depth.
    const std::vector<std::wstring>& EntryNames() const { return names_; }

    // True when a stream of that name (letter case ignored) exists at any
    // depth, and then its content; streams above maxBytes are refused.
    bool ReadStream(std::wstring_view name, size_t maxBytes, std::string& content, std::string& error) const;
    bool HasEntry(std::wstring_view name) const;

private:
    struct Entry {
        std::wstring name;
        int type = 0;
        uint32_t start = 0;
        uint64_t size = 0;
    };

    bool ReadChain(uint32_t start, uint64_t size, std::string& out, std::string& error) const;
    bool ReadMiniChain(uint32_t start, uint64_t size, std::string& out, std::string& error) const;
    const Entry* Find(std::wstring_view name) const;

    std::string_view bytes_;
    size_t sectorSize_ = 512;
    size_t sectorCount_ = 0;
    std::vector<uint32_t> fat_;
    std::vector<uint32_t> miniFat_;
    std::string miniStream_;
    uint32_t miniCutoff_ = 4096;
    std::vector<Entry> entries_;
    std::vector<std::wstring> names_;
};

struct CompoundStream {
    std::wstring_view name;
    std::string_view content;
};

// A compound file holding these streams in its root storage.
std::string WriteCompoundFile(std::span<const CompoundStream> streams);

}  // namespace sheet::xls
