// The class sheet of whatever table ReadTableText makes of arbitrary bytes:
// a table either has no score column or gives a sheet whose columns count
// their numbers, rank them within 1 to n and have deviation texts exactly
// when the column has no error, ranks within a row's class no worse than in
// the whole table, and whose TSV reads back as the header, the body rows and
// the summary rows (SheetSummaryRowCount, less the empty row before the
// classes' rows).

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "analysis/class_sheet.h"
#include "analysis/sheet_layout.h"
#include "analysis/table_text.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int precision = data[0] % 6;
    const auto divisor =
        (data[0] & 0x80) != 0 ? vorlent::Divisor::kPopulation : vorlent::Divisor::kSampleMinusOne;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    vorlent::Table table;
    try {
        table = vorlent::ReadTableText(text);
    } catch (const vorlent::TableTextError&) {
        return 0;
    }

    vorlent::ClassSheet sheet;
    try {
        sheet =
            vorlent::ComputeClassSheet(std::move(table), {.precisionIndex = precision, .divisor = divisor});
    } catch (const vorlent::NoScoreColumnError&) {
        return 0;
    }
    FUZZ_REQUIRE(!sheet.scoreColumns.empty(), "no score column");
    FUZZ_REQUIRE(sheet.total.has_value() == (sheet.scoreColumns.size() >= 2), "total");
    for (const vorlent::ScoreColumn& column : sheet.scoreColumns) {
        const std::size_t count = sheet.SummaryOf(column).count;
        std::size_t counted = 0;
        for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r)
            if (const std::optional<vorlent::ScoreCell> s = sheet.ScoreAt(column, r)) {
                ++counted;
                FUZZ_REQUIRE(s->rank >= 1 && s->rank <= count, "rank %u", s->rank);
                FUZZ_REQUIRE(column.HasDeviationValues() != s->deviationText.empty(), "deviation text");
                if (const std::optional<std::uint32_t> inClass = sheet.GroupRankAt(column, r))
                    FUZZ_REQUIRE(*inClass >= 1 && *inClass <= s->rank, "rank in class %u", *inClass);
            }
        FUZZ_REQUIRE(counted == count, "count %zu of %zu", counted, count);
        // A column with a single number keeps no figures of its own.
        FUZZ_REQUIRE(column.HasFigures() != (count == 1), "figures of a column of %zu", count);
    }

    std::string out;
    vorlent::WriteSheetText(sheet, vorlent::SheetFormat::kTsv, [&](std::string_view piece) { out += piece; });
    // Re-read, the output has the body rows (no empty ones among them, as a
    // body row holds a cell) and the summary rows, each as wide as the header.
    const vorlent::Table back = vorlent::ReadTableText(out);
    const std::size_t summaryRows = vorlent::SheetSummaryRowCount(sheet) - (sheet.groups ? 1 : 0);
    FUZZ_REQUIRE(back.RowCount() == 1 + sheet.BodyRowCount() + summaryRows, "rows %zu, body %zu",
                 back.RowCount(), sheet.BodyRowCount());
    return 0;
}
