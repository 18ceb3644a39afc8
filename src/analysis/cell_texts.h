#pragma once
// A spreadsheet cell's text as the spreadsheet shows it, from what the file
// stores: a number as its shortest decimal, a date, time or percentage as its
// number format shapes it, an ISO date or a duration as a date or a clock.
// Pure rules: the import program and the browser page's workbook reader
// both call them on the values they read.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorlent {

enum class NumberKind { kPlain, kDate, kTime, kDateTime, kPercent };

struct NumberShape {
    NumberKind kind = NumberKind::kPlain;
    int decimals = 0;      // for percentages: 0% -> 0, 0.0% -> 1
    bool seconds = false;  // for times: whether the format shows them
};

// The shape of a number format code, as Excel and LibreOffice write them.
// Only the first section (positive numbers) counts.
//   "0%", "0.00%" -> percent; "yyyy/mm/dd", "ge.m.d", "[$-411]m月d日" -> date;
//   "h:mm", "[h]:mm:ss" -> time; "yyyy/m/d h:mm" -> date and time;
//   "General", "0.00", "#,##0", "\"年\"0", "0.00E+00" -> plain
NumberShape ShapeOfFormatCode(std::string_view code);

// The shape of a built-in number format of Excel (14 is a date, 9 a percentage).
NumberShape ShapeOfBuiltInFormat(std::size_t id);

// The day a date serial number counts from: Excel's 1900 system (day 1 is
// 1900/01/01) unless a file says otherwise (1904/01/01 for the 1904 system).
struct OriginDate {
    int year = 1899;
    int month = 12;
    int day = 30;
};

// A date serial number as a spreadsheet shows it: "2026/12/15",
// "2026/12/15 08:30", "08:30" (":45" more when `shape.seconds`). Excel's
// day 60 of 1900 (a 29 February that never was) shows as 1900/02/28, as
// days before 1 March 1900 count from 1899/12/31. Nothing for a serial
// out of the years 1–9999.
std::optional<std::string> SerialDateText(double serial, const NumberShape& shape, const OriginDate& origin);

// value × 100 with the shape's decimals and a "%", rounded as printf rounds
// the double's exact value: 0.95 -> "95%", 0.575 (1 decimal) -> "57.5%",
// 0.125 -> "12%".
std::string PercentText(double value, const NumberShape& shape);

// What a number format makes of a number: the text of a date, time or
// percentage (SerialDateText, PercentText), or nothing for a plain number
// or a serial out of range.
std::optional<std::string> NumberTextInShape(double value, const NumberShape& shape,
                                             const OriginDate& origin);

// The shortest decimal text that reads back to `value`, in plain digits from
// 0.00001 to below 10^16, with an exponent beyond: 72.5, 0.1, 100000,
// 0.00001, 1e-06, 1e+20, -0.
std::string ShortestNumberText(double value);

// A number as a file stores it ("72.5", "1e-06", "-0"): nothing for a text
// that is not wholly a finite decimal number ("", "+1", " 1", "1e400", "0x1").
std::optional<double> StoredNumber(std::string_view text);

// An ISO 8601 date (a .xlsx cell of type "d"), as the import writes the
// dates it reads: 2026-12-15 -> "2026/12/15", 2026-12-16T08:30:00 ->
// "2026/12/16 08:30:00" (a fraction of a second and a zone left out);
// nothing for any other text.
std::optional<std::string> IsoDateText(std::string_view text);

// An ISO 8601 duration as a time of day: PT08H30M00S -> "08:30:00" (a
// fraction of a second left out, as a time shows); empty for anything else.
std::string TimeValueText(std::string_view value);

// Whether an .ods cell's formula is TRUE() or FALSE(), as LibreOffice writes
// them (of:=TRUE()) and makes of a .xlsx's boolean cell: its number cell
// holding 1 or 0 is a boolean.
bool IsBooleanFormula(std::string_view formula);

}  // namespace vorlent
