// An .ods content part's XML as the percentage filler reads it, with
// liborcus's parser: nothing but the cells (or TooManyCells) escapes; each
// cell has a text and is a text cell; within a table, the cells of one row
// stand in column order, and rows come in order.

#include <algorithm>
#include <cstdint>
#include <string>

#include "book_collector.h"
#include "fuzz_require.h"
#include "ods_percent_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Held in a std::string as the import holds a part it has unpacked.
    const std::string xml(reinterpret_cast<const char*>(data), size);
    // As in inline_strings_fuzzer.cpp: liborcus 0.17's parser reads past the
    // end of an attribute value holding an entity that is left open.
    if (std::count(xml.begin(), xml.end(), '"') % 2 != 0 || std::count(xml.begin(), xml.end(), '\'') % 2 != 0)
        return 0;
    try {
        for (const auto& [table, cells] : vorlent::ContentPercentCells(xml)) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const vorlent::SpreadsheetCell& cell = cells[i];
                FUZZ_REQUIRE(!cell.text.empty(), "empty cell at %zu,%zu", cell.row, cell.column);
                FUZZ_REQUIRE(!cell.isNumber, "number cell at %zu,%zu", cell.row, cell.column);
                if (i == 0) continue;
                const vorlent::SpreadsheetCell& before = cells[i - 1];
                FUZZ_REQUIRE(before.row < cell.row || (before.row == cell.row && before.column < cell.column),
                             "cell %zu,%zu after %zu,%zu", cell.row, cell.column, before.row, before.column);
            }
        }
    } catch (const vorlent::spreadsheet_import::TooManyCells&) {
    }
    return 0;
}
