#include "single_value_check.h"

#include <gtest/gtest.h>

namespace vorlent {
namespace {

TEST(CheckSingleValueLines, PassesOnlyTwoOrMoreLinesOfDigitsAndFullStops) {
    struct Case {
        const char* name;
        const char* text;
        bool passes;
    };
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

}  // namespace
}  // namespace vorlent
