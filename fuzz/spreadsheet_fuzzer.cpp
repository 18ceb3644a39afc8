// ReadSpreadsheetBook on arbitrary bytes: only SpreadsheetError escapes; a
// book has sheets whose cells are non-empty, in row then column order, each
// place once, number cells in the shortest text that reads back to their
// value; each sheet's table keeps increasing row numbers and no blank row.
// The import runs in this process, as the reader's child process runs it:
// the fuzzer sees its coverage, and an abort inside liborcus stops it.

#include <charconv>
#include <cstdint>
#include <string>

#include "fuzz_require.h"
#include "spreadsheet/orcus_import.h"
#include "spreadsheet/spreadsheet_reader.h"

// The import reads an .ods as the import program does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vorlent::ReadOdsContentInOneThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vorlent::SpreadsheetBook book;
    try {
        if (!bytes.starts_with(std::string_view("PK\x03\x04", 4))) {
            book = vorlent::ReadSpreadsheetBook(bytes, "f");  // refused before any import
            FUZZ_REQUIRE(false, "a book without a zip archive");
        }
        book = vorlent::ImportWithOrcus(bytes, "f");
    } catch (const vorlent::SpreadsheetError&) {
        return 0;
    }
    for (const vorlent::SpreadsheetSheet& sheet : book.sheets) {
        for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
            const vorlent::SpreadsheetCell& cell = sheet.cells[i];
            FUZZ_REQUIRE(!cell.text.empty(), "empty cell %zu", i);
            if (i > 0) {
                const vorlent::SpreadsheetCell& before = sheet.cells[i - 1];
                FUZZ_REQUIRE(before.row < cell.row || (before.row == cell.row && before.column < cell.column),
                             "cell %zu out of order", i);
            }
            if (cell.isNumber) {
                double value = 0;
                const char* end = cell.text.data() + cell.text.size();
                const auto read = std::from_chars(cell.text.data(), end, value);
                FUZZ_REQUIRE(read.ec == std::errc() && read.ptr == end, "number cell %s", cell.text.c_str());
                char again[32];
                const auto written = std::to_chars(again, again + sizeof again, value);
                FUZZ_REQUIRE(std::string_view(again, written.ptr) == cell.text, "number cell %s",
                             cell.text.c_str());
            }
        }
        const vorlent::Table table = vorlent::SheetTable(sheet);
        std::size_t previous = 0;
        for (std::size_t r = 0; r < table.RowCount(); ++r) {
            FUZZ_REQUIRE(table.LineNumber(r) > previous, "row %zu", r);
            previous = table.LineNumber(r);
            bool blank = true;
            for (std::size_t c = 0; c < table.CellCount(r); ++c) blank = blank && table.Cell(r, c).empty();
            FUZZ_REQUIRE(!blank, "blank row %zu", r);
        }
    }
    return 0;
}
