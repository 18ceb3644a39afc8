#include "app/workbook_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlent {
namespace {

WorkbookCell Cell(int row, int column, std::string type, std::string value, int style = 0) {
    WorkbookCell cell;
    cell.row = row;
    cell.column = column;
    cell.type = std::move(type);
    cell.value = std::move(value);
    cell.style = style;
    return cell;
}

WorkbookCell OdsCell(std::string type, std::string value, std::string shown, std::string mark = "",
                     std::string formula = "") {
    WorkbookCell cell;
    cell.type = std::move(type);
    cell.mark = std::move(mark);
    cell.value = std::move(value);
    cell.shown = std::move(shown);
    cell.formula = std::move(formula);
    return cell;
}

// Each cell alone, as the import program shows it.
TEST(WorkbookCellText, XlsxCellsAsTheSpreadsheetShowsThem) {
    WorkbookSheetCells sheet;
    // Cell formats: 0 plain whatever it says, 1 a percentage of its own, 2 built-in date, 3 built-in 0.00%.
    sheet.numberFormats = {{164, "0.0%"}, {165, "0\"%\""}};
    sheet.cellFormats = {9, 164, 14, 10, 165, 21};
    const struct {
        WorkbookCell cell;
        const char* text;
    } cases[] = {
        {Cell(0, 0, "n", "0.5", 0), "0.5"},
        {Cell(0, 0, "n", "0.925", 1), "92.5%"},
        {Cell(0, 0, "", "46371", 2), "2026/12/15"},
        {Cell(0, 0, "n", "1", 3), "100.00%"},
        {Cell(0, 0, "n", "0.5", 4), "0.5"},  // a "%" in quoted text makes no percentage
        {Cell(0, 0, "n", "0.40625", 5), "09:45:00"},
        {Cell(0, 0, "n", "-5", 2), "-5"},  // no date before the first day
        {Cell(0, 0, "n", "100000"), "100000"},
        {Cell(0, 0, "n", "0.000001"), "1e-06"},
        {Cell(0, 0, "n", "1e400"), "1e400"},
        {Cell(0, 0, "n", "x"), ""},
        {Cell(0, 0, "b", "1"), "TRUE"},
        {Cell(0, 0, "b", "0"), "FALSE"},
        {Cell(0, 0, "e", "#DIV/0!"), "#DIV/0!"},
        {Cell(0, 0, "d", "2026-12-16T08:30:00"), "2026/12/16 08:30:00"},
        {Cell(0, 0, "d", "2026-02-30"), ""},
        {Cell(0, 0, "s", "  佐藤 "), "  佐藤 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkbookCellText(sheet, c.cell), c.text) << c.cell.type << " " << c.cell.value;
    sheet.date1904 = true;
    EXPECT_EQ(WorkbookCellText(sheet, Cell(0, 0, "n", "44909", 2)), "2026/12/15");
}

TEST(WorkbookCellText, OdsCellsAsTheSpreadsheetShowsThem) {
    WorkbookSheetCells sheet;
    sheet.kind = WorkbookKind::kOds;
    const struct {
        WorkbookCell cell;
        const char* text;
    } cases[] = {
        {OdsCell("float", "72.5", "72.50"), "72.5"},
        {OdsCell("currency", "1500", "¥1,500"), "1500"},
        {OdsCell("percentage", "0.1", "10.0%"), "10.0%"},
        {OdsCell("percentage", "0.125", ""), "12%"},
        {OdsCell("time", "PT09H45M10.5S", ""), "09:45:10"},
        {OdsCell("time", "PT09H45M10.5S", "09:45"), "09:45"},
        {OdsCell("boolean", "true", "真"), "TRUE"},
        {OdsCell("float", "1", "1", "", "of:=TRUE()"), "TRUE"},
        {OdsCell("float", "0", "FALSE"), "FALSE"},
        {OdsCell("float", "1", "1", "boolean"), "TRUE"},
        {OdsCell("float", "1", "1"), "1"},
        {OdsCell("float", "0", "#DIV/0!", "error"), "#DIV/0!"},
        {OdsCell("string", "", "=1+1"), "=1+1"},
        {OdsCell("date", "2026-12-15", "2026/12/15"), "2026/12/15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkbookCellText(sheet, c.cell), c.text) << c.cell.type << " " << c.cell.value;
}

// Rows on the lines of their numbers, gaps filled, blank rows left out, the
// later of two cells at one place kept, cells quoted where they need it.
TEST(WorkbookTableText, LaysTheRowsOutAsTheImportedSheets) {
    WorkbookSheetCells sheet;
    sheet.cells = {
        Cell(0, 0, "s", "名前"), Cell(0, 1, "s", "国語"), Cell(2, 0, "s", "佐藤\n花子"),
        Cell(2, 2, "n", "72.5"), Cell(3, 0, "s", "　 "),  // blank only: no row
        Cell(4, 1, "n", "60"),   Cell(4, 1, "n", "61"),
    };
    // The quoted name takes lines 3 and 4, so row 5 follows it directly.
    EXPECT_EQ(WorkbookTableText(sheet), "名前\t国語\n\n\"佐藤\n花子\"\t\t72.5\n\t61\n");
    // A table of one column has no tab to tell the reader that tabs separate.
    sheet.cells = {Cell(0, 0, "s", "点"), Cell(1, 0, "n", "50")};
    EXPECT_EQ(WorkbookTableText(sheet), "点\n50\n");
    EXPECT_EQ(WorkbookTableText({}), "");
}

}  // namespace
}  // namespace vorlent
