/*
 * Maps built-in worksheet function names to their BIFF indexes and back through one fixed table,
 * which also records how many arguments each function takes when that number is fixed. Both
 * lookups scan the table from the start and return a pointer into it, or null when nothing
 * matches. Names compare character by character after towupper, so "sum" finds SUM. The pointers
 * refer to a static array and stay valid for the life of the program.
 */
#include "formats/xls/FunctionTable.h"

#include <cwctype>
#include <iterator>

namespace sheet::xls {

namespace {

// Stored in fixedArguments for functions taking a variable number of arguments, as the header's -1
// documents; every other entry gives an exact count, 0 for functions such as PI or NOW.
constexpr int kVariable = -1;

// Indexes are not contiguous (40 through 45, for one, are absent), so lookups search the array
// rather than index into it. Each index and each name appears once, so the first match is the only
// one.
constexpr BiffFunction kFunctions[] = {
    {0, L"COUNT", kVariable},     {1, L"IF", kVariable},         {2, L"ISNA", 1},
    {3, L"ISERROR", 1},           {4, L"SUM", kVariable},        {5, L"AVERAGE", kVariable},
    {6, L"MIN", kVariable},       {7, L"MAX", kVariable},        {8, L"ROW", kVariable},
    {9, L"COLUMN", kVariable},    {10, L"NA", 0},                {11, L"NPV", kVariable},
    {12, L"STDEV", kVariable},    {13, L"DOLLAR", kVariable},    {14, L"FIXED", kVariable},
    {15, L"SIN", 1},              {16, L"COS", 1},               {17, L"TAN", 1},
    {18, L"ATAN", 1},             {19, L"PI", 0},                {20, L"SQRT", 1},
    {21, L"EXP", 1},              {22, L"LN", 1},                {23, L"LOG10", 1},
    {24, L"ABS", 1},              {25, L"INT", 1},               {26, L"SIGN", 1},
    {27, L"ROUND", 2},            {28, L"LOOKUP", kVariable},    {29, L"INDEX", kVariable},
    {30, L"REPT", 2},             {31, L"MID", 3},               {32, L"LEN", 1},
    {33, L"VALUE", 1},            {34, L"TRUE", 0},              {35, L"FALSE", 0},
    {36, L"AND", kVariable},      {37, L"OR", kVariable},        {38, L"NOT", 1},
    {39, L"MOD", 2},              {46, L"VAR", kVariable},       {48, L"TEXT", 2},
    {56, L"PV", kVariable},       {57, L"FV", kVariable},        {58, L"NPER", kVariable},
    {59, L"PMT", kVariable},      {60, L"RATE", kVariable},      {63, L"RAND", 0},
    {64, L"MATCH", kVariable},    {65, L"DATE", 3},              {66, L"TIME", 3},
    {67, L"DAY", 1},              {68, L"MONTH", 1},             {69, L"YEAR", 1},
    {70, L"WEEKDAY", kVariable},  {71, L"HOUR", 1},              {72, L"MINUTE", 1},
    {73, L"SECOND", 1},           {74, L"NOW", 0},               {76, L"ROWS", 1},
    {77, L"COLUMNS", 1},          {82, L"SEARCH", kVariable},    {97, L"ATAN2", 2},
    {98, L"ASIN", 1},             {99, L"ACOS", 1},              {100, L"CHOOSE", kVariable},
    {101, L"HLOOKUP", kVariable}, {102, L"VLOOKUP", kVariable},  {109, L"LOG", kVariable},
    {111, L"CHAR", 1},            {112, L"LOWER", 1},            {113, L"UPPER", 1},
    {114, L"PROPER", 1},          {115, L"LEFT", kVariable},     {116, L"RIGHT", kVariable},
    {117, L"EXACT", 2},           {118, L"TRIM", 1},             {119, L"REPLACE", 4},
    {120, L"SUBSTITUTE", kVariable}, {121, L"CODE", 1},          {124, L"FIND", kVariable},
    {126, L"ISERR", 1},           {127, L"ISTEXT", 1},           {128, L"ISNUMBER", 1},
    {129, L"ISBLANK", 1},         {130, L"T", 1},                {131, L"N", 1},
    {140, L"DATEVALUE", 1},       {141, L"TIMEVALUE", 1},        {162, L"CLEAN", 1},
    {169, L"COUNTA", kVariable},  {183, L"PRODUCT", kVariable},  {184, L"FACT", 1},
    {190, L"ISNONTEXT", 1},       {197, L"TRUNC", kVariable},    {198, L"ISLOGICAL", 1},
    {212, L"ROUNDUP", 2},         {213, L"ROUNDDOWN", 2},        {220, L"DAYS360", kVariable},
    {221, L"TODAY", 0},           {227, L"MEDIAN", kVariable},   {228, L"SUMPRODUCT", kVariable},
    {336, L"CONCATENATE", kVariable}, {337, L"POWER", 2},        {342, L"RADIANS", 1},
    {343, L"DEGREES", 1},         {344, L"SUBTOTAL", kVariable}, {345, L"SUMIF", kVariable},
    {346, L"COUNTIF", 2},         {347, L"COUNTBLANK", 1},
};

// Unequal lengths fail at once; otherwise each pair of characters is compared after towupper,
// which follows the current C locale. For example "Sum" and "SUM" match, while "SUMX" and "SUM"
// fail on length.
bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

}  // namespace

// For example 4 yields SUM with a variable count, 27 yields ROUND with 2, and 40 yields null.
const BiffFunction* FunctionByIndex(uint16_t index) {
    for (const BiffFunction& function : kFunctions)
        if (function.index == index) return &function;
    return nullptr;
}

// No entry has an empty name, so an empty `name` returns null.
const BiffFunction* FunctionByName(std::wstring_view name) {
    for (const BiffFunction& function : kFunctions)
        if (SameName(function.name, name)) return &function;
    return nullptr;
}

}  // namespace sheet::xls
