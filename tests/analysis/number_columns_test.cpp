/*
 * Checks how a pasted table becomes plain number lines: ReadTableText splits the text into cells,
 * and TakeNumberColumns keeps at most two number columns and the rows complete in them. Kept cells
 * are joined by commas in their cleaned form, without a final line break.
 */
#include "analysis/number_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/class_sheet.h"

namespace vorlent {
namespace {

TEST(TakeNumberColumns, TakesTheFirstOneOrTwoNumberColumns) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
        std::string lines;
        std::size_t lineCount;
        std::size_t rowsLeftOut;
    };
    // A row counts as left out when a taken column has no number in it. Without a heading row the
    // names come from the column's position, so a text column in front makes the first number
    // column 列2.
    const Case cases[] = {
        {"名前,国語,数学,英語\n佐藤,72,65,1\n鈴木,欠,70,2\n田中,８０．５,91,3\n高橋,60,,4",
         {"国語", "数学"},
         "72,65\n80.5,91",
         2,
         2},
        {"名前\t点数\n佐藤\t72\n鈴木\t\n田中\t−3", {"点数"}, "72\n-3", 2, 1},
        {"72\n80\n", {"列1"}, "72\n80", 2, 0},
        {"x,10,20\ny,30,40", {"列2", "列3"}, "10,20\n30,40", 2, 0},
    };
    for (const Case& c : cases) {
        const NumberColumnsInput input = TakeNumberColumns(ReadTableText(c.text));
        EXPECT_EQ(input.names, c.names) << c.text;
        EXPECT_EQ(input.lines, c.lines) << c.text;
        EXPECT_EQ(input.lineCount, c.lineCount) << c.text;
        EXPECT_EQ(input.rowsLeftOut, c.rowsLeftOut) << c.text;
    }
}

TEST(TakeNumberColumns, UsesTheDecimalSeparatorAndRefusesATableWithoutNumbers) {
    EXPECT_EQ(TakeNumberColumns(ReadTableText("a\t1,5\nb\t2"), ",").lines, "1,5\n2");
    EXPECT_THROW(TakeNumberColumns(ReadTableText("名前\n佐藤\n鈴木")), NoScoreColumnError);
    EXPECT_THROW(TakeNumberColumns(ReadTableText("")), NoScoreColumnError);
}

}  // namespace
}  // namespace vorlent
