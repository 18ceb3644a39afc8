#include "output/chart/axis_scale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace vorlent {
namespace {

constexpr double kMarker = 5;

std::string Describe(double lo, double hi, double pixels) {
    std::ostringstream out;
    out << std::setprecision(17) << "data [" << lo << ", " << hi << "] on " << pixels << " px";
    return out.str();
}

// True when value is a whole multiple of step, allowing for the rounding of both.
bool OnTick(double value, double step) {
    const double n = value / step;
    return std::fabs(n - std::round(n)) < 1e-6;
}

bool IsNiceStep(double step) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (std::fabs(mantissa - m) < 1e-9) return true;
    }
    return false;
}

TEST(ScaleAxis, KnownRanges) {
    struct Case {
        double lo, hi, pixels;
        double min, max, step;
    };
    const Case cases[] = {
        {73.4, 120, 450, 70, 130, 10},          // the top value sits on a tick: one step more
        {21.5, 78, 250, 20, 80, 20},            // room enough at both ends already
        {0, 100, 450, -20, 120, 20},            // both ends on ticks
        {-4.5, -3, 250, -5, -2.5, 0.5},         // negative values
        {5, 5, 250, 4.4, 5.6, 0.2},             // one point: widened by a tenth
        {0, 0, 250, -1.5, 1.5, 0.5},            // one point at zero: widened by 1
        {1, 1 + 1e-15, 250, 0.85, 1.15, 0.05},  // equal to nine digits counts as equal
        {0.001, 0.004, 450, 0.0005, 0.0045, 0.0005},
        {120, 73.4, 450, 70, 130, 10},  // ends given the wrong way round
    };
    for (const auto& c : cases) {
        const AxisScale s = ScaleAxis(c.lo, c.hi, c.pixels, kMarker);
        const std::string what = Describe(c.lo, c.hi, c.pixels);
        EXPECT_DOUBLE_EQ(s.min, c.min) << what;
        EXPECT_DOUBLE_EQ(s.max, c.max) << what;
        EXPECT_DOUBLE_EQ(s.ticks.step, c.step) << what;
        EXPECT_DOUBLE_EQ(s.ticks.anchor, s.min) << what;
    }
}

// Over many magnitudes, offsets and axis lengths: the range holds every value
// with a whole marker's room, starts and ends on ticks of a 1-2-5 step, and
// the ticks are not crowded.
TEST(ScaleAxis, RangeHoldsWholeMarkersOnRoundTicks) {
    const double los[] = {-7.3e6, -1234.5, -0.02, 0, 1e-7, 0.31, 73.4, 999.99, 5e11};
    const double spans[] = {0, 1e-6, 0.013, 1, 46.6, 999, 3.3e5, 8e12};
    const double lengths[] = {120, 250, 450, 1200};
    for (double lo : los) {
        for (double span : spans) {
            for (double pixels : lengths) {
                const double hi = lo + span;
                const AxisScale s = ScaleAxis(lo, hi, pixels, kMarker);
                const std::string what = Describe(lo, hi, pixels);
                ASSERT_LT(s.min, s.max) << what;
                const double pixelsPerUnit = pixels / (s.max - s.min);
                EXPECT_GE((lo - s.min) * pixelsPerUnit, kMarker / 2 + 1) << what;
                EXPECT_GE((s.max - hi) * pixelsPerUnit, kMarker / 2 + 1) << what;
                EXPECT_TRUE(IsNiceStep(s.ticks.step)) << what << " step " << s.ticks.step;
                EXPECT_TRUE(OnTick(s.min, s.ticks.step)) << what;
                EXPECT_TRUE(OnTick(s.max, s.ticks.step)) << what;
                const double intervals = (s.max - s.min) / s.ticks.step;
                EXPECT_EQ(s.intervals, std::lround(intervals)) << what;
                EXPECT_LE(intervals, std::floor(pixels / TickSpacing{}.minPixels) + 4) << what;
            }
        }
    }
}

std::string Label(const std::string& format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

// Labels side by side get a step wide enough for the longest of them.
TEST(ScaleAxis, HorizontalLabelsFitBetweenTicks) {
    const TickSpacing spacing{50, 7};
    const double ranges[][2] = {
        {1e12, 4e12}, {-0.000123, 0.000456}, {123456.7, 123459.1}, {-7.3e6, 2e6}, {73.4, 120}};
    for (const auto& r : ranges) {
        for (double pixels : {250.0, 450.0}) {
            const AxisScale s = ScaleAxis(r[0], r[1], pixels, kMarker, spacing);
            const std::string what = Describe(r[0], r[1], pixels);
            const std::size_t longest =
                std::max(Label(s.ticks.labelFormat, s.min).size(), Label(s.ticks.labelFormat, s.max).size());
            EXPECT_GE(pixels / s.intervals, longest * spacing.charPixels)
                << what << " " << s.ticks.labelFormat;
            EXPECT_GE(s.intervals, 2) << what;
        }
    }
    // Without the labels' length the same data gets denser ticks.
    EXPECT_LT(ScaleAxis(1e12, 4e12, 450, kMarker).ticks.step,
              ScaleAxis(1e12, 4e12, 450, kMarker, spacing).ticks.step);
}

TEST(ScaleAxis, ExtremeValuesStayFinite) {
    const double cases[][2] = {
        {-DBL_MAX, DBL_MAX}, {DBL_MAX, DBL_MAX}, {-DBL_MAX, -DBL_MAX}, {4.9e-324, 4.9e-324}, {0, 4.9e-324}};
    for (const auto& c : cases) {
        for (double pixels : {0.0, 1.0, 450.0}) {
            const AxisScale s = ScaleAxis(c[0], c[1], pixels, kMarker);
            const std::string what = Describe(c[0], c[1], pixels);
            EXPECT_TRUE(std::isfinite(s.min) && std::isfinite(s.max)) << what;
            EXPECT_LT(s.min, s.max) << what;
            EXPECT_LE(s.min, c[0]) << what;
            EXPECT_GE(s.max, c[1]) << what;
            EXPECT_GT(s.ticks.step, 0) << what;
        }
    }
}

TEST(NiceTicks, StepAnchorAndLabelFormat) {
    struct Case {
        double min, max, pixels;
        double step, anchor;
        const char* format;
    };
    const Case cases[] = {
        {70, 130, 450, 10, 70, "%.0f"},
        {0.31, 0.52, 200, 0.1, 0.4, "%.1f"},
        {-0.0123, 0.0071, 450, 0.005, -0.01, "%.3f"},
        {0, 4e9, 450, 5e8, 0, "%.2g"},
        {1.5e-11, 1e-10, 450, 1e-11, 2e-11, "%.2g"},
        {123456, 123457, 450, 0.2, 123456, "%.1f"},
    };
    for (const auto& c : cases) {
        const AxisTicks t = NiceTicks(c.min, c.max, c.pixels);
        const std::string what = Describe(c.min, c.max, c.pixels);
        EXPECT_DOUBLE_EQ(t.step, c.step) << what;
        EXPECT_DOUBLE_EQ(t.anchor, c.anchor) << what;
        EXPECT_EQ(t.labelFormat, c.format) << what;
    }
}

TEST(NiceTicks, StepStaysAboveWhatADoubleCanResolve) {
    // Zoomed into a range narrower than a double resolves at this magnitude:
    // adding the step must still move from one tick to the next.
    const double lo = 1e6;
    const double hi = std::nextafter(lo, 2e6);
    const AxisTicks t = NiceTicks(lo, hi, 450);
    EXPECT_GT(t.anchor + t.step, t.anchor);
    EXPECT_GE(t.step, lo * 1e-12);
}

TEST(CountAxisScale, WholeNumberTicksWithRoomAboveTheHighestBar) {
    const struct {
        std::size_t highest;
        double max;
        double step;
    } cases[] = {{0, 1, 1}, {1, 2, 1}, {5, 6, 1}, {6, 8, 2}, {12, 15, 5}, {40, 50, 10}, {999, 1000, 200}};
    for (const auto& c : cases) {
        const AxisScale scale = CountAxisScale(c.highest);
        EXPECT_EQ(scale.min, 0) << c.highest;
        EXPECT_EQ(scale.max, c.max) << c.highest;
        EXPECT_EQ(scale.ticks.step, c.step) << c.highest;
        EXPECT_EQ(scale.intervals * scale.ticks.step, scale.max) << c.highest;
        EXPECT_LE(scale.intervals, 6) << c.highest;
    }
}

TEST(ClassesPerLabel, LabelsFitSideBySideOnRoundCounts) {
    const struct {
        std::size_t classes;
        double pixels, labelPixels;
        std::size_t every;
    } cases[] = {
        {10, 480, 20, 1},    // 48 px a class
        {20, 480, 20, 2},    // 24 px a class: every other bound
        {20, 250, 20, 5},    // 12.5 px: two classes (25 px) are still too few
        {100, 0, 20, 5},     // not laid out: at most 21 labels
        {100, 2000, 20, 5},  // wide enough for all, yet at most 21 labels
        {3, 30, 20, 5},      // never more than the classes there are
        {0, 480, 20, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassesPerLabel(c.classes, c.pixels, c.labelPixels, 21), c.every)
            << c.classes << " classes, " << c.pixels << " px";
}

}  // namespace
}  // namespace vorlent
