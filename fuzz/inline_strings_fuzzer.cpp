// A worksheet part's XML as the inline-string filler reads it, with
// liborcus's parser, once the archive check would pass it: nothing but the
// cells escapes, nothing is read past the part's end; each cell has a text,
// and a number cell's text reads back to a finite value that is written the
// same way again; so do the number cells with an exponent read in place of
// liborcus's. Read in pieces and chunks of rows, as the import reads a part
// while it unpacks it, the part gives the same cells as whole.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_require.h"
#include "guarded_bytes.h"
#include "spreadsheet/book_collector.h"
#include "spreadsheet/inline_strings.h"
#include "spreadsheet/xml_part_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The archive check refuses a part that liborcus's parser would read
    // past its end (XmlPartCheck) before the import parses it.
    const GuardedBytes guarded(data, size);
    const std::string_view xml = guarded.view();
    if (!vorlent::XmlPartReadable(xml)) return 0;
    // A cell has a text; a number cell's text reads back to a finite value.
    const auto checkedNumber = [](const vorlent::SpreadsheetCell& cell) -> std::optional<double> {
        FUZZ_REQUIRE(!cell.text.empty(), "empty cell at %zu,%zu", cell.row, cell.column);
        if (!cell.isNumber) return std::nullopt;
        double value = 0;
        const auto read = std::from_chars(cell.text.data(), cell.text.data() + cell.text.size(), value);
        FUZZ_REQUIRE(read.ec == std::errc() && std::isfinite(value), "number %s", cell.text.c_str());
        return value;
    };
    for (const vorlent::SpreadsheetCell& cell : vorlent::WorksheetExponentCells(xml)) checkedNumber(cell);
    const std::vector<vorlent::SpreadsheetCell> cells = vorlent::WorksheetInlineCells(xml);
    const std::size_t pieceBytes = 1 + size % 7, chunkBytes = size % 64;
    FUZZ_REQUIRE(vorlent::WorksheetInlineCellsInChunks(xml, pieceBytes, chunkBytes) == cells,
                 "other cells in pieces of %zu, chunks of %zu", pieceBytes, chunkBytes);
    for (const vorlent::SpreadsheetCell& cell : cells) {
        const std::optional<double> value = checkedNumber(cell);
        if (!value) continue;
        FUZZ_REQUIRE(vorlent::ShortestNumberText(*value) == cell.text, "number text %s", cell.text.c_str());
    }
    return 0;
}
