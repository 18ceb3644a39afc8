/*
 * Turns what a spreadsheet stores in a cell into the text to show for it. A number format, given
 * as a code or a built-in id, is first reduced to a NumberShape; NumberTextInShape then picks the
 * percent or the serial date writer by that shape and returns nothing for a plain one.
 * ShortestNumberText writes a number without a format, and StoredNumber reads one from text. ISO
 * dates, PT durations and boolean formulas have parsers of their own. Input that cannot be read
 * gives nullopt or an empty string, and the functions share no state.
 */
#include "analysis/cell_texts.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorlent {

// Scans the code once, collecting flags, and settles the kind at the end: percent wins over date
// and time. "0.0%" gives a percent with 1 decimal, "yyyy/m/d h:mm:ss" a date and time with
// seconds, "[h]:mm" a time. "General" stays plain, since its G and e set no flag.
NumberShape ShapeOfFormatCode(std::string_view code) {
    // Only the first section (positive numbers) counts.
    bool date = false, time = false, seconds = false, percent = false, afterPoint = false;
    int decimals = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') break;
        if (c == '"') {  // literal text
            const std::size_t close = code.find('"', i + 1);
            // Quoted text is jumped over so that its letters don't count as date letters. An
            // unclosed quote moves i to the end, which stops the scan.
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {  // an escaped, spaced or repeated character
            ++i;
        } else if (c == '[') {  // a colour, a locale, a condition, or elapsed time [h] [mm] [ss]
            const std::size_t close = code.find(']', i + 1);
            const std::string_view inside =
                code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            // Only brackets holding nothing but h, m and s are elapsed time. Others, such as
            // [Red], are skipped whole, or the d in it would make the format a date.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) {
                time = true;
                seconds = seconds || inside.find_first_of("sS") != std::string_view::npos;
            }
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '%') {
            percent = true;
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == '0' || c == '#' || c == '?') {
            if (afterPoint) ++decimals;
        } else if (c == 'y' || c == 'Y' || c == 'd' || c == 'D' || c == 'g' || c == 'G' || c == 'e' ||
                   c == 'E') {
            // e and g (era years) only beside other date letters; "0.00E+00" has them as exponent.
            if (c == 'y' || c == 'Y' || c == 'd' || c == 'D') date = true;
        } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
            time = true;
            if (c == 's' || c == 'S') seconds = true;
        } else if (c == 'm' || c == 'M') {
            // Minutes after an hour or before a colon (mm:ss), otherwise a month.
            const std::size_t next = code.find_first_not_of("mM", i);
            if (!time && (next == std::string_view::npos || code[next] != ':')) date = true;
        }
    }
    NumberShape shape;
    if (percent) {
        shape.kind = NumberKind::kPercent;
        shape.decimals = decimals;
    } else if (date || time) {
        shape.kind = date && time ? NumberKind::kDateTime : date ? NumberKind::kDate : NumberKind::kTime;
        shape.seconds = seconds;
    }
    return shape;
}

NumberShape ShapeOfBuiltInFormat(std::size_t id) {
    NumberShape shape;
    if (id == 9 || id == 10) {
        shape.kind = NumberKind::kPercent;
        shape.decimals = id == 10 ? 2 : 0;
    } else if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
               (id >= 50 && id <= 58)) {
        shape.kind = NumberKind::kDate;
    } else if (id == 22) {
        shape.kind = NumberKind::kDateTime;
    } else if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47)) {
        shape.kind = NumberKind::kTime;
        // Within this branch id >= 45 can only mean 45 to 47. An id in none of the branches
        // returns the default NumberShape.
        shape.seconds = id == 19 || id == 21 || id == 33 || id >= 45;
    }
    return shape;
}

std::optional<std::string> SerialDateText(double serial, const NumberShape& shape, const OriginDate& origin) {
    using namespace std::chrono;
    // NaN passes both comparisons, so the isfinite test is needed. The upper bound keeps the day
    // arithmetic small; the exact limit is the year check on the result.
    if (!std::isfinite(serial) || serial < 0 || serial > 3'000'000) return std::nullopt;
    double whole = std::floor(serial);
    long long secondsOfDay = std::llround((serial - whole) * 86400);
    // Rounding to whole seconds can reach a full day: 1.999999 gives 86399.9 seconds, rounded to
    // 86400. It is carried to day 2 at 00:00:00, as the clock would otherwise read 24:00:00.
    if (secondsOfDay == 86400) {
        whole += 1;
        secondsOfDay = 0;
    }
    // The origin is taken to be a real calendar date; only the resulting date is checked.
    sys_days base = sys_days(year_month_day(year(origin.year), month(static_cast<unsigned>(origin.month)),
                                            day(static_cast<unsigned>(origin.day))));
    // Excel counts 1900 as a leap year: before its 29 February, one day less.
    const bool excel1900 = origin.year == 1899 && origin.month == 12 && origin.day == 30;
    // Serial 1 becomes 1900/01/01 and 61 becomes 1900/03/01. Serial 60, Excel's 29 February 1900,
    // has no real date and also comes out as 1900/03/01.
    if (excel1900 && whole < 61) base += days(1);
    const year_month_day date(base + days(static_cast<long long>(whole)));
    if (!date.ok() || date.year() < year(1) || date.year() > year(9999)) return std::nullopt;

    char text[64];
    const int hh = static_cast<int>(secondsOfDay / 3600), mm = static_cast<int>(secondsOfDay / 60 % 60),
              ss = static_cast<int>(secondsOfDay % 60);
    char clock[16];
    if (shape.seconds)
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", hh, mm, ss);
    else
        std::snprintf(clock, sizeof clock, "%02d:%02d", hh, mm);
    const int y = static_cast<int>(date.year());
    const unsigned mo = static_cast<unsigned>(date.month()), d = static_cast<unsigned>(date.day());
    switch (shape.kind) {
        case NumberKind::kTime:
            return std::string(clock);
        case NumberKind::kDateTime:
            std::snprintf(text, sizeof text, "%04d/%02u/%02u %s", y, mo, d, clock);
            return std::string(text);
        default:
            std::snprintf(text, sizeof text, "%04d/%02u/%02u", y, mo, d);
            return std::string(text);
    }
}

// The value is a fraction: 0.125 with one decimal gives "12.5%". The buffer takes the 309 whole
// digits of the largest double with room for decimals, and snprintf cuts anything longer.
std::string PercentText(double value, const NumberShape& shape) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f%%", shape.decimals, value * 100);
    return text;
}

// Besides a plain shape, a serial outside the supported dates also gives nullopt, so a caller
// needs another text ready for both.
std::optional<std::string> NumberTextInShape(double value, const NumberShape& shape,
                                             const OriginDate& origin) {
    if (shape.kind == NumberKind::kPlain) return std::nullopt;
    if (shape.kind == NumberKind::kPercent) return PercentText(value, shape);
    return SerialDateText(value, shape, origin);
}

#if !defined(__cpp_lib_to_chars)
namespace {

// The digits of the shortest decimal that reads back to `value` (finite, not
// zero) and the power of ten of the first: 72.5 -> "725", 1. The closest of
// the fewest digits, as std::to_chars gives them, from printf's correctly
// rounded ones. For C libraries without floating-point to_chars
// (WebAssembly's), whose strtod reads the same in every locale.
std::string ShortestDigits(double value, int& exponent) {
    char text[40];
    // Adds a digit until the text reads back to the same double. 72.5 fails as 7e+01 and 7.2e+01
    // and succeeds as 7.25e+01. Seventeen digits are enough for every double, so the loop ends
    // there.
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, std::fabs(value));
        if (digits == 17 || std::strtod(text, nullptr) == std::fabs(value)) break;
    }
    const char* e = std::strchr(text, 'e');
    exponent = std::atoi(e + 1);
    std::string shown;
    for (const char* c = text; c != e; ++c)
        if (*c != '.') shown += *c;
    while (shown.size() > 1 && shown.back() == '0') shown.pop_back();
    return shown;
}

}  // namespace
#endif

// Expects a finite value, which is what StoredNumber returns.
std::string ShortestNumberText(double value) {
    // Plain digits as a spreadsheet shows them (100000, 0.00001), the
    // exponent form only beyond; std::to_chars's own choice takes whichever
    // is shorter, which made an ID 100000 read "1e+05".
    const double size = std::fabs(value);
    const bool plain = size == 0 || (size >= 1e-5 && size < 1e16);
#if defined(__cpp_lib_to_chars)
    // In the plain range the longest text is a sign, "0.0000" and 17 digits, so 48 characters are
    // enough and the result's error code needs no test.
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    return std::string(buffer, result.ptr);
#else
    std::string text = std::signbit(value) ? "-" : "";
    if (size == 0) return text + "0";
    int exponent = 0;
    const std::string digits = ShortestDigits(value, exponent);
    if (!plain) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        char power[8];
        // At least two exponent digits with a sign, the form std::to_chars gives: 1e16 reads
        // "1e+16".
        std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + power;
    }
    // 0.00123 has digits "123" and exponent -3, so two zeros go between the point and the digits.
    if (exponent < 0) return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    // 100000 has the single digit "1" and exponent 5, so whole is 6 and five zeros are appended.
    // 72.5 has "725" and whole 2, so it goes on to the split below.
    if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
#endif
}

std::optional<double> StoredNumber(std::string_view text) {
    double value = 0;
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
    // strtod takes more than from_chars does: blanks, a plus sign, hexadecimal.
    if (text.empty() ||
        !(text.front() == '-' || text.front() == '.' || (text.front() >= '0' && text.front() <= '9')) ||
        text.find_first_of("xXpP") != std::string_view::npos)
        return std::nullopt;
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an earlier ERANGE would reject a
    // good number.
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
#endif
    // Words such as "-inf" can get through the parsing above and are stopped here.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string> IsoDateText(std::string_view text) {
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Reads exactly `length` digits at a fixed place. A sign, a blank or a text that ends too
    // early makes it fail, so later fields can be tried without a length check of their own.
    const auto field = [&text](std::size_t at, std::size_t length, unsigned& into) {
        if (text.size() < at + length) return false;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, into);
        return error == std::errc() && end == text.data() + at + length;
    };
    if (!field(0, 4, year) || text.size() < 10 || text[4] != '-' || !field(5, 2, month) || text[7] != '-' ||
        !field(8, 2, day))
        return std::nullopt;
    if (text.size() > 10) {
        if (text[10] != 'T' || !field(11, 2, hour) || text.size() < 16 || text[13] != ':' ||
            !field(14, 2, minute))
            return std::nullopt;
        if (text.size() > 16 && (text[16] != ':' || !field(17, 2, second))) return std::nullopt;
        // The min keeps substr from throwing on a text of 16 characters. A fraction or zone after
        // the seconds is accepted by its first character and dropped without shifting the time:
        // "2024-03-05T10:30:00Z" gives "2024/03/05 10:30:00".
        const std::string_view rest = text.substr(std::min<std::size_t>(text.size(), 19));
        if (text.size() > 16 && !rest.empty() && rest.front() != '.' && rest.front() != 'Z' &&
            rest.front() != '+' && rest.front() != '-')
            return std::nullopt;
    }
    using namespace std::chrono;
    // The types are written with std::chrono:: because the local variables year, month and day
    // hide their names.
    const year_month_day date{std::chrono::year(static_cast<int>(year)), std::chrono::month(month),
                              std::chrono::day(day)};
    // std::chrono counts year 0 as valid, so it is refused separately.
    if (year == 0 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    char shown[80];
    // Midnight is shown as a date alone, whether or not the text gave a time.
    if (hour == 0 && minute == 0 && second == 0)
        std::snprintf(shown, sizeof shown, "%04u/%02u/%02u", year, month, day);
    else
        std::snprintf(shown, sizeof shown, "%04u/%02u/%02u %02u:%02u:%02u", year, month, day, hour, minute,
                      second);
    return std::string(shown);
}

std::string TimeValueText(std::string_view value) {
    if (!value.starts_with("PT")) return {};
    value.remove_prefix(2);
    unsigned parts[3] = {0, 0, 0};
    constexpr char kUnits[3] = {'H', 'M', 'S'};
    // Units must come in the order H, M, S, and a missing one stays 0: "PT5M" gives "00:05:00". In
    // "PT5M3H" the search for H takes "5M3" as its number, which fails.
    for (int i = 0; i < 3 && !value.empty(); ++i) {
        const std::size_t at = value.find(kUnits[i]);
        if (at == std::string_view::npos) continue;
        std::string_view number = value.substr(0, at);
        // The fraction of the seconds is cut off, not rounded: "PT10H30M15.5S" gives "10:30:15".
        if (i == 2) number = number.substr(0, number.find('.'));
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parts[i]);
        if (number.empty() || error != std::errc() || end != number.data() + number.size()) return {};
        value.remove_prefix(at + 1);
    }
    // Anything left after the last unit refuses the value. Hours may pass 23, since this is a
    // duration, and then simply take more digits.
    if (!value.empty() || parts[0] > 9999 || parts[1] > 59 || parts[2] > 59) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", parts[0], parts[1], parts[2]);
    return text;
}

bool IsBooleanFormula(std::string_view formula) {
    // Drops a short namespace prefix: "of:=TRUE()" becomes "=TRUE()". A colon further in, as in a
    // cell range, is left alone. The comparison below is exact, so a formula that merely contains
    // TRUE() does not count.
    if (const std::size_t colon = formula.find(':'); colon != std::string_view::npos && colon < 4)
        formula.remove_prefix(colon + 1);
    if (formula.starts_with('=')) formula.remove_prefix(1);
    return formula == "TRUE()" || formula == "FALSE()";
}

}  // namespace vorlent
