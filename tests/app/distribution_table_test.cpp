// The 度数分布 table's texts, as the distribution window shows and copies them.

#include "app/distribution_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorlent {
namespace {

TEST(DistributionTable, ClassesThenTheTotalRow) {
    const std::vector<Extended> values = {45, 55, 58, 12.5};
    const DistributionTable table = ComputeDistributionTable(values, {40, 10, 60}, ",");
    using Row = std::array<std::string, 6>;
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (Row{"40以上50未満", "45", "1", "0.25", "1", "0.25"}));
    EXPECT_EQ(table.rows[1], (Row{"50以上60以下", "55", "2", "0.50", "3", "0.75"}));
    // The value below the range counts in the shares, not in the total row.
    EXPECT_EQ(table.rows[2], (Row{"合計", "", "3", "0.75", "", ""}));
    EXPECT_EQ(table.figures.below, 1u);

    EXPECT_EQ(DistributionTableText(table),
              "階級\t階級値\t度数\t相対度数\t累積度数\t累積相対度数\n"
              "40以上50未満\t45\t1\t0.25\t1\t0.25\n"
              "50以上60以下\t55\t2\t0.50\t3\t0.75\n"
              "合計\t\t3\t0.75\t\t\n");
}

TEST(DistributionTable, SeparatorAndSharesRounded) {
    const std::vector<Extended> values = {1, 2, 2.5};
    const DistributionTable table = ComputeDistributionTable(values, {0, 1.5, 3}, ",");
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0][1], "0,75");
    EXPECT_EQ(table.rows[0][3], "0.33");
    EXPECT_EQ(table.rows[1][3], "0.67");
    EXPECT_TRUE(ComputeDistributionTable({}, {}, ".").rows.size() > 0);
    EXPECT_THROW(ComputeDistributionTable(values, {0, 0, 3}, "."), std::invalid_argument);
}

}  // namespace
// The window's figures: a tie goes away from zero, as Qt writes it.
TEST(TwoDecimalText, NearerHundredthATieAwayFromZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.125, "0.13"},  {0.375, "0.38"}, {1.0 / 3, "0.33"},     {-0.125, "-0.13"},
                 {-0.001, "0.00"}, {1, "1.00"},     {1e9, "1000000000.00"}};
    for (const auto& c : cases) EXPECT_EQ(TwoDecimalText(c.value), c.text) << c.value;
}

}  // namespace vorlent
