// A workbook's cells as the page hands them over, made into table text: the
// first byte chooses .xlsx or .ods and the date system, then each cell is a
// type byte, a row byte, a column byte, a format byte and its value up to a
// NUL. Holds: every cell text is shown without throwing; the table text reads
// back (or is refused with TableTextError for a control character or bytes
// that are not UTF-8) with
// its rows in order, each on the line of its number or below when a cell
// with line breaks takes room, and each place holding the trimmed text of
// the last cell given there.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/blanks.h"
#include "analysis/table_text.h"
#include "app/workbook_table.h"
#include "fuzz_require.h"
#include "output/encoding/well_formed_utf8.h"

namespace {

constexpr const char* kXlsxTypes[] = {"", "n", "s", "str", "inlineStr", "b", "e", "d", "x"};
constexpr const char* kOdsTypes[] = {"",     "float", "currency", "percentage",
                                     "date", "time",  "boolean",  "string"};

// C0 but tab and line feed, DEL, and C1 (U+0080 to U+009F).
bool HasControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vorlent::WorkbookSheetCells sheet;
    sheet.kind = data[0] & 1 ? vorlent::WorkbookKind::kOds : vorlent::WorkbookKind::kXlsx;
    sheet.date1904 = data[0] & 2;
    sheet.numberFormats = {{164, "0.0%"}, {165, "yyyy/m/d h:mm:ss"}, {166, "[h]:mm"}};
    sheet.cellFormats = {0, 9, 10, 14, 22, 164, 165, 166, 2, 21};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        vorlent::WorkbookCell cell;
        const auto type = static_cast<unsigned char>(bytes[at]);
        cell.type = sheet.kind == vorlent::WorkbookKind::kOds ? kOdsTypes[type % std::size(kOdsTypes)]
                                                              : kXlsxTypes[type % std::size(kXlsxTypes)];
        if (type & 0x80) cell.mark = type & 0x40 ? "error" : "boolean";
        cell.row = static_cast<unsigned char>(bytes[at + 1]) % 16;
        cell.column = static_cast<unsigned char>(bytes[at + 2]) % 16;
        cell.style = static_cast<unsigned char>(bytes[at + 3]) % 12;
        std::size_t end = bytes.find('\0', at + 4);
        if (end == std::string_view::npos) end = bytes.size();
        cell.value = bytes.substr(at + 4, end - at - 4);
        cell.shown = cell.style & 1 ? cell.value : "";
        cell.formula = cell.style & 2 ? "of:=TRUE()" : "";
        sheet.cells.push_back(std::move(cell));
        at = end + 1;
    }

    std::map<std::pair<int, int>, std::string> expected;
    bool controls = false;
    for (const vorlent::WorkbookCell& cell : sheet.cells) {
        const std::string text = vorlent::WorkbookCellText(sheet, cell);
        // The page's cells come from parsed XML, always UTF-8; the reader refuses other bytes.
        controls = controls || HasControl(text) || !vorlent::IsValidUtf8(text);
        if (!text.empty()) expected[{cell.row, cell.column}] = std::string(vorlent::Trimmed(text));
    }
    const std::string tableText = vorlent::WorkbookTableText(sheet);
    vorlent::Table table;
    try {
        table = vorlent::ReadTableText(tableText);
    } catch (const vorlent::TableTextError&) {
        FUZZ_REQUIRE(controls, "table text refused without a control character: %s", tableText.c_str());
        return 0;
    }
    if (controls) return 0;
    // The rows with a text, in order: the n-th of them is the table's n-th row.
    std::map<int, int> rowOrder;
    for (const auto& [place, text] : expected)
        if (!text.empty()) rowOrder.emplace(place.first, 0);
    int order = 0;
    for (auto& [row, index] : rowOrder) index = order++;
    FUZZ_REQUIRE(table.RowCount() == rowOrder.size(), "%zu rows read back, %zu given", table.RowCount(),
                 rowOrder.size());
    std::map<std::pair<int, int>, std::string> shown, found;
    for (const auto& [place, text] : expected)
        if (!text.empty()) shown[{rowOrder[place.first], place.second}] = text;
    std::size_t line = 0;
    for (const auto& [row, index] : rowOrder) {
        const std::size_t at = static_cast<std::size_t>(index);
        FUZZ_REQUIRE(table.LineNumber(at) > line && table.LineNumber(at) >= static_cast<std::size_t>(row) + 1,
                     "row %d on line %zu", row, table.LineNumber(at));
        line = table.LineNumber(at);
        for (std::size_t column = 0; column < table.CellCount(at); ++column)
            if (!table.Cell(at, column).empty())
                found[{index, static_cast<int>(column)}] = std::string(table.Cell(at, column));
    }
    FUZZ_REQUIRE(found == shown, "the table text reads back to other cells: %s", tableText.c_str());
    return 0;
}
