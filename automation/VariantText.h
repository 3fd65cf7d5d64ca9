// Turning an automation result into text.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

// Empty for VT_EMPTY, the text of a VT_BSTR, "true"/"false" for VT_BOOL, and
// otherwise the value changed to text by the platform (empty when it cannot
// be). Always true.
bool VariantToText(const VARIANT& value, std::wstring& text);
