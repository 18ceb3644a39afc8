#pragma once
// The deviation command's computation: every value's deviation value and the
// basic statistics of the values.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/column_figures.h"
#include "analysis/data_lines.h"
#include "analysis/encoded_column.h"
#include "analysis/halves.h"
#include "analysis/pmr.h"
#include "analysis/value_counts.h"

namespace vorlent {

using ResultList = std::vector<std::string>;

// Appends to `result`, for lines that passed CheckSingleValueLines:
//  - one line per value, "<value text right-aligned>（<deviation value>）",
//    in descending byte order of the lines (blank < "-" < "." < digits < "E");
//  - then "------------------", "　　総計：" total (not rounded), "　標本数：" n,
//    "　　平均：" mean, "　　変動：" variation, "　　分散：" variance and
//    "標準偏差：" standard deviation, each rounded with RoundToFactor.
// The deviation value is ((x - mean) * 10) / sd + 50, from the unrounded mean
// and sd, or exactly 50 when sd is 0. When every value equals the first, the
// mean is that value exactly.
//   {"45","60","72","38","85"}, index 2 -> "85（63.01）" ... "標準偏差：19.22"
// Throws ConversionError before appending anything; OverflowError while
// computing; InvalidOperationError when a summary figure cannot be rounded,
// after the per-value lines and the first three summary lines were appended,
// and, before appending anything, for fewer than two lines (0 / 0).
// With Divisor::kPopulation the variance and standard deviation divide by n,
// the deviation values use that standard deviation, and the last two labels
// read "　母分散：" and "母標準偏差：".
void ComputeDeviationResult(const DataLines& lines, int precisionIndex, ResultList& result,
                            std::string_view separator = ".", Divisor divisor = Divisor::kSampleMinusOne);

class DistinctValueLines;
using PerValueLineVisitor = std::function<void(std::string_view line, std::size_t times)>;

// The per-value lines, each formed once per distinct line, in output order:
// either formed here (`entries`), or by `distinct` as they are written.
struct PerValueLines {
    struct Entry {
        std::size_t offset;
        std::size_t length;
        std::size_t count;  // how often the line is written
    };
    pmr::string text;  // the lines one after another
    pmr::vector<Entry> entries;
    std::shared_ptr<const DistinctValueLines> distinct;

    std::string_view Line(const Entry& e) const { return std::string_view(text).substr(e.offset, e.length); }

    // f(line, times) for every distinct line in order.
    void ForEach(const PerValueLineVisitor& f) const;
    // How many lines are written, counting repeats.
    std::size_t LineCount() const;
};

// The whole deviation result of converted values: the per-value lines, the
// summary lines, and the error that ends the result after them, if any.
struct DeviationLines {
    PerValueLines perValue;
    std::vector<std::string> summary;
    std::exception_ptr error;
};

// The computation of ComputeDeviationResult after the figures of the values,
// without the copy of every line: each distinct line once, with its count.
// `distinct` holds every value with how often it occurs, in any order (a
// value may stand more than once). Throws the errors that
// ComputeDeviationResult throws before appending anything; an error after the
// first summary lines is returned in `error`. When `runner` runs them side by side, the distinct
// values are sorted and their lines formed and sorted in two halves at the
// same time; every figure is computed in the same Extended steps and the
// lines are the same.
// Adds the summary lines to `lines`: "------------------" and the figures,
// rounded with `factor`; a figure that cannot be rounded ends them, its error
// kept in `lines.error`.
void AddDeviationSummary(DeviationLines& lines, const ColumnFigures& figures, std::int32_t factor,
                         std::string_view separator, Divisor divisor);

DeviationLines ComputeDeviationLines(const ColumnFigures& figures, ValueCounts distinct, int precisionIndex,
                                     std::string_view separator = ".",
                                     Divisor divisor = Divisor::kSampleMinusOne,
                                     const HalvesRunner& runner = HalvesInOrder());

// The same for the values of a column read from text (ReadValueColumn), with
// the same lines: where every value's number text is the digits it was read
// from, the lines are ordered by those digits and formed only once, in their
// final order; otherwise from values.Distinct() as above.
DeviationLines ComputeDeviationLines(const ColumnFigures& figures, EncodedColumn values, int precisionIndex,
                                     std::string_view separator = ".",
                                     Divisor divisor = Divisor::kSampleMinusOne,
                                     const HalvesRunner& runner = HalvesInOrder());

}  // namespace vorlent
