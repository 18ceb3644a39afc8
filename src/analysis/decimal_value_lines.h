#pragma once
// The per-value lines of a column read from decimal texts, put in order by the
// digits each value was read from: each distinct value's text is its digits,
// so the texts sort without the values' Extended comparisons, and each line is
// formed once, in its final place, without a sort of the formed lines.

#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/column_figures.h"
#include "analysis/deviation.h"
#include "analysis/encoded_column.h"

namespace vorlent {

// The lines ComputeDeviationLines gives for the column's values, each
// distinct line once with its count, in output order: "<value text
// right-aligned>（<deviation value rounded with factor>）". nullopt, leaving
// the lines to the general way, when a value was not read from a decimal whose
// number text is its own digits (DecimalNumberChars), when a value text is
// longer than 16 bytes or the texts and their places do not fit one 64-bit
// key, and for a separator other than the full stop. Throws OverflowError
// for a deviation value that overflows.
//   values 45, 60, 72, 38, 85 -> "85（63.01）", "72（56.24）", "60（50）", "45（42.2）", "38（38.56）"
std::optional<PerValueLines> DecimalValueLines(const EncodedColumn& column, const ColumnFigures& figures,
                                               std::int32_t factor, std::string_view separator);

}  // namespace vorlent
