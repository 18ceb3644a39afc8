// The 度数分布 command as the page calls it: a class sheet's table text and
// a range as typed (the first 25 bytes: start, width and end as doubles,
// then the subject). The range comes back as the boxes hold it (within
// their bounds, unchanged when given again), the subject is one offered,
// and the copy text has a line per row under the headers.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "analysis/errors.h"
#include "analysis/table_text.h"
#include "app/distribution_command.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 25) return 0;
    double typed[3];
    std::memcpy(typed, data, sizeof typed);
    const std::size_t subject = data[24];
    const std::string text(reinterpret_cast<const char*>(data + 25), size - 25);

    vorlent::ClassSheet sheet;
    try {
        sheet = vorlent::ComputeClassSheet(vorlent::ReadTableText(text), {});
    } catch (const vorlent::CommandError&) {
        return 0;
    } catch (const vorlent::TableTextError&) {
        return 0;
    }
    const vorlent::DistributionCommandResult result = vorlent::RunDistributionCommand(
        sheet, {subject, vorlent::DistributionRange{typed[0], typed[1], typed[2]}});
    const vorlent::DistributionRange& held = result.distribution.range;
    FUZZ_REQUIRE(held.start >= -1e9 && held.start <= 1e9 && held.width >= 0.01 && held.width <= 1e9 &&
                     held.end >= -1e9 && held.end <= 1e9,
                 "range {%g, %g, %g} outside the boxes' bounds", held.start, held.width, held.end);
    FUZZ_REQUIRE(vorlent::RangeAsBoxesHoldIt(held) == held, "range {%g, %g, %g} not kept as held", held.start,
                 held.width, held.end);
    FUZZ_REQUIRE(result.subjects.empty() || result.subject < result.subjects.size(),
                 "subject %zu not offered", result.subject);
    const std::size_t lines = static_cast<std::size_t>(
        std::count(result.distribution.copyText.begin(), result.distribution.copyText.end(), '\n'));
    FUZZ_REQUIRE(lines == result.distribution.table.rows.size() + 1, "%zu copy lines for %zu rows", lines,
                 result.distribution.table.rows.size());
    FUZZ_REQUIRE(!result.distribution.rangeRefused || result.distribution.table.rows.empty(),
                 "rows for a refused range");
    return 0;
}
