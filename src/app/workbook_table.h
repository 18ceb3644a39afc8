#pragma once
// A workbook's sheet read elsewhere (the browser page unpacks the archive and
// parses its XML) handed over cell by cell as the file stores them, made into
// the table text the input box shows: each cell as the spreadsheet shows it
// (analysis/cell_texts.h), the rows laid out as the import program's sheets
// are (SheetTableText).

#include <string>
#include <vector>

// The sheet read when none is asked for (ChooseDefaultSheet), for the page.
#include "analysis/default_sheet.h"

namespace vorlent {

enum class WorkbookKind { kXlsx, kOds };

// One cell as the file stores it, its attributes' texts as they stand.
struct WorkbookCell {
    int row = 0;     // from 0
    int column = 0;  // from 0
    // .xlsx: the cell's t ("" or "n" a number, "s" / "str" / "inlineStr" a
    // text, "b" a boolean, "e" an error, "d" an ISO 8601 date).
    // .ods: office:value-type ("float", "currency", "percentage", "date",
    // "time", "boolean", "string", or "" for none).
    std::string type;
    // .ods: calcext:value-type ("error", "boolean", …), or "".
    std::string mark;
    // .xlsx: the text of <v>, the shared string or the inline string.
    // .ods: office:value, office:boolean-value or office:time-value, as the type has it.
    std::string value;
    // .ods: the text the cell shows, its paragraphs joined by LF.
    std::string shown;
    // .ods: table:formula.
    std::string formula;
    // .xlsx: the cell's format (s), an index into cellFormats.
    int style = 0;
};

// A number format of a .xlsx's styles (numFmt).
struct WorkbookNumberFormat {
    int id = 0;
    std::string code;
};

struct WorkbookSheetCells {
    WorkbookKind kind = WorkbookKind::kXlsx;
    std::vector<WorkbookCell> cells;
    // .xlsx: the number formats of its own, and each cell format's (xf's)
    // number format id, in the order of cellXfs.
    std::vector<WorkbookNumberFormat> numberFormats;
    std::vector<int> cellFormats;
    bool date1904 = false;  // .xlsx: the 1904 date system (workbookPr date1904)
};

// The text a cell shows, as the import program reads it; empty for a cell
// that shows nothing (an unreadable number or date among them).
//   xlsx {"n", "0.925", style with "0.0%"} -> "92.5%"     xlsx {"b", "1"} -> "TRUE"
//   xlsx {"", "46371", built-in format 14} -> "2026/12/15"  xlsx {"n", "100000"} -> "100000"
//   ods {"percentage", value "0.1", shown ""} -> "10%"    ods {"time", "PT09H45M10.5S"} -> "09:45:10"
std::string WorkbookCellText(const WorkbookSheetCells& sheet, const WorkbookCell& cell);

// The sheet as table text: rows on the lines of their numbers (from 1), rows
// without a non-blank cell left out, cells trimmed of blanks, tabs between
// them (commas in a table of one column), quoted where they need it; of two
// cells at one place the later one stays.
//   {(0,0) "名前", (0,1) "国語", (2,0) "佐藤", (2,1) 72.5} -> "名前\t国語\n\n佐藤\t72.5\n"
std::string WorkbookTableText(const WorkbookSheetCells& sheet);

}  // namespace vorlent
