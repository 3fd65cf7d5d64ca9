/*
 * Turns a cell's value into the text a number format shows for it. DisplayCellText picks a section
 * by the value's sign and reduces it to a lower-case skeleton. From that it chooses the general
 * text, a date and time layout (FormatDate over SerialToDate) or a number layout (FormatNumber, or
 * FormatScientific for an E+ or E- exponent). Each layout reads the raw section again for its
 * literals. ExportedCellText uses this only for numbers under a date format.
 */
#include "CellDisplay.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "formats/text/GeneralFormat.h"

namespace sheet::render {

namespace {

const wchar_t* const kMonthNames[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                      L"July",    L"August",   L"September", L"October", L"November", L"December"};
// Indexed by weekday from 0 (Sunday), as FormatDate computes it.
const wchar_t* const kDayNames[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};

// 31 December 9999, the last day a date format shows, in the 1900 date system.
constexpr double kLastDateSerial = 2958465;

// Whether a date format can show `number`, a serial in the book's date system.
bool ShowsAsDate(double number, bool date1904) {
    // A 1904 serial is moved into the 1900 system before the comparison; a negative serial never
    // shows as a date.
    return number >= 0 && (date1904 ? number + kDate1904Offset : number) <= kLastDateSerial;
}

// Splits at semicolons outside quotes, stepping over the character after a backslash; there is
// always at least one section, so an empty format gives one empty section.
std::vector<std::wstring_view> Sections(std::wstring_view format) {
    std::vector<std::wstring_view> sections;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'"') quoted = !quoted;
        else if (format[i] == L'\\') ++i;
        else if (format[i] == L';' && !quoted) sections.push_back(format.substr(start, i - start)), start = i + 1;
    }
    sections.push_back(format.substr(start));
    return sections;
}

// The format without literals and bracketed parts ([Red], [$-409]), in lower case.
std::wstring Skeleton(std::wstring_view format) {
    // Each skipped construct goes with its delimiters: [Red]"Total "0.00_) gives "0.00". After "_"
    // or "*", the next character (a width or a fill) goes too.
    std::wstring skeleton;
    for (size_t i = 0; i < format.size(); ++i) {
        const wchar_t c = format[i];
        if (c == L'"') {
            while (++i < format.size() && format[i] != L'"') {}
        } else if (c == L'\\' || c == L'_' || c == L'*') {
            ++i;
        } else if (c == L'[') {
            while (++i < format.size() && format[i] != L']') {}
        } else {
            skeleton += static_cast<wchar_t>(std::towlower(c));
        }
    }
    return skeleton;
}

bool IsDateFormat(const std::wstring& skeleton) {
    // Any y, d, h or s makes a date or time format. An m alone does so only when no 0 or # marks a
    // number format. Letters inside quotes are already gone from the skeleton.
    return skeleton.find_first_of(L"ydhs") != std::wstring::npos ||
           (skeleton.find(L'm') != std::wstring::npos && skeleton.find_first_of(L"0#") == std::wstring::npos);
}

std::wstring WithThousands(const std::wstring& digits) {
    std::wstring grouped;
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        // A comma goes before each position that leaves a multiple of three digits to its right,
        // so "1234567" becomes "1,234,567".
        if (i && (count - i) % 3 == 0) grouped += L',';
        grouped += digits[i];
    }
    return grouped;
}

// Literal text of a number format section around its digits.
void SplitLiterals(std::wstring_view section, std::wstring& prefix, std::wstring& suffix) {
    // Walks the raw section, not the skeleton. Literals before the first placeholder (0 # ? . ,)
    // go to prefix and all later ones to suffix. "%" is dropped because FormatNumber adds it after
    // the digits, "_x" becomes one space, and "*x" and bracketed parts give nothing. For
    // "$"#,##0.00" USD", prefix is "$" and suffix is " USD".
    bool seenDigits = false;
    for (size_t i = 0; i < section.size(); ++i) {
        const wchar_t c = section[i];
        std::wstring literal;
        if (c == L'"') {
            while (++i < section.size() && section[i] != L'"') literal += section[i];
        } else if (c == L'\\' && i + 1 < section.size()) {
            literal = section[++i];
        } else if (c == L'[') {
            while (++i < section.size() && section[i] != L']') {}
        } else if (c == L'_' || c == L'*') {
            ++i;
            if (c == L'_') literal = L" ";
        } else if (c == L'0' || c == L'#' || c == L'?' || c == L'.' || c == L',') {
            seenDigits = true;
        } else if (c != L'%') {
            literal = c;
        }
        (seenDigits ? suffix : prefix) += literal;
    }
}

// The count of digits a section always shows before the decimal point ("000000" six).
size_t MinimumWholeDigits(const std::wstring& skeleton) {
    // Only zeros before the point or the exponent count: "#,##0.00" gives 1 and "#" gives 0.
    const size_t end = skeleton.find_first_of(L".e");
    const std::wstring whole = skeleton.substr(0, end);
    return static_cast<size_t>(std::count(whole.begin(), whole.end(), L'0'));
}

// "0.00E+00": a mantissa with the section's decimals and an exponent with
// at least as many digits as the section gives it, its sign always shown
// for "E+" and only when negative for "E-".
std::wstring FormatScientific(double number, const std::wstring& skeleton, size_t exponentAt, bool showSign) {
    const size_t point = skeleton.find(L'.');
    // Decimals are the characters between the point and the "e", and a point after the "e" gives
    // none. The caller makes sure a sign follows the "e".
    const int decimals =
        point == std::wstring::npos || point > exponentAt ? 0 : static_cast<int>(exponentAt - point - 1);
    const bool alwaysSign = skeleton[exponentAt + 1] == L'+';
    const int exponentDigits = static_cast<int>(std::count(skeleton.begin() + exponentAt, skeleton.end(), L'0'));
    double magnitude = std::fabs(number);
    // For 12345 under "0.00e+00": exponent 4, mantissa 1.2345 rounded to 1.23, shown as
    // "1.23E+04". Zero keeps exponent 0.
    int exponent = magnitude == 0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude)));
    double mantissa = magnitude / std::pow(10.0, exponent);
    const double scale = std::pow(10.0, decimals);
    mantissa = std::round(mantissa * scale) / scale;
    // Rounding can carry to 10, as 9.999 with two decimals does; the result shows 1.00 with the
    // exponent one higher.
    if (mantissa >= 10) mantissa /= 10, ++exponent;
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.*f", decimals, mantissa);
    std::wstring shownExponent = std::to_wstring(std::abs(exponent));
    if (shownExponent.size() < static_cast<size_t>(exponentDigits))
        shownExponent.insert(0, exponentDigits - shownExponent.size(), L'0');
    const wchar_t* exponentSign = exponent < 0 ? L"-" : alwaysSign ? L"+" : L"";
    return (showSign && number < 0 ? L"-" : L"") + std::wstring(buffer) + L"E" + exponentSign + shownExponent;
}

std::wstring FormatNumber(double number, std::wstring_view section, bool showSign) {
    const std::wstring skeleton = Skeleton(section);
    // Only an "e" followed by + or - means scientific notation; otherwise the number is laid out
    // below with fixed decimals.
    const size_t exponentAt = skeleton.find_first_of(L"e");
    if (exponentAt != std::wstring::npos && exponentAt + 1 < skeleton.size() &&
        (skeleton[exponentAt + 1] == L'+' || skeleton[exponentAt + 1] == L'-'))
        return FormatScientific(number, skeleton, exponentAt, showSign);
    const bool percent = skeleton.find(L'%') != std::wstring::npos;
    if (percent) number *= 100;
    const size_t point = skeleton.find(L'.');
    int decimals = 0;
    // Decimals are the 0 and # placeholders that follow the point directly; "?" is not counted.
    if (point != std::wstring::npos)
        while (point + 1 + decimals < skeleton.size() && (skeleton[point + 1 + decimals] == L'0' ||
                                                         skeleton[point + 1 + decimals] == L'#'))
            ++decimals;
    const bool thousands = skeleton.find(L',') != std::wstring::npos;
    // Halves round away from zero, as the application rounds for display
    // (0.125 as "0%" is 13%, where printf would round to even).
    wchar_t buffer[400];
    const double scale = std::pow(10.0, decimals);
    const double magnitude = std::fabs(number);
    // Below 1e15 the scaled value is rounded to an integer and the point is put back by hand: 0.05
    // under "0.00" rounds to 5, is padded to "005" and shows "0.05". Larger magnitudes are left to
    // swprintf's own rounding.
    if (magnitude * scale < 1e15) {
        std::swprintf(buffer, 400, L"%.0f", std::round(magnitude * scale));
        std::wstring digits = buffer;
        if (decimals > 0) {
            if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), L'0');
            digits.insert(digits.size() - decimals, 1, L'.');
        }
        std::swprintf(buffer, 400, L"%ls", digits.c_str());
    } else {
        std::swprintf(buffer, 400, L"%.*f", decimals, magnitude);
    }
    std::wstring digits = buffer;
    const size_t dot = digits.find(L'.');
    std::wstring whole = digits.substr(0, dot), fraction = dot == std::wstring::npos ? L"" : digits.substr(dot);
    // Zero placeholders before the point pad the whole part: 7 under "000" shows "007".
    if (const size_t minimum = MinimumWholeDigits(skeleton); whole.size() < minimum)
        whole.insert(0, minimum - whole.size(), L'0');
    // Any comma in the skeleton groups thousands, wherever it stands.
    if (thousands) whole = WithThousands(whole);
    std::wstring prefix, suffix;
    SplitLiterals(section, prefix, suffix);
    // A minus is written only when the shown digits are not all zero: -0.001 under "0.00" shows
    // "0.00".
    const bool negative = showSign && number < 0 && std::stod(digits) != 0;
    // The percent sign always follows the digits and comes before the suffix.
    return (negative ? L"-" : L"") + prefix + whole + fraction + (percent ? L"%" : L"") + suffix;
}

// "mm" means minutes right after hours or right before seconds.
bool NextTokenIsSeconds(const std::wstring& lower, size_t from) {
    // Spaces and colons in between are skipped, so the m in "mm:ss" is read as minutes.
    const size_t next = lower.find_first_not_of(L" :", from);
    return next != std::wstring::npos && lower[next] == L's';
}

std::wstring TwoDigits(int value) { return (value < 10 ? L"0" : L"") + std::to_wstring(value); }

std::wstring FormatDate(double serial, std::wstring_view section) {
    int year, month, day;
    SerialToDate(serial, year, month, day);
    const double dayFraction = serial - std::floor(serial);
    // The time is rounded to the nearest second. The remainder by 86400 keeps it within one day,
    // so a fraction that rounds up to a full day shows 0:00:00.
    const long seconds = std::lround(dayFraction * 86400) % 86400;
    const int hour = static_cast<int>(seconds / 3600), minute = static_cast<int>(seconds / 60 % 60),
              second = static_cast<int>(seconds % 60);
    // Serial 1 gives (1 + 6) % 7 = 0, Sunday, and serial 7 gives 6, Saturday.
    const int weekday = static_cast<int>((static_cast<long long>(std::floor(serial)) + 6) % 7);
    std::wstring lower(section);
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    const bool twelveHour = lower.find(L"am/pm") != std::wstring::npos;

    std::wstring out;
    bool afterHour = false;
    for (size_t i = 0; i < section.size();) {
        const wchar_t c = lower[i];
        // A token is a run of one repeated character with case ignored, so "yyyy" is one token
        // with run 4.
        size_t run = 1;
        while (i + run < section.size() && lower[i + run] == c) ++run;
        // Quoted text is copied in its own letter case; an unclosed quote takes the rest of the
        // section.
        if (c == L'"') {
            const size_t end = section.find(L'"', i + 1);
            out += section.substr(i + 1, end == std::wstring_view::npos ? std::wstring_view::npos : end - i - 1);
            i = end == std::wstring_view::npos ? section.size() : end + 1;
            continue;
        }
        if (c == L'\\' && i + 1 < section.size()) {
            out += section[i + 1];
            i += 2;
            continue;
        }
        if (c == L'[') {
            const size_t end = section.find(L']', i);
            i = end == std::wstring_view::npos ? section.size() : end + 1;
            continue;
        }
        if (lower.compare(i, 5, L"am/pm") == 0) {
            out += hour < 12 ? L"AM" : L"PM";
            i += 5;
            continue;
        }
        if (c == L'y') {
            // Up to two y's give the last two digits of the year and more give the whole year:
            // 2024 as "yy" is "24".
            out += run <= 2 ? TwoDigits(year % 100) : std::to_wstring(year);
        } else if (c == L'm' && (afterHour || NextTokenIsSeconds(lower, i + run))) {
            out += run >= 2 ? TwoDigits(minute) : std::to_wstring(minute);
        } else if (c == L'm') {
            // Four or more m's give the full month name, three give its first three letters, and
            // two give a padded number.
            if (run >= 4) out += kMonthNames[month - 1];
            else if (run == 3) out += std::wstring(kMonthNames[month - 1]).substr(0, 3);
            else out += run == 2 ? TwoDigits(month) : std::to_wstring(month);
        } else if (c == L'd') {
            if (run >= 4) out += kDayNames[weekday];
            else if (run == 3) out += std::wstring(kDayNames[weekday]).substr(0, 3);
            else out += run == 2 ? TwoDigits(day) : std::to_wstring(day);
        } else if (c == L'h') {
            // On a 12-hour clock, hours 0 and 12 both show as 12.
            const int shown = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += run >= 2 ? TwoDigits(shown) : std::to_wstring(shown);
            afterHour = true;
            // Skips the separator test below, so afterHour stays set for the minutes that follow.
            i += run;
            continue;
        } else if (c == L's') {
            out += run >= 2 ? TwoDigits(second) : std::to_wstring(second);
        } else {
            out += section.substr(i, run);
        }
        // Spaces and colons keep afterHour, so "h:mm" and "h mm" both read minutes; any other
        // token ends it.
        if (c != L':' && c != L' ') afterHour = false;
        i += run;
    }
    return out;
}

// Formats that show every value as the general format does; most cells have
// one, so they are told apart before any parsing.
bool ShowsAsGeneral(std::wstring_view numberFormat) {
    // The comparison is exact, so "general" in another letter case goes on to section parsing,
    // where the skeleton test still catches it.
    return numberFormat.empty() || numberFormat == L"General" || numberFormat == L"@";
}

}  // namespace

void SerialToDate(double serial, int& year, int& month, int& day) {
    // Serial 60 is the 29 February 1900 that never was; later serials count
    // from 30 December 1899.
    long long days = static_cast<long long>(std::floor(serial));
    if (days == 60) {
        year = 1900, month = 2, day = 29;
        return;
    }
    // Below 60 one day is added to step over the invented day: serial 1 becomes 2 days after 30
    // December 1899, which is 1 January 1900. Serial 61 needs no shift and is 1 March 1900.
    if (days < 60) ++days;
    // Days since 1 March 0000 (civil calendar, proleptic Gregorian).
    const long long z = days + 693899;  // 30 December 1899 as days from 1 March 0000
    const long long era = z / 146097;
    const long long dayOfEra = z - era * 146097;
    // The correction terms remove leap days, so dividing by 365 gives the year within the 400-year
    // era, from 0 to 399.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, which puts February's leap day at the end of the counted year.
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    // Indexes 10 and 11 are January and February of the next calendar year, hence the +1 to the
    // year below.
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

std::wstring DisplayCellText(const Value& value, std::wstring_view numberFormat, bool date1904) {
    // Infinities and NaNs show as the general format shows them, whatever
    // the number format: no section can lay them out.
    if (value.kind != Value::Kind::Number || !std::isfinite(value.number)) return text::DisplayText(value);
    if (ShowsAsGeneral(numberFormat)) return text::DisplayText(value);
    const std::vector<std::wstring_view> sections = Sections(numberFormat);
    // The first section serves positive values, and every value when the format has only one
    // section.
    std::wstring_view section = sections[0];
    bool showSign = true;
    // A negative value with a second section uses that section without a minus, since its literals
    // carry any sign: -5 under "0;(0)" shows "(5)". Zero takes a third section when there is one.
    if (value.number < 0 && sections.size() > 1) section = sections[1], showSign = false;
    else if (value.number == 0 && sections.size() > 2) section = sections[2];
    const std::wstring skeleton = Skeleton(section);
    // A section with "general" shows the general text and drops its literals.
    if (skeleton.find(L"general") != std::wstring::npos) return text::DisplayText(value);
    if (IsDateFormat(skeleton)) {
        // A date format over a negative serial, or one past 31 December 9999, shows "#######".
        if (!ShowsAsDate(value.number, date1904)) return L"#######";
        return FormatDate(date1904 ? value.number + kDate1904Offset : value.number, section);
    }
    // A section with no digit placeholder, such as one of only literal text, shows the general
    // text.
    if (skeleton.find_first_of(L"0#?") == std::wstring::npos) return text::DisplayText(value);
    return FormatNumber(value.number, section, showSign);
}

std::wstring ExportedCellText(const Workbook& book, const Cell& cell) {
    // A format index past the end falls back to the default format at index 0.
    const std::wstring& numberFormat = book.formats[cell.format < book.formats.size() ? cell.format : 0].numberFormat;
    // A number no date shows keeps its value rather than becoming "#######".
    if (cell.value.kind == Value::Kind::Number && !ShowsAsGeneral(numberFormat) &&
        ShowsAsDate(cell.value.number, book.date1904) && IsDateFormat(Skeleton(Sections(numberFormat)[0])))
        return DisplayCellText(cell.value, numberFormat, book.date1904);
    // Reached for text, logical and error values, for numbers under a non-date format and for
    // numbers no date shows; only the first section is tested for a date format.
    return text::DisplayText(cell.value);
}

}  // namespace sheet::render
