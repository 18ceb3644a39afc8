/*
 * Works out the quartiles first, then, when outliers are to stand apart, makes one pass that sorts
 * each value into an outlier or a whisker end.
 */
#include "analysis/box_plot.h"

namespace vorlent {

BoxFigures ComputeBoxFigures(std::span<const ValueCount> ascending, bool separateOutliers) {
    BoxFigures box;
    box.quartiles = QuartilesOf(ascending);
    for (const ValueCount& v : ascending) box.count += v.count;
    box.whiskerLow = box.quartiles.minimum;
    box.whiskerHigh = box.quartiles.maximum;
    if (!separateOutliers) return box;

    const Extended reach = ext::Mul(ext::Sub(box.quartiles.q3, box.quartiles.q1), Extended(1.5));
    const Extended lowFence = ext::Sub(box.quartiles.q1, reach);
    const Extended highFence = ext::Add(box.quartiles.q3, reach);
    bool inside = false;
    for (const ValueCount& v : ascending) {
        if (v.value < lowFence || v.value > highFence) {
            box.outliers.push_back(v);
            continue;
        }
        // As the values ascend, the first one inside the fences fixes the lower whisker and the
        // last the upper; a value equal to a fence counts as inside.
        if (!inside) box.whiskerLow = v.value;
        box.whiskerHigh = v.value;
        inside = true;
    }
    return box;
}

}  // namespace vorlent
