// A worksheet part's XML as the inline-string filler reads it, with
// liborcus's parser: nothing but the cells escapes; each cell has a text,
// and a number cell's text reads back to a finite value that is written the
// same way again.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_require.h"
#include "spreadsheet/book_collector.h"
#include "spreadsheet/inline_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Held in a std::string as the import holds a part it has unpacked.
    const std::string xml(reinterpret_cast<const char*>(data), size);
    // liborcus 0.17's parser reads past the end of a part whose attribute
    // value holding an entity is left open (<c r="a&a;): a fault of
    // liborcus's own reading of the same part too, which the import program
    // contains (FUZZING.md). Such inputs are set aside to reach our code.
    if (std::count(xml.begin(), xml.end(), '"') % 2 != 0 || std::count(xml.begin(), xml.end(), '\'') % 2 != 0)
        return 0;
    for (const vorlent::SpreadsheetCell& cell : vorlent::WorksheetInlineCells(xml)) {
        FUZZ_REQUIRE(!cell.text.empty(), "empty cell at %zu,%zu", cell.row, cell.column);
        if (!cell.isNumber) continue;
        double value = 0;
        const auto read = std::from_chars(cell.text.data(), cell.text.data() + cell.text.size(), value);
        FUZZ_REQUIRE(read.ec == std::errc() && std::isfinite(value), "number %s", cell.text.c_str());
        FUZZ_REQUIRE(vorlent::spreadsheet_import::ShortestNumberText(value) == cell.text, "number text %s",
                     cell.text.c_str());
    }
    return 0;
}
