#pragma once
// A 箱ひげ図's figures: the box from the textbook's quartiles, the whiskers,
// and, when they are drawn apart, the outliers.

#include <span>
#include <vector>

#include "analysis/quartiles.h"
#include "analysis/value_counts.h"

namespace vorlent {

struct BoxFigures {
    TextbookQuartiles quartiles;
    std::size_t count = 0;
    // Where the whiskers end: the minimum and the maximum, or, with the
    // outliers apart, the last values inside the fences.
    Extended whiskerLow = 0;
    Extended whiskerHigh = 0;
    // The values beyond the fences, ascending, each with how often it
    // occurs; empty unless the outliers are drawn apart.
    std::vector<ValueCount> outliers;
};

// The figures of the values `ascending` holds (AscendingValueCounts, at
// least one). With `separateOutliers`, a value more than 1.5 × (Q3 − Q1)
// below Q1 or above Q3 is an outlier:
//   {1, 2, 3, 4, 30}: Q1 1.5, Q3 17, fences -21.75 and 40.25 -> no outlier;
//   {10, 11, 12, 13, 14, 15, 40}: Q1 11, Q3 15, fences 5 and 21 -> 40 apart,
//   the upper whisker ends at 15.
// Throws OverflowError when a figure is beyond Extended's range.
BoxFigures ComputeBoxFigures(std::span<const ValueCount> ascending, bool separateOutliers);

}  // namespace vorlent
