#include "converter/ConverterFile.h"

#include "util/UniqueFileName.h"

#include <windows.h>

std::wstring ResolveTarget(const std::wstring& wanted, SaveConflict conflict) {
    if (conflict == SaveConflict::Overwrite) return wanted;
    std::wstring unique;
    return MakeUniqueFileName(wanted, unique) ? unique : std::wstring();
}

bool IsSamePath(const std::wstring& path, const std::wstring& other) {
    return CompareStringOrdinal(path.c_str(), -1, other.c_str(), -1, TRUE) == CSTR_EQUAL;
}
