/*
 * Checks how number cells become text: a format code or built-in number is first reduced to a
 * NumberShape, and the shape then selects the date, time or percentage text. ISO dates, durations
 * and numbers without a format have their own functions. Input that cannot be shown gives nullopt
 * or, for durations, an empty text.
 */
#include "analysis/cell_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlent {
namespace {

TEST(CellTexts, ShapeOfFormatCode) {
    struct Case {
        const char* code;
        NumberKind kind;
        int decimals;
        bool seconds;
    };
    // Letters in quotes or colour brackets do not make a date, as "day " and [Red] show, but [h]
    // does make a time. An m is a month beside a day and minutes beside h or s. Decimals are
    // reported for percentages only, so 0.00 still gives 0.
    const Case cases[] = {
        {"General", NumberKind::kPlain, 0, false},
        {"0.00", NumberKind::kPlain, 0, false},
        {"#,##0\"点\"", NumberKind::kPlain, 0, false},
        {"0.00E+00", NumberKind::kPlain, 0, false},
        {"[Red]0;[Blue]-0", NumberKind::kPlain, 0, false},
        {"\"day \"0", NumberKind::kPlain, 0, false},
        {"0%", NumberKind::kPercent, 0, false},
        {"0.0%", NumberKind::kPercent, 1, false},
        {"yyyy/mm/dd", NumberKind::kDate, 0, false},
        {"[$-411]ge.m.d", NumberKind::kDate, 0, false},
        {"m\"月\"d\"日\"", NumberKind::kDate, 0, false},
        {"h:mm", NumberKind::kTime, 0, false},
        {"mm:ss", NumberKind::kTime, 0, true},
        {"[h]:mm:ss", NumberKind::kTime, 0, true},
        {"yyyy/m/d h:mm", NumberKind::kDateTime, 0, false},
    };
    for (const Case& c : cases) {
        const NumberShape shape = ShapeOfFormatCode(c.code);
        EXPECT_EQ(shape.kind, c.kind) << c.code;
        EXPECT_EQ(shape.decimals, c.decimals) << c.code;
        EXPECT_EQ(shape.seconds, c.seconds) << c.code;
    }
    EXPECT_EQ(ShapeOfBuiltInFormat(14).kind, NumberKind::kDate);
    EXPECT_EQ(ShapeOfBuiltInFormat(10).decimals, 2);
    EXPECT_EQ(ShapeOfBuiltInFormat(2).kind, NumberKind::kPlain);
}

TEST(CellTexts, SerialDatesAndPercentages) {
    const NumberShape date{NumberKind::kDate}, time{NumberKind::kTime, 0, true}, both{NumberKind::kDateTime};
    const OriginDate excel;
    // Serial 1 is 1900/01/01 and 61 is 1900/03/01, one more than the real calendar gives, because
    // spreadsheets count a 29 February 1900. With the 1904 origin the same day has a serial
    // smaller by 1462: 46371 - 44909.
    EXPECT_EQ(SerialDateText(46371, date, excel), "2026/12/15");
    // The fraction is the part of the day, 0.75 * 24 = 18 hours; seconds are left out unless the
    // shape asks for them.
    EXPECT_EQ(SerialDateText(46371.75, both, excel), "2026/12/15 18:00");
    EXPECT_EQ(SerialDateText(0.5 + 1.0 / 86400, time, excel), "12:00:01");
    EXPECT_EQ(SerialDateText(1, date, excel), "1900/01/01");
    EXPECT_EQ(SerialDateText(61, date, excel), "1900/03/01");
    EXPECT_EQ(SerialDateText(44909, date, {1904, 1, 1}), "2026/12/15");
    EXPECT_EQ(SerialDateText(-1, date, excel), std::nullopt);
    EXPECT_EQ(SerialDateText(1e300, date, excel), std::nullopt);

    EXPECT_EQ(PercentText(0.95, {NumberKind::kPercent, 0}), "95%");
    EXPECT_EQ(PercentText(0.575, {NumberKind::kPercent, 1}), "57.5%");
    // printf's rounding of the double's exact value: 0.125 is exact, a tie to the even digit.
    EXPECT_EQ(PercentText(0.125, {NumberKind::kPercent, 0}), "12%");
    // A default shape asks for no special text, which nullopt keeps apart from a text that is
    // empty.
    EXPECT_EQ(NumberTextInShape(0.5, {}, excel), std::nullopt);
    EXPECT_EQ(NumberTextInShape(0.5, {NumberKind::kPercent, 1}, excel), "50.0%");
}

TEST(CellTexts, IsoDatesAndDurations) {
    EXPECT_EQ(IsoDateText("2026-12-15"), "2026/12/15");
    EXPECT_EQ(IsoDateText("2026-12-16T08:30:00"), "2026/12/16 08:30:00");
    // Fractions of a second are cut, not rounded, and the Z shifts nothing. In the next case a
    // time of midnight is dropped altogether.
    EXPECT_EQ(IsoDateText("2026-12-16T08:30:05.5Z"), "2026/12/16 08:30:05");
    EXPECT_EQ(IsoDateText("2026-12-16T00:00"), "2026/12/16");
    // Fields are checked against the calendar and the clock, so 30 February, year 0 and hour 24
    // fail although their form is right.
    for (const char* refused : {"2026-02-30", "0000-01-01", "2026-12-16T24:00:00", "2026/12/16", "1"})
        EXPECT_EQ(IsoDateText(refused), std::nullopt) << refused;

    EXPECT_EQ(TimeValueText("PT09H45M10.5S"), "09:45:10");
    EXPECT_EQ(TimeValueText("PT08H30M"), "08:30:00");
    EXPECT_EQ(TimeValueText("PT10000H"), "");
    EXPECT_EQ(TimeValueText("P1DT08H"), "");
}

}  // namespace
// A number cell without a format comes in as the spreadsheet shows it in
// its general format: plain digits, an exponent only for the very large and
// very small; the text reads back to the same double.
TEST(ShortestNumberText, PlainDigitsAsASpreadsheetShowsThem) {
    // The values sit on both sides of each switch to an exponent: 0.00001 is plain and 0.000001 is
    // not, 1234567890123456 is plain and 1e16 is not.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {72.5, "72.5"},  {100000, "100000"},   {-3e6, "-3000000"},
        {0.1, "0.1"},    {0.00001, "0.00001"}, {1234567890123456, "1234567890123456"},
        {1e16, "1e+16"}, {1e20, "1e+20"},      {0.000001, "1e-06"},
        {0, "0"},        {-0.0, "-0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestNumberText(c.value), c.text) << c.value;
        // This comparison cannot tell -0.0 from 0, as they are equal; the text comparison above
        // does.
        EXPECT_EQ(std::stod(ShortestNumberText(c.value)), c.value) << c.value;
    }
}

}  // namespace vorlent
