#pragma once
// The computed class sheet as rows of cell texts, as a table view shows it:
// for a front end that draws the table itself (the browser page).

#include <cstddef>
#include <string>
#include <vector>

#include "app/sheet_results.h"

namespace vorlent {

// A column of the table as it was read, for the choice of subjects.
struct SheetInputColumn {
    std::string name;  // its header, or 列1, 列2, …
    bool subject = false;
};

struct SheetRows {
    std::vector<std::string> header;                // SheetColumnHeader of every output column
    std::vector<std::vector<std::string>> body;     // ReportCellText, rows in input order
    std::vector<std::vector<double>> bodyNumbers;   // SheetCellNumber, for sorting; NaN for none
    std::vector<std::vector<std::string>> summary;  // ReportSummaryRows
    std::vector<SheetInputColumn> inputColumns;     // in the table's order
    bool hasHeader = false;                         // the first row was taken as the header
    std::size_t students = 0;                       // body rows
    std::size_t subjects = 0;                       // score columns, 合計 not counted
};

// The sheet in the report's form (the chosen decimals, 63.30, 50.00).
//   名前,国語 / 佐藤,80 / 鈴木,70 -> header {名前, 国語, 国語偏差値, 国語順位},
//   body {{佐藤, 80, 55.00, 1}, …}, summary {{人数, 2, "", ""}, {平均値, 75.00, …}, …}
SheetRows SheetReportRows(const SheetResults& results);

}  // namespace vorlent
