// The 度数分布 command on a computed sheet: the subjects it offers, the
// classes as the window's boxes hold them, the table and its copy text.

#include "app/distribution_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/table_text.h"

namespace vorlent {
namespace {

// 理科 has a single number, so no distribution; the totals come last.
constexpr std::string_view kSheetText =
    "名前,国語,数学,理科\n"
    "A,72,80,\n"
    "B,85,90,\n"
    "C,60,70,55\n";

ClassSheet Sheet(std::string_view text) { return ComputeClassSheet(ReadTableText(text), {}); }

TEST(DistributionCommand, SubjectsWithMoreThanOneScoreThenTheTotals) {
    const ClassSheet sheet = Sheet(kSheetText);
    const std::vector<DistributionSubject> subjects = DistributionSubjects(sheet);
    ASSERT_EQ(subjects.size(), 3u);
    EXPECT_EQ(subjects[0].name, "国語");
    EXPECT_EQ(subjects[1].name, "数学");
    EXPECT_EQ(subjects[2].name, "合計");
    EXPECT_EQ(subjects[2].scoreColumn, sheet.scoreColumns.size());
    EXPECT_EQ(DistributionValues(sheet, subjects[1]), (std::vector<Extended>{80, 90, 70}));

    // A sheet whose only column has a single number offers nothing, and the
    // command shows an empty table over the default classes.
    const ClassSheet single = Sheet("国語\n72\n");
    const DistributionCommandResult none = RunDistributionCommand(single, {});
    EXPECT_TRUE(none.subjects.empty());
    EXPECT_EQ(none.distribution.range, (DistributionRange{0, 10, 100}));
    EXPECT_EQ(none.distribution.table.figures.total, 0u);
}

TEST(DistributionCommand, RangeAsTheBoxesHoldIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        DistributionRange typed, held;
    } cases[] = {
        {{12.346, 0.001, 2e9}, {12.35, 0.01, 1e9}},
        {{0.125, -1, -1.005}, {0.13, 0.01, -1}},  // a tie away from zero; -1.005 is just below it
        {{-2e9, 1e300, 1e9 + 0.004}, {-1e9, 1e9, 1e9}},
        {{-inf, 0, inf}, {-1e9, 0.01, 1e9}},
        {{nan, nan, 59.996}, {-1e9, 0.01, 60}},
    };
    for (const auto& c : cases) {
        const DistributionRange held = RangeAsBoxesHoldIt(c.typed);
        EXPECT_EQ(held, c.held) << c.typed.start << " " << c.typed.width << " " << c.typed.end;
        EXPECT_EQ(RangeAsBoxesHoldIt(held), held) << "not kept as held";
    }
    const std::vector<Extended> scores = {278, 324, 434};
    EXPECT_EQ(DefaultDistributionRange(scores), (DistributionRange{260, 20, 440}));
}

TEST(DistributionCommand, TableOfTheChosenSubjectAndRange) {
    const ClassSheet sheet = Sheet(kSheetText);
    const DistributionCommandResult math =
        RunDistributionCommand(sheet, {1, DistributionRange{59.996, 10.004, 99.999}});
    EXPECT_EQ(math.subject, 1u);
    EXPECT_EQ(math.distribution.range, (DistributionRange{60, 10, 100}));
    EXPECT_FALSE(math.distribution.rangeRefused);
    EXPECT_EQ(math.distribution.copyText,
              "階級\t階級値\t度数\t相対度数\t累積度数\t累積相対度数\n"
              "60以上70未満\t65\t0\t0.00\t0\t0.00\n"
              "70以上80未満\t75\t1\t0.33\t1\t0.33\n"
              "80以上90未満\t85\t1\t0.33\t2\t0.67\n"
              "90以上100以下\t95\t1\t0.33\t3\t1.00\n"
              "合計\t\t3\t1.00\t\t\n");
    EXPECT_EQ(math.distribution.countsText, "全体：3人");
    const DistributionCommandResult narrow = RunDistributionCommand(sheet, {1, DistributionRange{75, 5, 85}});
    EXPECT_EQ(narrow.distribution.countsText, "全体：3人　下限未満：1人　上限超：1人");

    // No range: the subject's default; a subject past the end: the first.
    const DistributionCommandResult first = RunDistributionCommand(sheet, {7, std::nullopt});
    EXPECT_EQ(first.subject, 0u);
    EXPECT_EQ(first.distribution.range, (DistributionRange{0, 10, 100}));
    EXPECT_EQ(first.distribution.table.figures.total, 3u);

    // An end below the start makes no classes: the copy is the headers alone.
    const DistributionCommandResult refused =
        RunDistributionCommand(sheet, {0, DistributionRange{50, 10, 40}});
    EXPECT_TRUE(refused.distribution.rangeRefused);
    EXPECT_TRUE(refused.distribution.table.rows.empty());
    EXPECT_EQ(refused.distribution.copyText, "階級\t階級値\t度数\t相対度数\t累積度数\t累積相対度数\n");
    EXPECT_EQ(refused.distribution.countsText,
              "階級の幅は正の数、上限は下限より大きく、階級は１万個までにして下さい。");
}

}  // namespace
}  // namespace vorlent
