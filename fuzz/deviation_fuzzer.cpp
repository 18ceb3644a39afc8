// ComputeDeviationResult on arbitrary bytes. The first byte picks the
// precision index (its value mod 6) and, with its top bit, whether the lines
// must pass the input check first (clear) or go straight in (set). Only
// CommandError may escape; a complete run appends n + 7 lines, an error
// nothing or the n per-value lines and three summary lines.

#include <cstdint>
#include <string>

#include "analysis/data_lines.h"
#include "analysis/deviation.h"
#include "analysis/errors.h"
#include "analysis/single_value_check.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int precisionIndex = data[0] % 6;
    const bool checked = (data[0] & 0x80) == 0;
    const vorlent::DataLines lines =
        vorlent::SplitDataLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (checked && !vorlent::CheckSingleValueLines(lines)) return 0;

    const std::size_t n = lines.size();
    vorlent::ResultList result{"earlier line"};
    try {
        vorlent::ComputeDeviationResult(lines, precisionIndex, result);
        FUZZ_REQUIRE(result.size() == 1 + n + 7, "n=%zu, %zu lines", n, result.size());
    } catch (const vorlent::CommandError&) {
        FUZZ_REQUIRE(result.size() == 1 || result.size() == 1 + n + 3, "n=%zu, %zu lines", n, result.size());
    }
    FUZZ_REQUIRE(result.front() == "earlier line", "the earlier line was changed");
    return 0;
}
