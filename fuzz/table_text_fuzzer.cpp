// ReadTableText on arbitrary bytes: the reader either refuses the text (a
// quote left open, a control character) or keeps every row's cells trimmed
// and free of CR; TableAsText writes a table it reads back to the same cells
// and lines, and the CSV writer one it reads back to the same cells. The
// class sheet of a table has its own target (class_sheet), so that this one
// runs fast enough for long campaigns.

#include <cstdint>
#include <string>

#include "analysis/table_as_text.h"
#include "analysis/table_text.h"
#include "analysis/table_text_writer.h"
#include "fuzz_require.h"

namespace {

bool Trimmed(std::string_view cell) {
    if (cell.empty()) return true;
    const bool blankStart = cell.front() == ' ' || cell.front() == '\t' || cell.starts_with("\xE3\x80\x80");
    const bool blankEnd = cell.back() == ' ' || cell.back() == '\t' || cell.ends_with("\xE3\x80\x80");
    return !blankStart && !blankEnd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte is left unread, so that the corpus is shared with class_sheet.
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    vorlent::Table table;
    try {
        table = vorlent::ReadTableText(text);
    } catch (const vorlent::TableTextError&) {
        return 0;
    }
    std::size_t previousLine = 0;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        FUZZ_REQUIRE(table.LineNumber(r) > previousLine, "row %zu line %zu", r, table.LineNumber(r));
        previousLine = table.LineNumber(r);
        bool allEmpty = true;
        for (std::size_t c = 0; c < table.CellCount(r); ++c) {
            const std::string_view cell = table.Cell(r, c);
            FUZZ_REQUIRE(cell.find('\r') == std::string_view::npos, "row %zu cell %zu", r, c);
            FUZZ_REQUIRE(Trimmed(cell), "row %zu cell %zu untrimmed", r, c);
            allEmpty = allEmpty && cell.empty();
        }
        FUZZ_REQUIRE(!allEmpty, "empty row %zu kept", r);
    }

    const std::string written = vorlent::TableAsText(table);
    const vorlent::Table reread = vorlent::ReadTableText(written);
    FUZZ_REQUIRE(reread.RowCount() == table.RowCount(), "rows %zu, read back %zu", table.RowCount(),
                 reread.RowCount());
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        FUZZ_REQUIRE(reread.LineNumber(r) == table.LineNumber(r), "row %zu line", r);
        FUZZ_REQUIRE(reread.CellCount(r) == table.CellCount(r), "row %zu cells", r);
        for (std::size_t c = 0; c < table.CellCount(r); ++c)
            FUZZ_REQUIRE(reread.Cell(r, c) == table.Cell(r, c), "row %zu cell %zu read back", r, c);
    }

    // With the byte-order mark that the CSV file starts with, a first cell of its own keeps its mark.
    std::string csv = "\xEF\xBB\xBF";
    {
        vorlent::TableTextWriter writer({.separator = ',', .lineEnd = "\r\n"},
                                        [&](std::string_view piece) { csv += piece; });
        for (std::size_t r = 0; r < table.RowCount(); ++r) {
            for (std::size_t c = 0; c < table.CellCount(r); ++c) writer.Cell(table.Cell(r, c));
            writer.EndRow();
        }
        writer.Flush();
    }
    const vorlent::Table fromCsv = vorlent::ReadTableText(csv);
    FUZZ_REQUIRE(fromCsv.RowCount() == table.RowCount(), "rows %zu, from CSV %zu", table.RowCount(),
                 fromCsv.RowCount());
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        FUZZ_REQUIRE(fromCsv.CellCount(r) == table.CellCount(r), "row %zu cells from CSV", r);
        for (std::size_t c = 0; c < table.CellCount(r); ++c)
            FUZZ_REQUIRE(fromCsv.Cell(r, c) == table.Cell(r, c), "row %zu cell %zu from CSV", r, c);
    }

    return 0;
}
