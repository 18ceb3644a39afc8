// CheckPairedLines and ComputePairStatistics on arbitrary bytes. The first
// byte picks the precision index (its value mod 6), with its top bit whether
// the check must pass first (clear) or its texts go straight in (set), and
// with bit 6 whether the names are given. Only CommandError may escape; a
// complete run gives 21 lines.

#include <cstdint>
#include <string>

#include "analysis/data_lines.h"
#include "analysis/errors.h"
#include "analysis/pair_check.h"
#include "analysis/pair_statistics.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int precisionIndex = data[0] % 6;
    const bool checked = (data[0] & 0x80) == 0;
    const bool named = (data[0] & 0x40) != 0;
    const vorlent::DataLines lines =
        vorlent::SplitDataLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const vorlent::PairCheck check = vorlent::CheckPairedLines(lines);
    if (checked && !check.Passed()) return 0;

    try {
        const auto result = vorlent::ComputePairStatistics(check.xTexts, check.yTexts, precisionIndex,
                                                           named ? "重さ" : "", named ? " " : "");
        FUZZ_REQUIRE(result.size() == 21, "%zu lines", result.size());
        FUZZ_REQUIRE(result[14] == "　標本数：" + std::to_string(lines.size()), "'%s'", result[14].c_str());
    } catch (const vorlent::CommandError&) {
    }
    return 0;
}
