// An .ods content part's XML as the percentage filler reads it, with
// liborcus's parser, once the archive check would pass it: nothing but the
// cells (or TooManyCells) escapes, nothing is read past the part's end; each
// cell, a percentage or a text that liborcus shortens, has a text, is a
// text cell, lies within a sheet's bounds and is no longer than the part
// and one cell's runs of spaces; within a table no place holds two cells.
// The marks that send a part to the filler (OdsPercentMark) are the same
// whether the part comes whole or in pieces, as the archive check hands it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_require.h"
#include "guarded_bytes.h"
#include "spreadsheet/book_collector.h"
#include "spreadsheet/ods_percent_cells.h"
#include "spreadsheet/xml_part_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The archive check refuses a part that liborcus's parser would read
    // past its end (XmlPartCheck) before the import parses it.
    const GuardedBytes guarded(data, size);
    const std::string_view xml = guarded.view();
    {
        vorlent::OdsPercentMark whole, pieces;
        whole.See("content.xml", xml);
        const std::size_t piece = 1 + (size > 0 ? data[0] % 64 : 0);
        for (std::size_t at = 0; at < xml.size(); at += piece)
            pieces.See("content.xml", xml.substr(at, piece));
        FUZZ_REQUIRE(whole.Found() == pieces.Found() && whole.Covered() == pieces.Covered() &&
                         whole.Spaced() == pieces.Spaced() && whole.Currency() == pieces.Currency() &&
                         whole.Boolean() == pieces.Boolean() && whole.Time() == pieces.Time() &&
                         whole.Error() == pieces.Error() && whole.RepeatedRow() == pieces.RepeatedRow(),
                     "marks in pieces of %zu differ", piece);
    }
    if (!vorlent::XmlPartReadable(xml)) return 0;
    try {
        // The percentage cells, then the text cells whose whole text replaces liborcus's.
        for (const auto& found : {vorlent::ContentPercentCells(xml), vorlent::ContentSpacedTextCells(xml)}) {
            for (const auto& [table, cells] : found) {
                std::vector<std::pair<std::size_t, std::size_t>> places;
                for (const vorlent::SpreadsheetCell& cell : cells) {
                    FUZZ_REQUIRE(!cell.text.empty(), "empty cell at %zu,%zu", cell.row, cell.column);
                    FUZZ_REQUIRE(!cell.isNumber, "number cell at %zu,%zu", cell.row, cell.column);
                    FUZZ_REQUIRE(cell.row < 1048576 && cell.column < 16384, "cell at %zu,%zu", cell.row,
                                 cell.column);
                    FUZZ_REQUIRE(cell.text.size() <= xml.size() + vorlent::kMaxCellText,
                                 "a text of %zu bytes", cell.text.size());
                    places.emplace_back(cell.row, cell.column);
                }
                // The cells of repeated rows come row group by row group; each place once.
                std::sort(places.begin(), places.end());
                FUZZ_REQUIRE(std::adjacent_find(places.begin(), places.end()) == places.end(),
                             "a place twice");
            }
        }
    } catch (const vorlent::spreadsheet_import::TooManyCells&) {
    }
    return 0;
}
