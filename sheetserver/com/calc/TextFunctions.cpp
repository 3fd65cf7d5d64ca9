// LEN, LEFT, RIGHT, MID, UPPER, LOWER, TRIM, CONCATENATE and TEXT.
#include "Functions.h"
#include "TextFormat.h"

#include <windows.h>

#include <cmath>

namespace sheetserver::calc {

namespace {

// Converts the argument to text and hands it to `make`. If the conversion fails, the conversion's
// error becomes the result.
template <class Make>
Operand WithText(Evaluator& evaluator, const Operand& argument, Make make) {
    sheet::Value error;
    const auto text = TextArg(evaluator, argument, error);
    if (!text) return Operand::Of(error);
    return make(*text);
}

// A character count argument: missing means `fallback`; a negative count or
// one that is not a number is an error.
std::optional<size_t> CountArg(Evaluator& evaluator, const Arguments& arguments, size_t index, size_t fallback,
                               sheet::Value& error) {
    // An absent argument takes the fallback. It is never read as zero.
    if (index >= arguments.size()) return fallback;
    const auto count = NumberArg(evaluator, arguments[index], error);
    if (!count) return std::nullopt;
    if (*count < 0) {
        error = sheet::Value::Err(errors::kValue);
        return std::nullopt;
    }
    // Fractional counts are floored and held at 32767, so 2.9 counts as 2.
    return static_cast<size_t>(std::min(std::floor(*count), 32767.0));
}

// The length is the number of UTF-16 units, so a character outside the Basic Multilingual Plane
// counts as two.
Operand Len(Evaluator& evaluator, const Arguments& arguments) {
    return WithText(evaluator, arguments[0], [](const std::wstring& text) {
        return Operand::Of(sheet::Value::Num(static_cast<double>(text.size())));
    });
}

template <bool FromLeft>
Operand Side(Evaluator& evaluator, const Arguments& arguments) {
    sheet::Value error;
    // The count is checked before the text, so a bad count's error is what the caller sees.
    const auto count = CountArg(evaluator, arguments, 1, 1, error);
    if (!count) return Operand::Of(error);
    return WithText(evaluator, arguments[0], [&](const std::wstring& text) {
        // A count past the end gives the whole text. For example, RIGHT("abc", 2) takes the text
        // from index 1, giving "bc".
        const size_t n = std::min(*count, text.size());
        return Operand::Of(sheet::Value::Str(FromLeft ? text.substr(0, n) : text.substr(text.size() - n)));
    });
}

Operand Mid(Evaluator& evaluator, const Arguments& arguments) {
    sheet::Value error;
    const auto start = NumberArg(evaluator, arguments[1], error);
    if (!start) return Operand::Of(error);
    // The start is checked before the count, and a start below 1 is #VALUE!.
    if (*start < 1) return Operand::Error(errors::kValue);
    const auto count = CountArg(evaluator, arguments, 2, 0, error);
    if (!count) return Operand::Of(error);
    return WithText(evaluator, arguments[0], [&](const std::wstring& text) {
        // The start is floored, held at 32768 and made zero-based. For example, MID("abcdef", 3,
        // 2) starts at index 2 and gives "cd". A start past the end gives empty text, and substr
        // clips a count that runs past the end.
        const size_t from = static_cast<size_t>(std::min(std::floor(*start), 32768.0)) - 1;
        return Operand::Of(sheet::Value::Str(from >= text.size() ? L"" : text.substr(from, *count)));
    });
}

template <DWORD Mapping>
Operand MapCase(Evaluator& evaluator, const Arguments& arguments) {
    return WithText(evaluator, arguments[0], [](std::wstring text) {
        // The case mapping writes into the copy's own buffer with the invariant locale. The result
        // keeps the text's length.
        if (!text.empty())
            LCMapStringEx(LOCALE_NAME_INVARIANT, Mapping, text.c_str(), static_cast<int>(text.size()), text.data(),
                          static_cast<int>(text.size()), nullptr, nullptr, 0);
        return Operand::Of(sheet::Value::Str(std::move(text)));
    });
}

// Blanks at both ends go, and runs of blanks inside become one.
Operand Trim(Evaluator& evaluator, const Arguments& arguments) {
    return WithText(evaluator, arguments[0], [](const std::wstring& text) {
        std::wstring out;
        for (wchar_t c : text) {
            // Only the plain space counts as a blank. A space is skipped at the start and after
            // another space.
            if (c == L' ' && (out.empty() || out.back() == L' ')) continue;
            out += c;
        }
        // At most one trailing space can survive the loop, and it is removed here.
        if (!out.empty() && out.back() == L' ') out.pop_back();
        return Operand::Of(sheet::Value::Str(std::move(out)));
    });
}

Operand Concatenate(Evaluator& evaluator, const Arguments& arguments) {
    std::wstring out;
    for (const Operand& argument : arguments) {
        sheet::Value error;
        const auto text = TextArg(evaluator, argument, error);
        // The first argument that fails to convert gives its error, and the pieces joined so far
        // are dropped.
        if (!text) return Operand::Of(error);
        out += *text;
    }
    return Operand::Of(sheet::Value::Str(std::move(out)));
}

// Text that is no number is given back as it is.
Operand Text(Evaluator& evaluator, const Arguments& arguments) {
    sheet::Value error;
    const sheet::Value value = evaluator.Scalar(arguments[0]);
    // An error in the value wins over any problem with the format.
    if (IsError(value)) return Operand::Of(value);
    const auto format = TextArg(evaluator, arguments[1], error);
    if (!format) return Operand::Of(error);
    const auto number = ToNumber(value, error);
    // A value that is not a number comes back unchanged as text, whatever the format.
    if (!number) return Operand::Of(sheet::Value::Str(value.text));
    const auto text = FormatNumber(*number, *format);
    // A format FormatNumber cannot read gives #VALUE!.
    if (!text) return Operand::Error(errors::kValue);
    return Operand::Of(sheet::Value::Str(*text));
}

}  // namespace

void AddTextFunctions(FunctionMap& functions) {
    functions.insert({
        {L"LEN", {Len, 1, 1}},
        {L"LEFT", {Side<true>, 1, 2}},
        {L"RIGHT", {Side<false>, 1, 2}},
        {L"MID", {Mid, 3, 3}},
        {L"UPPER", {MapCase<LCMAP_UPPERCASE>, 1, 1}},
        {L"LOWER", {MapCase<LCMAP_LOWERCASE>, 1, 1}},
        {L"TRIM", {Trim, 1, 1}},
        {L"CONCATENATE", {Concatenate, 1, 255}},
        {L"TEXT", {Text, 2, 2}},
    });
}

}  // namespace sheetserver::calc
