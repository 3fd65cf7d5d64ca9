/*
 * Builds the tagged VARIANT arguments that the dispatch calls take, each started empty by Tagged
 * and then given one type and one value. Only the text and matrix builders allocate, so only their
 * results must be cleared by the caller; the numeric, boolean and object ones own nothing.
 */
#include "automation/Arguments.h"

#include "automation/ComError.h"

namespace {

VARIANT Tagged(VARTYPE type) {
    VARIANT value;
    VariantInit(&value);
    value.vt = type;
    return value;
}

}  // namespace

VARIANT MakeBoolArg(bool value) {
    VARIANT arg = Tagged(VT_BOOL);
    arg.boolVal = value ? 1 : 0;
    return arg;
}

VARIANT MakeVariantBoolArg(bool value) {
    VARIANT arg = Tagged(VT_BOOL);
    arg.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return arg;
}

VARIANT MakeLongArg(long value) {
    VARIANT arg = Tagged(VT_I4);
    arg.lVal = value;
    return arg;
}

VARIANT MakeIntArg(int value) {
    VARIANT arg = Tagged(VT_INT);
    arg.intVal = value;
    return arg;
}

VARIANT MakeFloatArg(float value) {
    VARIANT arg = Tagged(VT_R4);
    arg.fltVal = value;
    return arg;
}

VARIANT MakeDoubleArg(double value) {
    VARIANT arg = Tagged(VT_R8);
    arg.dblVal = value;
    return arg;
}

VARIANT MakeDispatchArg(IDispatch* object) {
    VARIANT arg = Tagged(VT_DISPATCH);
    arg.pdispVal = object;
    return arg;
}

VARIANT TextToVariant(const wchar_t* text) {
    if (!text) return Tagged(VT_EMPTY);
    VARIANT arg = Tagged(VT_BSTR);
    arg.bstrVal = SysAllocString(text);
    // SysAllocString returns null for non-null text only when the copy could not be allocated, so
    // that case becomes a throw instead of a returned result.
    if (!arg.bstrVal) throw CComError(E_OUTOFMEMORY);
    return arg;
}

bool MakeIntMatrix(unsigned rows, unsigned columns, std::span<const int> values, VARIANT& output) {
    VariantInit(&output);
    // The product is taken in size_t so that rows times columns cannot wrap in unsigned arithmetic
    // before the comparison. Output is already VT_EMPTY here, so a false return leaves it empty.
    if (values.size() < static_cast<std::size_t>(rows) * columns) return false;

    SAFEARRAYBOUND bounds[2] = {{rows, 1}, {columns, 1}};
    SAFEARRAY* matrix = SafeArrayCreate(VT_VARIANT, 2, bounds);
    if (!matrix) return false;
    std::size_t next = 0;
    // Indices run from 1 to match the bounds, and next walks values row by row. For 2 x 3,
    // values[3] lands at row 2, column 1.
    for (LONG row = 1; row <= static_cast<LONG>(rows); ++row) {
        for (LONG column = 1; column <= static_cast<LONG>(columns); ++column) {
            LONG index[2] = {row, column};
            VARIANT element = MakeLongArg(values[next++]);
            SafeArrayPutElement(matrix, index, &element);
        }
    }
    output.vt = VT_ARRAY | VT_VARIANT;
    output.parray = matrix;
    return true;
}
