#pragma once
// The deviation command's input read straight from the text: the input
// check and the conversion of every line in one pass, without a copy of each
// line.

#include <optional>
#include <string_view>

#include "analysis/column_figures.h"
#include "analysis/encoded_column.h"
#include "analysis/halves.h"

namespace vorlent {

struct ValueColumn {
    EncodedColumn values;
    ColumnSum sum;
};

// What CheckSingleValueLines(SplitDataLines(text)) and the conversion of
// ComputeDeviationResult give, in the same values and the same Extended steps
// of the sum: nullopt when the check fails; ConversionError or OverflowError,
// whichever the conversion in line order meets first. When `runner` runs them
// side by side, the two halves of the text are read at the same time; the sum always runs in
// input order.
// ComputeColumnFigures of the values.
ColumnFigures FiguresOf(const ValueColumn& column, Divisor divisor);

std::optional<ValueColumn> ReadValueColumn(std::string_view text, std::string_view separator = ".",
                                           const HalvesRunner& runner = HalvesInOrder());

}  // namespace vorlent
