/*
 * Reads the fixed version block of EXCEL.EXE in the stored folder and splits its two 32-bit halves
 * into four 16-bit parts. ExcelFileExportsPdf then compares those parts with one threshold build.
 */
#include "automation/ExcelFileVersion.h"

#include "automation/ExcelIdentity.h"
#include "util/Paths.h"

#include <windows.h>

#include <vector>

bool GetExcelFileVersion(int& major, int& minor, int& build, int& revision) {
    const std::wstring program = JoinPath(StoredExcelFolder(), L"EXCEL.EXE");
    if (!FileExists(program)) return false;

    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
    if (size == 0) return false;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(program.c_str(), 0, size, block.data())) return false;

    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // The root query, a single backslash, yields the VS_FIXEDFILEINFO. A block shorter than that
    // structure is refused rather than read past its end.
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info ||
        length < sizeof(VS_FIXEDFILEINFO))
        return false;
    // The high word of each half comes first: a dwFileVersionMS of 0x000E0000 gives major 14 and
    // minor 0.
    major = HIWORD(info->dwFileVersionMS);
    minor = LOWORD(info->dwFileVersionMS);
    build = HIWORD(info->dwFileVersionLS);
    revision = LOWORD(info->dwFileVersionLS);
    return true;
}

bool ExcelFileExportsPdf() {
    constexpr int kFirstBuild = 6425;
    constexpr int kFirstRevision = 1000;
    int major = 0, minor = 0, build = 0, revision = 0;
    if (!GetExcelFileVersion(major, minor, build, revision)) return false;
    // Only build and revision are compared: 6425.999 gives false, while 6425.1000 and 6426.0 give
    // true.
    return build > kFirstBuild || (build == kFirstBuild && revision >= kFirstRevision);
}
