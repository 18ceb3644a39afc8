/*
 * Checks that breaks end lines and do not separate them, so a text ending in one break has no
 * extra empty line.
 */
#include "analysis/data_lines.h"

#include <gtest/gtest.h>

namespace vorlent {
namespace {

TEST(SplitDataLines, FollowsTheLineBreakRule) {
    struct Case {
        const char* name;
        std::string text;
        DataLines lines;
    };
    // In the last case \000 is a complete octal escape and the 2 is a character of its own; the
    // explicit length 3 keeps the string from ending at the NUL.
    const Case cases[] = {
        {"empty", "", {}},
        {"one line", "5", {"5"}},
        {"one final break adds no line", "5\n7\n", {"5", "7"}},
        {"a second final break adds an empty line", "5\n7\n\n", {"5", "7", ""}},
        {"lone break", "\n", {""}},
        {"CR LF", "1\r\n2\r\n", {"1", "2"}},
        {"CR not before LF stays", "1\r2", {"1\r2"}},
        {"empty first line", "\n5", {"", "5"}},
        {"NUL bytes are kept", std::string("1\0002", 3), {std::string("1\0002", 3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitDataLines(c.text), c.lines) << c.name;
}

TEST(SplitDataLines, KeepsLongLinesWhole) {
    const std::string longLine(100000, '7');
    const DataLines lines = SplitDataLines(longLine + "\n1");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], longLine);
}

TEST(LineAt, PastTheEndIsEmpty) {
    const DataLines lines{"a"};
    EXPECT_EQ(LineAt(lines, 0), "a");
    // The index one past the end gives an empty line and no exception.
    EXPECT_EQ(LineAt(lines, 1), "");
}

}  // namespace
}  // namespace vorlent
