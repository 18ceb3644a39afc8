// vorlent-cli summary: the count, the mean and the textbook's quartiles.

#include "cli_fixture.h"

namespace {

using namespace cli_test;

TEST_F(Cli, SummaryGivesTheTextbooksQuartiles) {
    // Sorted 48 55 59 62 62 | 66 70 73 81 90: the halves' medians 59 and 73.
    const Outcome run = Run("summary " + File("scores.txt", "55\n62\n48\n70\n81\n66\n59\n73\n90\n62\n"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "　　　標本数：10\n"
              "　　　　平均：66.6\n"
              "　　　最小値：48\n"
              "第1四分位数：59\n"
              "　　　中央値：64\n"
              "第3四分位数：73\n"
              "　　　最大値：90\n"
              "　　　　範囲：42\n"
              "　四分位範囲：14\n"
              "　四分位偏差：7\n"
              "　　　最頻値：62\n");

    // Odd count: the median is in neither half; every value once: no mode.
    const Outcome odd = Run("summary --precision 1", "3\n1\n2\n4\n5.25\n");
    EXPECT_EQ(odd.exitCode, 0);
    EXPECT_NE(odd.out.find("第1四分位数：1.5\n　　　中央値：3\n第3四分位数：4.6\n"), std::string::npos)
        << odd.out;
    EXPECT_NE(odd.out.find("　　　最頻値：なし（すべて1回）\n"), std::string::npos) << odd.out;
}

TEST_F(Cli, SummaryChecksItsInputAsDeviationDoes) {
    const Outcome deviation = Run("deviation", "5\nx\n");
    const Outcome summary = Run("summary", "5\nx\n");
    EXPECT_EQ(summary.exitCode, 2);
    EXPECT_EQ(summary.out, "");
    EXPECT_EQ(summary.err, deviation.err);

    EXPECT_EQ(Run("summary --divisor n", "1\n2\n").exitCode, 64);  // summary has no variance
}

}  // namespace
