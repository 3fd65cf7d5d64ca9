/*
 * Maps a major version number to its status-bar message by a linear search of a fixed table. A
 * version with no entry, such as 6 or 13, falls through to the unknown-version message.
 */
#include "automation/VersionMessages.h"

namespace {

struct VersionEntry {
    int majorVersion;
    VersionMessage message;
};

// Identifiers run consecutively in table order.
constexpr VersionEntry kKnownVersions[] = {
    {5, {2061, L"Microsoft Excel 5 detected"}},     {7, {2062, L"Microsoft Excel 95 detected"}},
    {8, {2063, L"Microsoft Excel 97 detected"}},    {9, {2064, L"Microsoft Excel 2000 detected"}},
    {10, {2065, L"Microsoft Excel 2002 detected"}}, {11, {2066, L"Microsoft Excel 2003 detected"}},
    {12, {2067, L"Microsoft Excel 2007 detected"}}, {14, {2068, L"Microsoft Excel 2010 detected"}},
};

constexpr VersionMessage kUnknownVersion{2069, L"Microsoft Excel unknown version"};

}  // namespace

VersionMessage VersionMessageFor(int majorVersion) {
    for (const VersionEntry& entry : kKnownVersions) {
        if (entry.majorVersion == majorVersion) return entry.message;
    }
    return kUnknownVersion;
}
