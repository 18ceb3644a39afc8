/*
 * Covers the check on a text of single values, one per line: at least two lines, each non-empty
 * and made only of ASCII digits and full stops. SplitDataLines cuts the text first, and both
 * functions under test work on its lines. Characters are checked, not numbers, so 1.2.3 passes
 * here.
 */
#include "analysis/single_value_check.h"

#include <gtest/gtest.h>

namespace vorlent {
namespace {

TEST(CheckSingleValueLines, PassesOnlyTwoOrMoreLinesOfDigitsAndFullStops) {
    struct Case {
        const char* name;
        const char* text;
        bool passes;
    };
    // One final line break ends the last line without adding another; a second one adds an empty
    // line, and the check fails.
    const Case cases[] = {
        {"empty box", "", false},
        {"single line", "5", false},
        {"single line with final break", "5\n", false},
        {"two lines with final break", "5\n7\n", true},
        {"two final breaks", "5\n7\n\n", false},
        {"empty line between", "5\n\n7", false},
        {"empty first line", "\n5\n7", false},
        {"blank before", " 5\n7", false},
        {"blank after", "5 \n7", false},
        {"tab", "5\t\n7", false},
        {"minus", "-3\n7", false},
        {"plus", "+3\n7", false},
        {"exponent", "1e3\n7", false},
        {"comma", "1,5\n7", false},
        {"full-width digits", "５\n７", false},
        {"lone full stop", ".\n7", true},
        {"two full stops pass the check", "1.2.3\n7", true},
        {"CR LF line ends", "5\r\n7\r\n", true},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckSingleValueLines(SplitDataLines(c.text)), c.passes) << c.name;
}

// The line the window selects after the message; the check fails exactly
// when there is one, or when there are fewer than two lines.
TEST(FirstFaultySingleValueLine, PointsAtTheFirstEmptyOrForeignLine) {
    struct Case {
        const char* text;
        // Zero-based index of the first line at fault, or empty when there is none.
        std::optional<std::size_t> line;
    };
    const Case cases[] = {
        {"", std::nullopt}, {"5", std::nullopt}, {"5\n7\n", std::nullopt},
        {"5\n7\n\n", 2},    {"\n5\n7", 0},       {"5\n-7\n8a", 1},
        {"5\n7 \n", 1},     {"45\n６０\n72", 1}, {"1.2.3\n.", std::nullopt},
    };
    for (const auto& c : cases) {
        const DataLines lines = SplitDataLines(c.text);
        EXPECT_EQ(FirstFaultySingleValueLine(lines), c.line) << "text=" << c.text;
        // A lone "5" has no faulty line and still fails the check, so the line count has to be
        // part of the expectation.
        EXPECT_EQ(CheckSingleValueLines(lines), !c.line && lines.size() >= 2) << "text=" << c.text;
    }
}

}  // namespace
}  // namespace vorlent
