/*
 * Checks the rows built for display from a computed sheet: header, body, summary and the numbers
 * behind the cells.
 */
#include "app/sheet_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vorlent {
namespace {

using Row = std::vector<std::string>;

TEST(SheetReportRows, TheTableAsTheSheetViewShowsIt) {
    // A column whose name ends in 偏差値 is a subject like any other.
    const auto results =
        ComputeSheetResults("名前,模試偏差値,番号\n佐藤,80,1\n鈴木,70,2\n高橋,欠,3\n", {.precisionIndex = 2});
    const SheetRows rows = SheetReportRows(*results);
    EXPECT_TRUE(rows.hasHeader);
    EXPECT_EQ(rows.students, 3u);
    EXPECT_EQ(rows.subjects, 1u);
    EXPECT_EQ(rows.header, (Row{"名前", "模試偏差値", "模試偏差値偏差値", "模試偏差値順位", "番号"}));
    ASSERT_EQ(rows.body.size(), 3u);
    // The mean of 80 and 70 is 75 and the deviation 7.07, so 80 gives 50 + 10 * 5 / 7.07 = 57.07.
    EXPECT_EQ(rows.body[0], (Row{"佐藤", "80", "57.07", "1", "1"}));
    EXPECT_EQ(rows.body[2], (Row{"高橋", "欠", "", "", "3"}));
    EXPECT_EQ(rows.bodyNumbers[0][1], 80);
    // NaN marks a cell without a number, whether a name or an empty result.
    EXPECT_TRUE(std::isnan(rows.bodyNumbers[0][0]));
    EXPECT_TRUE(std::isnan(rows.bodyNumbers[2][2]));
    ASSERT_GE(rows.summary.size(), 2u);
    EXPECT_EQ(rows.summary[0], (Row{"人数", "2", "", "", ""}));
    EXPECT_EQ(rows.summary[1][1], "75.00");
    // Indexed by input column, three here, not by the five output columns.
    ASSERT_EQ(rows.inputColumns.size(), 3u);
    EXPECT_EQ(rows.inputColumns[1].name, "模試偏差値");
    EXPECT_TRUE(rows.inputColumns[1].subject);
    EXPECT_FALSE(rows.inputColumns[2].subject);
}

}  // namespace
}  // namespace vorlent
