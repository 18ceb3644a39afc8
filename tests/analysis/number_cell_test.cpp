/*
 * Checks the reading of one table cell as a number, which yields both a value and a cleaned text,
 * or nothing when the cell is no number. The text turns full-width characters and the U+2212 minus
 * into ASCII but otherwise keeps what was written, such as the last zero of "72.50" or a leading
 * plus.
 */
#include "analysis/number_cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace vorlent {
namespace {

TEST(ReadNumberCell, NumbersAndTheirTexts) {
    struct Case {
        const char* cell;
        long double value;
        const char* text;
    };
    const Case cases[] = {
        {"72", 72, "72"},
        {"72.50", 72.5L, "72.50"},
        {"７２．５", 72.5L, "72.5"},
        {"－３", -3, "-3"},
        {"\xE2\x88\x92"
         "3",
         -3, "-3"},
        {"-0.5", -0.5L, "-0.5"},
        {".5", 0.5L, ".5"},
        {"1e3", 1000, "1e3"},
        {"+4", 4, "+4"},
        {"-0", -0.0L, "-0"},
        {"123456789012345678", 123456789012345678.0L, "123456789012345678"},
        {"12345678901234567890", 12345678901234567890.0L, "12345678901234567890"},
    };
    for (const Case& c : cases) {
        const auto number = ReadNumberCell(c.cell);
        ASSERT_TRUE(number.has_value()) << c.cell;
        EXPECT_EQ(number->value, c.value) << c.cell;
        // Equality takes -0 and 0 as the same, so the sign bit is compared separately.
        EXPECT_EQ(ext::SignBit(number->value), std::signbit(c.value))
            << c.cell << " " << std::setprecision(21) << number->value;
        EXPECT_EQ(number->text, c.text) << c.cell;
    }
}

TEST(ReadNumberCell, OtherCellsAreNoNumbers) {
    // "1e99999" has a valid form and is refused for its size; ".", "-." and ".e5" lack a digit in
    // the mantissa.
    for (const char* cell : {"", "欠", "-", "--5", "72点", "7 2", "1.2.3", "１２a", "e5", "\xEF\xBC",
                             "1e99999", ".", "．", "-.", "+.", ".e5", "-.e2"})
        EXPECT_FALSE(ReadNumberCell(cell).has_value()) << cell;
}

TEST(ReadNumberCell, TheDecimalSeparatorIsAParameter) {
    EXPECT_EQ(ReadNumberCell("72,5", ",")->value, 72.5L);
    EXPECT_FALSE(ReadNumberCell("72.5", ",").has_value());
}

}  // namespace
}  // namespace vorlent
