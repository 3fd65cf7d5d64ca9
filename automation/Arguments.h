// Building the tagged arguments of automation calls.
//
// Two boolean forms exist on purpose: MakeBoolArg carries 1 for true (the
// form the workbook-opening and saving calls send), MakeVariantBoolArg the
// automation standard -1 (property puts, printing and export).
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <span>

VARIANT MakeBoolArg(bool value);            // VT_BOOL, 1 or 0
VARIANT MakeVariantBoolArg(bool value);     // VT_BOOL, -1 or 0
VARIANT MakeLongArg(long value);            // VT_I4
VARIANT MakeIntArg(int value);              // VT_INT
VARIANT MakeFloatArg(float value);          // VT_R4
VARIANT MakeDoubleArg(double value);        // VT_R8
// VT_DISPATCH borrowing the reference: valid while the caller holds it, and
// never cleared.
VARIANT MakeDispatchArg(IDispatch* object);

// VT_BSTR holding a new copy of the text, or VT_EMPTY for a null pointer.
// The caller clears it (CVariant). Throws CComError(E_OUTOFMEMORY) when the
// copy cannot be allocated.
VARIANT TextToVariant(const wchar_t* text);

// A rows x columns array of VT_I4 variants (VT_ARRAY | VT_VARIANT, bounds
// from 1), filled row by row from values. False, with output empty, when
// values holds fewer than rows x columns integers or memory runs out.
bool MakeIntMatrix(unsigned rows, unsigned columns, std::span<const int> values, VARIANT& output);
