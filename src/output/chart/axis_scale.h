#pragma once
// Round axis ranges and tick steps for the scatter chart and the counts of
// the distribution chart.

#include <cstddef>
#include <string>

namespace vorlent {

// Ticks fall on whole multiples of step, which is 1, 2 or 5 times a power of ten.
struct AxisTicks {
    double step = 1;
    double anchor = 0;        // the first tick at or above the range's lower end
    std::string labelFormat;  // printf-style format of the tick labels: "%.0f", "%.2f", "%.3g"
};

struct AxisScale {
    double min = 0;
    double max = 1;
    int intervals = 1;  // (max - min) / step: both ends are ticks
    AxisTicks ticks;
};

// How far apart neighbouring ticks must be, in pixels: at least minPixels
// where the axis is long enough for two ticks, and, for labels that stand
// side by side (a horizontal axis), the longest label at charPixels per
// character plus a small gap. charPixels 0 leaves the labels' length aside.
struct TickSpacing {
    double minPixels = 50;
    double charPixels = 0;
};

// Ticks for the visible range [min, max] of an axis pixelLength pixels long:
// the smallest step of 1, 2 or 5 x 10^k that keeps the ticks as far apart as
// spacing asks. The step never falls below a trillionth of the range's
// magnitude, so the ticks stay apart in double.
//   (70, 130, 450 px) -> step 10, anchor 70, "%.0f"
//   (0.31, 0.52, 200 px) -> step 0.1, anchor 0.4, "%.1f"
AxisTicks NiceTicks(double min, double max, double pixelLength, const TickSpacing& spacing = {});

// The full view of data from dataMin to dataMax on an axis pixelLength pixels
// long: a range that starts and ends on a tick, with each end moved out by a
// further step while a marker markerSize pixels across, drawn at the data's
// extreme, would not fit whole inside it. Values that are equal (or equal to
// nine digits) are first widened by a tenth of their magnitude each way, or
// by 1 around 0, so the range is never empty. The range is clamped to the
// finite doubles.
//   (73.4, 120, 450 px, 5 px) -> [70, 130] step 10
//   (21.5, 78, 250 px, 5 px) -> [20, 80] step 20
//   (5, 5, 250 px, 5 px) -> [4.4, 5.6] step 0.2
//   (0, 0, 250 px, 5 px) -> [-1.5, 1.5] step 0.5
AxisScale ScaleAxis(double dataMin, double dataMax, double pixelLength, double markerSize,
                    const TickSpacing& spacing = {});

// The axis of counts for bars up to `highest`: from 0 to the first tick
// above the highest bar (room for its label), whole-number ticks 1, 2 or 5 x
// 10^k apart, at most six intervals.
//   0 -> [0, 1] step 1    1 -> [0, 2] step 1    5 -> [0, 6] step 1
//   6 -> [0, 8] step 2    12 -> [0, 15] step 5  40 -> [0, 50] step 10
AxisScale CountAxisScale(std::size_t highest);

// How many classes apart the labelled bounds of the class axis stand, so
// that labels labelPixels wide fit side by side with a small gap on an axis
// pixelLength long, and at most mostLabels intervals carry one: 1, 2 or 5 x
// 10^k classes, the smallest that does. A pixelLength of 0 (not laid out
// yet) leaves the pixels aside.
//   (10 classes, 480 px, 20 px, 21) -> 1    (20 classes, 480 px, 20 px, 21) -> 2
//   (20 classes, 250 px, 20 px, 21) -> 5    (100 classes, 0 px, 20 px, 21) -> 5
std::size_t ClassesPerLabel(std::size_t classes, double pixelLength, double labelPixels,
                            std::size_t mostLabels);

}  // namespace vorlent
