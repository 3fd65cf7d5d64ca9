/*
 * Turns a number and a TEXT-style format into text, or nullopt when the format cannot be read.
 * FormatNumber picks the path. An empty format gives empty text, and "General" or "@" gives the
 * general form. A format with any y, d, h or s letter goes to FormatDate, which splits the serial
 * into calendar parts with DateOfSerial. Anything else goes to FormatPlain, which handles a run of
 * 0, #, comma and point between literal text.
 */
#include "TextFormat.h"

#include "Rounding.h"
#include "formats/text/GeneralFormat.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace sheetserver::calc {

namespace {

wchar_t Lower(wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); }

// Any y, d, h or s anywhere in the format counts, quoted text included. An "m" alone does not, so
// "mm" reaches FormatPlain.
bool IsDateFormat(std::wstring_view format) {
    for (wchar_t c : format) {
        const wchar_t l = Lower(c);
        if (l == L'y' || l == L'd' || l == L'h' || l == L's') return true;
    }
    return false;
}

struct Date {
    int year, month, day, hour, minute, second;
};

// Serial day numbers count from 30 December 1899; 25569 is 1 January 1970.
Date DateOfSerial(double serial) {
    // The day part is floored and the fraction of a day becomes whole seconds.
    const long long days = static_cast<long long>(std::floor(serial));
    long long seconds = std::llround((serial - static_cast<double>(days)) * 86400.0);
    // Rounding can reach a full day. For example, a fraction of 0.999999 gives 86400 seconds,
    // which is held at 23:59:59 instead of rolling into the next day.
    if (seconds >= 86400) seconds = 86399;
    // The proleptic Gregorian date of a day count from 1 January 1970.
    const long long z = days - 25569 + 719468;
    // This is floor division, so that a negative z still lands in the right era.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    Date date{};
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2 ? 1 : 0));
    date.hour = static_cast<int>(seconds / 3600);
    date.minute = static_cast<int>(seconds / 60 % 60);
    date.second = static_cast<int>(seconds % 60);
    return date;
}

std::wstring Padded(int value, size_t width) {
    std::wstring text = std::to_wstring(value);
    while (text.size() < width) text.insert(text.begin(), L'0');
    return text;
}

std::optional<std::wstring> FormatDate(double serial, std::wstring_view format) {
    if (serial < 0) return std::nullopt;
    const Date date = DateOfSerial(serial);
    static const wchar_t* const kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                             L"July",    L"August",   L"September", L"October", L"November", L"December"};
    // "m" is minutes right after hours or right before seconds, else months.
    auto nextLetter = [&](size_t from) {
        for (size_t j = from; j < format.size(); ++j) {
            const wchar_t l = Lower(format[j]);
            if (l == L'y' || l == L'm' || l == L'd' || l == L'h' || l == L's') return l;
        }
        return L'\0';
    };
    std::wstring out;
    wchar_t lastLetter = L'\0';
    for (size_t i = 0; i < format.size();) {
        const wchar_t l = Lower(format[i]);
        size_t run = 1;
        while (i + run < format.size() && Lower(format[i + run]) == l) ++run;
        if (l == L'y') {
            // "y" or "yy" gives the last two digits of the year, and three or more letters give
            // four digits.
            out += run <= 2 ? Padded(date.year % 100, 2) : Padded(date.year, 4);
        } else if (l == L'm') {
            // The nearest date letter before or after decides, skipping separators. In "hh:mm" and
            // "mm:ss" the "mm" is minutes, while in "mm/dd" it is the month. "mmm" and longer are
            // always month names.
            const bool minutes = run <= 2 && (lastLetter == L'h' || nextLetter(i + run) == L's');
            if (minutes) out += Padded(date.minute, run);
            else if (run <= 2) out += Padded(date.month, run);
            else if (run == 3) out += std::wstring(kMonths[date.month - 1]).substr(0, 3);
            else out += kMonths[date.month - 1];
        } else if (l == L'd') {
            // Day runs longer than two, such as weekday names, are not handled.
            if (run > 2) return std::nullopt;
            out += Padded(date.day, run);
        } else if (l == L'h') {
            // Hours run from 0 to 23, and runs longer than two letters still give two digits.
            out += Padded(date.hour, std::min<size_t>(run, 2));
        } else if (l == L's') {
            out += Padded(date.second, std::min<size_t>(run, 2));
        } else if (l == L'"') {
            // Quoted text is copied without its quotes. The run then covers both quote marks,
            // replacing the count of repeated quote characters. A quote with no closing quote
            // fails.
            const size_t close = format.find(L'"', i + 1);
            if (close == std::wstring_view::npos) return std::nullopt;
            out += format.substr(i + 1, close - i - 1);
            run = close - i + 1;
        } else {
            // Any other character is copied as it stands, the whole run at once.
            out.append(run, format[i]);
        }
        // Separators do not reset the last date letter, so the "h" in "h:mm" still makes "mm"
        // minutes.
        if (l == L'y' || l == L'm' || l == L'd' || l == L'h' || l == L's') lastLetter = l;
        i += run;
    }
    return out;
}

// "0", "#,##0.00", "0.0%", with literal text before and after.
std::optional<std::wstring> FormatPlain(double number, std::wstring_view format) {
    // The pattern reaches from the first to the last 0 or #. For "$#,##0.00 USD", the prefix is
    // "$", the pattern is "#,##0.00" and the suffix is " USD".
    const size_t first = format.find_first_of(L"0#");
    if (first == std::wstring_view::npos) return std::nullopt;
    size_t last = format.find_last_of(L"0#");
    std::wstring_view pattern = format.substr(first, last - first + 1);
    std::wstring prefix(format.substr(0, first));
    std::wstring suffix(format.substr(last + 1));
    // A decimal point directly after the digits belongs to the pattern.
    if (suffix.starts_with(L".")) suffix.erase(0, 1);
    int percents = 0;
    // Each % in the literal text multiplies the number by 100 and stays as text. For example,
    // 0.256 with "0.0%" gives "25.6%".
    for (wchar_t c : prefix + suffix) percents += c == L'%';
    // Quote marks around literal text are dropped and their content kept.
    for (std::wstring* part : {&prefix, &suffix}) std::erase(*part, L'"');

    const size_t point = pattern.find(L'.');
    const std::wstring_view integer = pattern.substr(0, point);
    const std::wstring_view fraction = point == std::wstring_view::npos ? L"" : pattern.substr(point + 1);
    // Only digit placeholders may follow the point, and only placeholders and commas may precede
    // it. Any other character inside the pattern, as in "0 0", makes it unreadable.
    for (wchar_t c : fraction) if (c != L'0' && c != L'#') return std::nullopt;
    for (wchar_t c : integer) if (c != L'0' && c != L'#' && c != L',') return std::nullopt;
    const bool grouped = integer.find(L',') != std::wstring_view::npos;
    size_t minInteger = 0;
    // Each 0 before the point is an integer digit that must show.
    for (wchar_t c : integer) minInteger += c == L'0';

    double value = number;
    for (int i = 0; i < percents; ++i) value *= 100;
    const int decimals = static_cast<int>(fraction.size());
    // Rounding works on the magnitude, and the sign is added at the end. RoundToDigits reads 1.005
    // as its 15-digit decimal, so two places give 1.01.
    value = RoundToDigits(std::fabs(value), decimals, RoundDirection::Nearest);
    wchar_t buffer[400];
    swprintf(buffer, 400, L"%.*f", decimals, value);
    std::wstring digits(buffer);
    const size_t dot = digits.find(L'.');
    std::wstring whole = digits.substr(0, dot);
    std::wstring decimalsText = dot == std::wstring::npos ? L"" : digits.substr(dot + 1);
    // Optional trailing places ("#") drop their zeros.
    size_t optional = 0;
    // Only the trailing # places may lose zeros. For example, 2.5 with "0.0#" first prints "2.50"
    // and then becomes "2.5".
    for (size_t i = fraction.size(); i > 0 && fraction[i - 1] == L'#'; --i) ++optional;
    while (optional-- > 0 && !decimalsText.empty() && decimalsText.back() == L'0') decimalsText.pop_back();
    // With no required integer digit, a zero whole part vanishes. For example, 0.5 with "#.00"
    // gives ".50".
    if (whole == L"0" && minInteger == 0) whole.clear();
    while (whole.size() < minInteger) whole.insert(whole.begin(), L'0');
    if (grouped) {
        // Commas go in from the right, so inserting one leaves the earlier positions still
        // counting from the left. For "1234567", commas go in at 4 and then at 1, giving
        // "1,234,567".
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), 1, L',');
    }
    std::wstring out = prefix + whole;
    // The point is written when decimals remain or the first place is a required 0. A fraction of
    // only # whose digits all dropped leaves a bare point, so 3 with "0.##" gives "3.".
    if (!fraction.empty() && (!decimalsText.empty() || fraction.front() == L'0')) out += L"." + decimalsText;
    else if (!fraction.empty()) out += L".";
    out += suffix;
    // The sign follows the rounded digits, so -0.001 with "0.00" gives "0.00". The minus goes
    // before the prefix.
    const bool negative = number < 0 && (std::stod(digits) != 0);
    return negative ? L"-" + out : out;
}

}  // namespace

std::optional<std::wstring> FormatNumber(double number, std::wstring_view format) {
    if (format.empty()) return std::wstring();
    std::wstring lower;
    for (wchar_t c : format) lower += Lower(c);
    // These names match in any letter case, and the date test below looks at the format as given.
    if (lower == L"general" || lower == L"@") return sheet::text::FormatGeneralNumber(number);
    if (IsDateFormat(format)) return FormatDate(number, format);
    return FormatPlain(number, format);
}

}  // namespace sheetserver::calc
