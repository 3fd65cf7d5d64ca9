// Conversions between UTF-16 and 8-bit text in a Windows code page (the
// system ANSI code page unless another is given). Characters the code page
// cannot represent become its replacement character.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

std::wstring ToWideAnsi(std::string_view text, UINT codePage = CP_ACP);
std::string ToNarrowAnsi(std::wstring_view text, UINT codePage = CP_ACP);
