#include "spreadsheet/cell_formats.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace vorlent::spreadsheet_import {

NumberShape ShapeOfFormatCode(std::string_view code) {
    // Only the first section (positive numbers) counts.
    bool date = false, time = false, seconds = false, percent = false, afterPoint = false;
    int decimals = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') break;
        if (c == '"') {  // literal text
            const std::size_t close = code.find('"', i + 1);
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {  // an escaped, spaced or repeated character
            ++i;
        } else if (c == '[') {  // a colour, a locale, a condition, or elapsed time [h] [mm] [ss]
            const std::size_t close = code.find(']', i + 1);
            const std::string_view inside =
                code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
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
        shape.seconds = id == 19 || id == 21 || id == 33 || id >= 45;
    }
    return shape;
}

std::optional<std::string> SerialDateText(double serial, const NumberShape& shape, const OriginDate& origin) {
    using namespace std::chrono;
    if (!std::isfinite(serial) || serial < 0 || serial > 3'000'000) return std::nullopt;
    double whole = std::floor(serial);
    long long secondsOfDay = std::llround((serial - whole) * 86400);
    if (secondsOfDay == 86400) {
        whole += 1;
        secondsOfDay = 0;
    }
    sys_days base = sys_days(year_month_day(year(origin.year), month(static_cast<unsigned>(origin.month)),
                                            day(static_cast<unsigned>(origin.day))));
    // Excel counts 1900 as a leap year: before its 29 February, one day less.
    const bool excel1900 = origin.year == 1899 && origin.month == 12 && origin.day == 30;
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

std::string PercentText(double value, const NumberShape& shape) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f%%", shape.decimals, value * 100);
    return text;
}

std::size_t NumberFormatStyles::commit_number_format() {
    formats_.push_back({formatId_, ShapeOfFormatCode(formatCode_)});
    formatId_ = 0;
    formatCode_.clear();
    return formats_.size() - 1;
}

std::size_t NumberFormatStyles::commit_cell_xf() {
    // A cell format names its number format by the file's id: a format of
    // the file's own, or one of the built-in ones.
    NumberShape shape = ShapeOfBuiltInFormat(xfFormat_);
    for (const CustomFormat& format : formats_)
        if (format.id == xfFormat_) shape = format.shape;
    cellXfs_.push_back(shape);
    xfFormat_ = 0;
    return cellXfs_.size() - 1;
}

NumberShape NumberFormatStyles::ShapeOfCellFormat(std::size_t xf) const {
    return xf < cellXfs_.size() ? cellXfs_[xf] : NumberShape();
}

}  // namespace vorlent::spreadsheet_import
