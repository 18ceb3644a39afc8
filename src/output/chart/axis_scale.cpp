#include "output/chart/axis_scale.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "analysis/decimal_scale.h"

namespace vorlent {
namespace {

#if VORLENT_EXTENDED_IS_LONG_DOUBLE
// Below this share of the values' magnitude a span counts as no span at all.
constexpr Extended kLeastRelativeSpan = 1e-9L;
// Below this share of the magnitude a tick step would no longer move a double.
constexpr Extended kLeastRelativeStep = 1e-12L;
// Steps and ticks stay well inside the normal doubles.
constexpr Extended kLeastStep = 1e-300L;

// floor(log10 a) for a > 0, through the rounded logarithm: just below a power
// of ten the logarithm may round up to it.
int FloorOfLog10(Extended a) { return static_cast<int>(std::floor(std::log10(a))); }
#else
// The same values as above, read from their texts (a long double literal
// need not be the x87 type here).
const Extended kLeastRelativeSpan("1e-9");
const Extended kLeastRelativeStep("1e-12");
const Extended kLeastStep("1e-300");

// The logarithm computed with 128 bits and rounded to Extended, as the C
// library's log10l rounds it, before the floor.
int FloorOfLog10(const Extended& a) {
    using Wide = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<128>,
                                               boost::multiprecision::et_off>;
    const auto rounded = static_cast<Extended>(boost::multiprecision::log10(static_cast<Wide>(a)));
    return ext::Floor(rounded).convert_to<int>();
}
#endif
// Free pixels between two labels side by side.
constexpr double kLabelGap = 12;
// Enough larger steps to go from the densest ticks to a single interval.
constexpr int kMostStepIncreases = 12;

// mantissa x 10^exponent, with mantissa 1, 2 or 5.
struct Step {
    int mantissa = 1;
    int exponent = 0;

    Extended Value() const { return ScaleByPowerOfTen(mantissa, exponent); }
    // Tick number n, computed from the exact integer n * mantissa so that a
    // tick such as 0.3 is the nearest value to the decimal, not 3 * 0.1.
    Extended Tick(Extended n) const { return ScaleByPowerOfTen(n * mantissa, exponent); }
    Step Larger() const {
        return mantissa == 5 ? Step{1, exponent + 1} : Step{mantissa == 1 ? 2 : 5, exponent};
    }
};

double ClampToDouble(Extended v) { return static_cast<double>(std::clamp<Extended>(v, -DBL_MAX, DBL_MAX)); }

Extended Magnitude(Extended a, Extended b) { return std::max(ext::Abs(a), ext::Abs(b)); }

// The smallest nice step of at least span / (the intervals that fit at minPixels apart).
Step FirstStep(Extended span, double pixelLength, double minPixels, Extended magnitude) {
    const Extended intervals =
        std::max<Extended>(1, ext::Floor(static_cast<Extended>(pixelLength) / minPixels));
    const Extended raw = std::max({span / intervals, magnitude * kLeastRelativeStep, kLeastStep});
    const int k = FloorOfLog10(raw);
    for (Step s{1, k}; s.exponent <= k + 1; s = s.Larger()) {
        if (s.Value() >= raw) return s;
    }
    return Step{1, k + 1};
}

std::string LabelFormat(Extended min, Extended max, const Step& step) {
    const int decimals = std::max(0, -step.exponent);
    const Extended magnitude = Magnitude(min, max);
    char format[16];
    if (magnitude < 1e9 && decimals <= 9) {
        std::snprintf(format, sizeof format, "%%.%df", decimals);
    } else {
        const int leading = magnitude > 0 ? FloorOfLog10(magnitude) : 0;
        const int digits = std::clamp(leading - step.exponent + 1, 1, 17);
        std::snprintf(format, sizeof format, "%%.%dg", digits);
    }
    return format;
}

std::size_t LabelLength(const std::string& format, Extended value) {
    char label[64];
    std::snprintf(label, sizeof label, format.c_str(), ClampToDouble(value));
    return std::strlen(label);
}

// Whether the labels of the ticks first and last, the outermost ones, fit
// side by side at the distance that one step takes on the axis.
bool LabelsFit(const Step& step, Extended first, Extended last, Extended pixelsPerUnit,
               const TickSpacing& spacing) {
    if (spacing.charPixels <= 0) return true;
    const std::string format = LabelFormat(step.Tick(first), step.Tick(last), step);
    const std::size_t chars =
        std::max(LabelLength(format, step.Tick(first)), LabelLength(format, step.Tick(last)));
    return step.Value() * pixelsPerUnit >= chars * spacing.charPixels + kLabelGap;
}

}  // namespace

AxisTicks NiceTicks(double min, double max, double pixelLength, const TickSpacing& spacing) {
    const Extended lo = std::min(min, max);
    const Extended hi = std::max(min, max);
    const Extended pixelsPerUnit = hi > lo ? pixelLength / (hi - lo) : 0;
    Step step = FirstStep(hi - lo, pixelLength, spacing.minPixels, Magnitude(lo, hi));
    for (int i = 0; i < kMostStepIncreases; ++i) {
        if (LabelsFit(step, ext::Ceil(lo / step.Value()), ext::Floor(hi / step.Value()), pixelsPerUnit,
                      spacing))
            break;
        step = step.Larger();
    }
    AxisTicks ticks;
    ticks.step = ClampToDouble(step.Value());
    ticks.anchor = ClampToDouble(step.Tick(ext::Ceil(lo / step.Value())));
    ticks.labelFormat = LabelFormat(lo, hi, step);
    return ticks;
}

AxisScale ScaleAxis(double dataMin, double dataMax, double pixelLength, double markerSize,
                    const TickSpacing& spacing) {
    Extended lo = std::min(dataMin, dataMax);
    Extended hi = std::max(dataMin, dataMax);
    if (hi - lo <= Magnitude(lo, hi) * kLeastRelativeSpan) {
        const Extended middle = lo / 2 + hi / 2;
        const Extended widening = middle != 0 ? ext::Abs(middle) / 10 : 1;
        lo = middle - widening;
        hi = middle + widening;
    }
    // The marker's radius and one pixel of its outline must fit between the
    // extreme value and the end of the axis.
    const Extended room = markerSize / 2 + 1;

    Step step = FirstStep(hi - lo, pixelLength, spacing.minPixels, Magnitude(lo, hi));
    Extended first = 0;
    Extended last = 0;
    for (int i = 0; i < kMostStepIncreases; ++i) {
        first = ext::Floor(lo / step.Value());
        last = ext::Ceil(hi / step.Value());
        for (int pass = 0; pass < 3; ++pass) {
            const Extended pixelsPerUnit = pixelLength / (step.Tick(last) - step.Tick(first));
            bool widened = false;
            if ((lo - step.Tick(first)) * pixelsPerUnit < room) first -= 1, widened = true;
            if ((step.Tick(last) - hi) * pixelsPerUnit < room) last += 1, widened = true;
            if (!widened) break;
        }
        const Extended pixelsPerUnit = pixelLength / (step.Tick(last) - step.Tick(first));
        if (LabelsFit(step, first, last, pixelsPerUnit, spacing)) break;
        step = step.Larger();
    }

    AxisScale scale;
    scale.min = ClampToDouble(step.Tick(first));
    scale.max = ClampToDouble(step.Tick(last));
    scale.intervals = static_cast<int>(std::min<Extended>(last - first, 1e6));
    scale.ticks.step = ClampToDouble(step.Value());
    scale.ticks.anchor = scale.min;
    scale.ticks.labelFormat = LabelFormat(step.Tick(first), step.Tick(last), step);
    return scale;
}

AxisScale CountAxisScale(std::size_t highest) {
    constexpr std::size_t kMostIntervals = 6;
    std::size_t step = 1;
    for (std::size_t power = 1;; power *= 10) {
        for (const std::size_t factor : {1, 2, 5}) {
            step = factor * power;
            if (highest / step + 1 <= kMostIntervals) {
                const std::size_t intervals = highest / step + 1;
                return {0,
                        static_cast<double>(intervals * step),
                        static_cast<int>(intervals),
                        {static_cast<double>(step), 0, "%.0f"}};
            }
        }
    }
}

std::size_t ClassesPerLabel(std::size_t classes, double pixelLength, double labelPixels,
                            std::size_t mostLabels) {
    constexpr double kGapPixels = 8;
    const auto fits = [&](std::size_t every) {
        const std::size_t labelled = (classes + every - 1) / every;
        if (labelled > mostLabels) return false;
        return pixelLength <= 0 || pixelLength * static_cast<double>(every) / static_cast<double>(classes) >=
                                       labelPixels + kGapPixels;
    };
    for (std::size_t power = 1;; power *= 10)
        for (const std::size_t factor : {1, 2, 5})
            if (factor * power >= classes || fits(factor * power)) return factor * power;
}

}  // namespace vorlent
