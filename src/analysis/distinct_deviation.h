#pragma once
// The deviation command for values that are mostly distinct: one 16-byte
// record per distinct value text, sorted as the lines are, and the lines
// formed only when written. A million distinct values then take about twice
// their input's size, where a line per value kept whole took ten times.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/deviation.h"
#include "analysis/halves.h"
#include "analysis/pmr.h"
#include "analysis/value_text_record.h"

namespace vorlent {

// The per-value lines of such a column: for each distinct value text, in
// output order, its count and its rounded deviation value.
class DistinctValueLines {
public:
    // A value text with how often it occurs (the tag).
    using Record = ValueTextRecord;

    // Per half of the input: its records in output order, and their
    // deviation values, RoundedMultiple(g, factor). In pmr vectors, whose
    // large blocks the program may give to huge pages.
    template <class T>
    using Halves = std::array<T, 2>;

    DistinctValueLines(Halves<pmr::vector<Record>> records, Halves<pmr::vector<std::int64_t>> rounded,
                       std::int32_t factor, std::string separator);

    std::size_t LineCount() const;
    // f(line, times) for each distinct line in output order.
    void ForEach(const PerValueLineVisitor& f) const;

private:
    Halves<pmr::vector<Record>> records_;
    Halves<pmr::vector<std::int64_t>> rounded_;
    std::int32_t factor_;
    std::string separator_;
    std::size_t width_ = 0;  // the longest value text
};

// Whether DeviationOfPlainDecimals is the quicker way for `text`: for a text
// of 256 KiB or more whose first lines hold three quarters different values, where
// it also takes far less memory. A guess that only chooses the way.
bool RecordsSuit(std::string_view text);

// ComputeDeviationLines(FiguresOf(column), distinct values, …) for a text
// whose every line is [digits][.digits] (LF or CR LF) with at most 15
// significant digits, so that each value's number text is its own digits
// (DecimalNumberChars), and with the full stop as `separator`: the same
// figures in the same Extended steps and the same lines. nullopt for any
// other text, and for one whose computation ends with an error: the general
// way then gives its check messages or its error. Equal values are merged
// every `blockLines` lines or more, so that repeated values take little
// memory. When `runner` runs them side by side, the two halves of the text
// are read and sorted at the same time.
std::optional<DeviationLines> DeviationOfPlainDecimals(std::string_view text, int precisionIndex,
                                                       std::string_view separator, Divisor divisor,
                                                       const HalvesRunner& runner = HalvesInOrder(),
                                                       std::size_t blockLines = std::size_t{1} << 18);

}  // namespace vorlent
