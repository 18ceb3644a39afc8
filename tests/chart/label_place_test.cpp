/*
 * Checks which corner of the plot the label goes to when points or the fitted line are in the way.
 * The cases fix the order of preference: top left, top right, bottom right, bottom left, and above
 * the plot when all four are taken.
 */
#include "output/chart/label_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vorlent {
namespace {

// A plot from 0 to 10 both ways; the label takes 40 % by 10 %.
constexpr ValueRanges kRanges{0, 10, 0, 10};
constexpr PlotShare kLabel{0.4, 0.1};
// On an axis of 10 units the reach is 0.1 and the label is 4 wide: a marker at x = 4.05 starts at
// 3.95 and touches the box, while one at 4.2 starts at 4.1 and misses it.
constexpr PlotShare kReach{0.01, 0.01};

TEST(ChooseLabelPlace, FirstCornerFreeOfPointsAndLine) {
    struct Case {
        const char* why;
        std::vector<double> xy;
        std::optional<LineThrough> line;
        LabelPlace place;
    };
    const Case cases[] = {
        {"nothing in the way", {5, 5}, std::nullopt, LabelPlace::kTopLeft},
        {"a rising line leaves the top left", {}, LineThrough{1, 0}, LabelPlace::kTopLeft},
        {"a point at the top left", {1, 9.5}, std::nullopt, LabelPlace::kTopRight},
        {"a falling line takes top left and bottom right", {}, LineThrough{-1, 10}, LabelPlace::kTopRight},
        {"falling line and a point top right", {9, 9.6}, LineThrough{-1, 10}, LabelPlace::kBottomLeft},
        {"a point just outside the box", {4.2, 9.5}, std::nullopt, LabelPlace::kTopLeft},
        {"a marker touching the box", {4.05, 9.5}, std::nullopt, LabelPlace::kTopRight},
        {"a level line through the top", {}, LineThrough{0, 9.5}, LabelPlace::kBottomRight},
        {"every corner taken", {1, 9.5, 9, 9.5, 9, 0.5, 1, 0.5}, std::nullopt, LabelPlace::kAbovePlot},
        {"a line above the plot", {}, LineThrough{0, 20}, LabelPlace::kTopLeft},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLabelPlace(c.xy, kRanges, kLabel, kReach, c.line), c.place) << c.why;
}

TEST(ChooseLabelPlace, ZoomedRangesCountOnlyWhatIsInView) {
    const std::vector<double> xy = {1, 9.5};
    EXPECT_EQ(ChooseLabelPlace(xy, {0, 10, 0, 10}, kLabel, kReach, std::nullopt), LabelPlace::kTopRight);
    // With x running from 5 to 15, the point at x = 1 is out of view and no longer blocks the top
    // left.
    EXPECT_EQ(ChooseLabelPlace(xy, {5, 15, 0, 10}, kLabel, kReach, std::nullopt), LabelPlace::kTopLeft);
}

}  // namespace
}  // namespace vorlent
