#pragma once
// The pairs command's input read straight from the text: the check of the
// paired lines and the conversion of both columns in one pass, without a copy
// of each line or text.

#include <string_view>

#include "analysis/column_figures.h"
#include "analysis/encoded_column.h"
#include "analysis/halves.h"
#include "analysis/pair_statistics.h"

namespace vorlent {

struct PairColumns {
    EncodedColumn x, y;  // with parts of the same sizes
    ColumnSum xSum, ySum;

    std::size_t size() const { return x.size(); }
    // f(x, y) for every pair, in input order.
    template <class F>
    void ForEachPair(F&& f) const {
        for (std::size_t h = 0; h < x.parts.size(); ++h) {
            const EncodedPart& xPart = x.parts[h];
            const EncodedPart& yPart = y.parts[h];
            xPart.WithIndex([&](const auto* xIndex) {
                yPart.WithIndex([&](const auto* yIndex) {
                    for (std::size_t i = 0; i < xPart.size(); ++i)
                        f(xPart.values()[xIndex[i]], yPart.values()[yIndex[i]]);
                });
            });
        }
    }
};

struct PairText {
    bool commaFault = false;    // the comma fault of CheckPairedLines
    bool contentFault = false;  // its content fault
    PairColumns columns;        // converted only when both faults are clear

    bool Passed() const { return !commaFault && !contentFault; }
};

// The faults CheckPairedLines(SplitDataLines(text)) finds and, when there are
// none, the values and sums ComputePairStatistics converts, in the same
// Extended steps. Throws ConversionError or OverflowError, whichever the
// conversion in the order x0, y0, x1, y1, … meets first. When `runner` runs them
// side by side, the two halves of the text are read at the same time; the sums always run
// in input order.
// ComputePairFiguresOf the pairs.
PairFigures FiguresOf(const PairColumns& columns, Divisor divisor,
                      const HalvesRunner& runner = HalvesInOrder());

PairText ReadPairColumns(std::string_view text, std::string_view separator = ".",
                         const HalvesRunner& runner = HalvesInOrder());

}  // namespace vorlent
