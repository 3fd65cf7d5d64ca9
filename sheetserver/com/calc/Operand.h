// What evaluating part of a formula gives: a single value, or a reference to
// a rectangle of cells (which functions such as SUM read cell by cell).
#pragma once

#include "model/Workbook.h"

#include <optional>
#include <string>

namespace sheetserver::calc {

// Error values by the texts the spreadsheet shows.
namespace errors {
inline const wchar_t* const kDiv0 = L"#DIV/0!";
inline const wchar_t* const kNA = L"#N/A";
inline const wchar_t* const kName = L"#NAME?";
inline const wchar_t* const kNum = L"#NUM!";
inline const wchar_t* const kRef = L"#REF!";
inline const wchar_t* const kValue = L"#VALUE!";
}  // namespace errors

struct Operand {
    sheet::Value value;                 // when sheet is null
    const sheet::Sheet* sheet = nullptr;  // a reference: the cells of `range` on this sheet
    sheet::RangeRef range;

    static Operand Of(sheet::Value value) {
        Operand operand;
        operand.value = std::move(value);
        return operand;
    }
    static Operand Error(const wchar_t* text) { return Of(sheet::Value::Err(text)); }
    static Operand Reference(const sheet::Sheet& sheet, sheet::RangeRef range) {
        Operand operand;
        operand.sheet = &sheet;
        operand.range = range;
        return operand;
    }

    bool IsReference() const { return sheet != nullptr; }
    bool IsError() const { return !sheet && value.kind == sheet::Value::Kind::Error; }
};

inline bool IsError(const sheet::Value& value) { return value.kind == sheet::Value::Kind::Error; }

// The value of one cell; empty for a cell that is not there.
const sheet::Value& CellValue(const sheet::Sheet& sheet, sheet::CellRef ref);

// Conversions as arithmetic, text joining and logic make them. An error
// value converts to itself (returned in `error`).
std::optional<double> ToNumber(const sheet::Value& value, sheet::Value& error);
std::optional<std::wstring> ToText(const sheet::Value& value, sheet::Value& error);
std::optional<bool> ToBoolean(const sheet::Value& value, sheet::Value& error);

// Numbers sort before text, text before booleans; text compares without
// regard to letter case; an empty value is 0, "" or FALSE as the other side
// needs. Negative, zero or positive.
int CompareValues(const sheet::Value& left, const sheet::Value& right);

// A computed number, or #NUM! when it is not finite.
sheet::Value NumberResult(double number);

}  // namespace sheetserver::calc
