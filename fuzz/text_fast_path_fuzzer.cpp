// The command line's readers (ReadValueColumn, ReadPairColumns) and its
// deviation and pairs computation on arbitrary bytes, against the window's
// path on the same text: the same check outcome, the same lines, the same
// error; and the deviation of mostly distinct values (DeviationOfPlainDecimals),
// wherever it takes a text, the same lines and error. The first byte picks the command (top bit: pairs), one
// or two threads (bit 6), the divisor (bit 5), the separator (bit 4: ","), and the precision index (its value
// mod 6).

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/data_lines.h"
#include "analysis/deviation.h"
#include "analysis/distinct_deviation.h"
#include "analysis/errors.h"
#include "analysis/pair_check.h"
#include "analysis/pair_columns.h"
#include "analysis/pair_statistics.h"
#include "analysis/single_value_check.h"
#include "analysis/value_column.h"
#include "fuzz_require.h"
#include "platform/two_thread_halves.h"

namespace {

using namespace vorlent;

// The error's kind and, for a conversion, the rejected text.
std::string Described(const CommandError& e) {
    const auto* conversion = dynamic_cast<const ConversionError*>(&e);
    return std::string(e.what()) + (conversion != nullptr ? " '" + conversion->text() + "'" : "");
}

// What a command gives: its check outcome, then lines and the error text.
std::string Deviation(std::string_view text, bool fast, int precision, std::string_view separator,
                      Divisor divisor, const HalvesRunner& halves) {
    std::string out;
    try {
        if (fast) {
            std::optional<ValueColumn> column = ReadValueColumn(text, separator, halves);
            if (!column) return "check failed";
            const ColumnFigures figures = FiguresOf(*column, divisor);
            const DeviationLines lines = ComputeDeviationLines(figures, std::move(column->values), precision,
                                                               separator, divisor, halves);
            lines.perValue.ForEach([&out](std::string_view line, std::size_t times) {
                for (std::size_t i = 0; i < times; ++i) (out += line) += "\n";
            });
            for (const auto& line : lines.summary) out += line + "\n";
            if (lines.error) std::rethrow_exception(lines.error);
        } else {
            const DataLines lines = SplitDataLines(text);
            if (!CheckSingleValueLines(lines)) return "check failed";
            ResultList result;
            try {
                ComputeDeviationResult(lines, precision, result, separator, divisor);
            } catch (const CommandError&) {
                for (const auto& line : result) out += line + "\n";
                throw;
            }
            for (const auto& line : result) out += line + "\n";
        }
    } catch (const CommandError& e) {
        out += "error " + Described(e);
    }
    return out;
}

// The deviation of mostly distinct values, in Deviation's words; nullopt
// where it leaves the text to the general way. Equal values are merged every
// three lines, so that the merging is reached on short texts.
std::optional<std::string> DistinctDeviation(std::string_view text, int precision, std::string_view separator,
                                             Divisor divisor, const HalvesRunner& halves) {
    const std::optional<DeviationLines> lines =
        DeviationOfPlainDecimals(text, precision, separator, divisor, halves, 3);
    if (!lines) return std::nullopt;
    std::string out;
    lines->perValue.ForEach([&out](std::string_view line, std::size_t times) {
        for (std::size_t i = 0; i < times; ++i) (out += line) += "\n";
    });
    for (const auto& line : lines->summary) out += line + "\n";
    if (lines->error) {
        try {
            std::rethrow_exception(lines->error);
        } catch (const CommandError& e) {
            out += "error " + Described(e);
        }
    }
    return out;
}

std::string Pairs(std::string_view text, bool fast, int precision, std::string_view separator,
                  Divisor divisor, const HalvesRunner& halves) {
    std::string out;
    try {
        std::vector<std::string> lines;
        if (fast) {
            const PairText pairs = ReadPairColumns(text, separator, halves);
            if (!pairs.Passed()) return std::to_string(pairs.commaFault) + std::to_string(pairs.contentFault);
            lines = PairStatisticsLines(FiguresOf(pairs.columns, divisor, halves), precision, "", "",
                                        separator, divisor);
        } else {
            const PairCheck check = CheckPairedLines(SplitDataLines(text));
            if (!check.Passed()) return std::to_string(check.commaFault) + std::to_string(check.contentFault);
            lines = ComputePairStatistics(check.xTexts, check.yTexts, precision, "", "", separator, divisor);
        }
        for (const auto& line : lines) out += line + "\n";
    } catch (const CommandError& e) {
        out += "error " + Described(e);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool pairs = (data[0] & 0x80) != 0;
    const TwoThreadHalves halves((data[0] & 0x40) != 0 ? 2 : 1);
    const Divisor divisor = (data[0] & 0x20) != 0 ? Divisor::kPopulation : Divisor::kSampleMinusOne;
    const std::string_view separator = (data[0] & 0x10) != 0 ? "," : ".";
    const int precision = data[0] % 6;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string window = pairs ? Pairs(text, false, precision, separator, divisor, HalvesInOrder())
                                     : Deviation(text, false, precision, separator, divisor, HalvesInOrder());
    const std::string fast = pairs ? Pairs(text, true, precision, separator, divisor, halves)
                                   : Deviation(text, true, precision, separator, divisor, halves);
    FUZZ_REQUIRE(fast == window, "fast:\n%s\nwindow:\n%s", fast.c_str(), window.c_str());
    if (!pairs) {
        const std::optional<std::string> distinct =
            DistinctDeviation(text, precision, separator, divisor, halves);
        FUZZ_REQUIRE(!distinct || *distinct == window, "distinct:\n%s\nwindow:\n%s", distinct->c_str(),
                     window.c_str());
    }
    return 0;
}
