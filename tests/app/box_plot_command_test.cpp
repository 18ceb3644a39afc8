/*
 * Checks box plots made from a plain list of values and from a computed class sheet.
 * BoxPlotOfValues takes the text directly, while BoxPlotOfSheet needs the results that
 * ComputeSheetResults made first. Both give a BoxPlot, whose boxes carry the figures as numbers
 * and as the table's texts.
 */
#include "app/box_plot_command.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlent {
namespace {

TEST(BoxPlotCommand, OneBoxOfTheValuesWithTheTableTexts) {
    const BoxPlot plot = BoxPlotOfValues("55\n62\n48\n70\n81\n66\n59\n73\n90\n62\n", "データ", {}, {});
    ASSERT_EQ(plot.boxes.size(), 1u);
    const BoxPlotBox& box = plot.boxes[0];
    EXPECT_EQ(box.name, "データ");
    // Count, minimum, first quartile, median, third quartile, maximum, mean. Sorted, the ten
    // values split into 48 55 59 62 62 and 66 70 73 81 90, whose middles are 59 and 73; the median
    // is (62 + 66) / 2 = 64.
    const std::array<std::string, 7> texts = {"10", "48", "59", "64", "73", "90", "66.6"};
    EXPECT_EQ(box.texts, texts);
    EXPECT_DOUBLE_EQ(box.mean, 66.6);
    EXPECT_LE(plot.axis.min, 48);
    EXPECT_GE(plot.axis.max, 90);
}

TEST(BoxPlotCommand, TheInputCheckOfTheDeviationCommand) {
    const BoxPlot plot = BoxPlotOfValues("55\nabc\n", "データ", {}, {});
    EXPECT_TRUE(plot.boxes.empty());
    ASSERT_EQ(plot.checkMessages.size(), 1u);
    EXPECT_EQ(plot.faultyLine, 1u);
}

TEST(BoxPlotCommand, ABoxPerSubjectWithTheSheetsOwnFigures) {
    const std::unique_ptr<const SheetResults> results =
        ComputeSheetResults("名前,国語,数学\nA,80,72\nB,70,欠\nC,90,80\nD,70,65\n", {});
    const BoxPlot plot = BoxPlotOfSheet(*results, {.separateOutliers = true});
    ASSERT_EQ(plot.boxes.size(), 2u);  // 合計 has no box
    EXPECT_EQ(plot.boxes[0].name, "国語");
    const std::array<std::string, 7> japanese = {"4", "70", "70", "75", "85", "90", "77.5"};
    EXPECT_EQ(plot.boxes[0].texts, japanese);
    EXPECT_EQ(plot.boxes[1].name, "数学");
    // 欠 is no score, so 65, 72 and 80 remain. The middle value belongs to neither half, which
    // makes the quartiles 65 and 80.
    EXPECT_EQ(plot.boxes[1].figures.count, 3u);
    EXPECT_EQ(BoxTableText(plot),
              "科目\t人数\t最小値\t第1四分位数\t中央値\t第3四分位数\t最大値\t平均値\n"
              "国語\t4\t70\t70\t75\t85\t90\t77.5\n"
              "数学\t3\t65\t65\t72\t80\t80\t72.33\n");
}

// One subject's boxes by class, each with its class's figures; a class
// without that subject's scores has no box, and a sheet without classes
// keeps a box per subject.
TEST(BoxPlotCommand, ABoxPerClassOfOneSubject) {
    const std::unique_ptr<const SheetResults> results = ComputeSheetResults(
        "組,名前,国語,数学\n1組,A,80,72\n2組,B,70,60\n1組,C,90,80\n2組,D,70,65\n3組,E,欠,50\n", {});
    const BoxPlot plot = BoxPlotOfSheet(*results, {.groupsOfSubject = 0});
    EXPECT_EQ(BoxTableText(plot),
              "組\t人数\t最小値\t第1四分位数\t中央値\t第3四分位数\t最大値\t平均値\n"
              "1組\t2\t80\t80\t85\t90\t90\t85\n"
              "2組\t2\t70\t70\t70\t70\t70\t70\n");
    // Subject 1 is 数学, where 3組 has one score, 50, and so gets a box.
    EXPECT_EQ(BoxPlotOfSheet(*results, {.groupsOfSubject = 1}).boxes.size(), 3u);

    const std::unique_ptr<const SheetResults> single =
        ComputeSheetResults("組,名前,国語,数学\n1組,A,80,72\n2組,B,70,60\n", {.groups = GroupChoice::kNone});
    EXPECT_EQ(BoxPlotOfSheet(*single, {.groupsOfSubject = 0}).boxes.size(), 2u);
}

}  // namespace
}  // namespace vorlent
