// An .ods content part's XML as the percentage filler reads it, with
// liborcus's parser: nothing but the cells (or TooManyCells) escapes; each
// cell has a text, is a text cell and lies within a sheet's bounds; within
// a table no place holds two cells.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_require.h"
#include "spreadsheet/book_collector.h"
#include "spreadsheet/ods_percent_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Held in a std::string as the import holds a part it has unpacked.
    const std::string xml(reinterpret_cast<const char*>(data), size);
    // As in inline_strings_fuzzer.cpp: liborcus 0.17's parser reads past the
    // end of an attribute value holding an entity that is left open.
    if (std::count(xml.begin(), xml.end(), '"') % 2 != 0 || std::count(xml.begin(), xml.end(), '\'') % 2 != 0)
        return 0;
    try {
        for (const auto& [table, cells] : vorlent::ContentPercentCells(xml)) {
            std::vector<std::pair<std::size_t, std::size_t>> places;
            for (const vorlent::SpreadsheetCell& cell : cells) {
                FUZZ_REQUIRE(!cell.text.empty(), "empty cell at %zu,%zu", cell.row, cell.column);
                FUZZ_REQUIRE(!cell.isNumber, "number cell at %zu,%zu", cell.row, cell.column);
                FUZZ_REQUIRE(cell.row < 1048576 && cell.column < 16384, "cell at %zu,%zu", cell.row,
                             cell.column);
                places.emplace_back(cell.row, cell.column);
            }
            // The cells of repeated rows come row group by row group; each place once.
            std::sort(places.begin(), places.end());
            FUZZ_REQUIRE(std::adjacent_find(places.begin(), places.end()) == places.end(), "a place twice");
        }
    } catch (const vorlent::spreadsheet_import::TooManyCells&) {
    }
    return 0;
}
