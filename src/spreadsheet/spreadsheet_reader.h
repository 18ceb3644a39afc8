#pragma once
// Reading a spreadsheet file (.xlsx or .ods) into the class sheet's table.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/errors.h"
#include "analysis/table_text.h"
#include "spreadsheet/sheet_cells.h"

namespace vorlent {

// A file that cannot be read as a spreadsheet. The message names the file
// and the reason, for example
//   "ファイル 成績.xlsx を読み込めません：パスワードで保護されています"
class SpreadsheetError : public CommandError {
public:
    SpreadsheetError(std::string_view fileName, std::string_view reason);
    // The part after "を読み込めません：".
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

struct SpreadsheetSheet {
    std::string name;
    SheetCells cells;     // non-empty cells in row order, then column order
    bool hidden = false;  // hidden in the spreadsheet (Excel's hidden and very hidden alike)

    friend bool operator==(const SpreadsheetSheet&, const SpreadsheetSheet&) = default;
};

struct SpreadsheetBook {
    std::vector<SpreadsheetSheet> sheets;  // in the file's order; at least one
    // The sheet the spreadsheet shows on opening the file (its index).
    std::size_t activeSheet = 0;

    std::vector<std::string> SheetNames() const;

    friend bool operator==(const SpreadsheetBook&, const SpreadsheetBook&) = default;
};

// Whether `bytes` start like a spreadsheet file (a zip archive, or an OLE
// compound file, in which Office keeps password-protected workbooks and the
// old .xls format): such bytes go to ReadSpreadsheetBook, not to the table
// text reader.
bool LooksLikeSpreadsheet(std::string_view bytes);

// Reads every sheet of a .xlsx or .ods file given as its bytes; the kind is
// told by the content, whatever the file's name. `fileName` is only for the
// messages. liborcus runs in the import program (ImportInProgram), so that
// even an abort inside it ends only that process and shows as a broken
// file. Throws SpreadsheetError for a broken (a part that fails its CRC or
// size included), password-protected or unsupported file, or one without
// sheets, and when the import program is missing, cannot start or takes too
// long; std::bad_alloc when memory runs out. A .xlsx's inline-string cells
// are read too (FillInlineStrings, in the import program).
SpreadsheetBook ReadSpreadsheetBook(std::string_view bytes, std::string_view fileName);

// ReadSpreadsheetBook's steps around the import, for a caller that runs the
// import program its own way (the windows): the refusals before it, then
// the one after it (a book without sheets).
void RefuseBeforeImport(std::string_view bytes, std::string_view fileName);
void RefuseImportedBook(const SpreadsheetBook& book, std::string_view fileName);

// Which sheet of a workbook the class sheet reads (sheet_choice.cpp): the one
// the spreadsheet shows on opening, or the one the teacher names.
struct SheetChoice {
    std::size_t index = 0;
    // Hidden sheets the default passed over: those before the one read, and
    // the active sheet when it is hidden. Empty for a sheet asked for.
    std::vector<std::size_t> skippedHidden;
};

// The sheet a workbook opens on, unless it is hidden: then the first sheet
// that is not (the first sheet, when every one is hidden).
SheetChoice DefaultSheet(const SpreadsheetBook& book);

// The sheet `choice` asks for:
//   "3"          the third sheet, hidden or not
//   "name:1組"   the sheet named 1組 ("name:3" the sheet named 3)
//   "1組"        the same, for a choice that is not all digits
// Throws SpreadsheetError naming `fileName` when there is no such sheet.
SheetChoice AskedSheet(const SpreadsheetBook& book, std::string_view choice, std::string_view fileName);

// "シート「1組」を読みました（3枚のうち2枚目）"
std::string SheetReadNotice(const SpreadsheetBook& book, std::size_t index);

// "非表示のシート「設定」は読みませんでした", the sheets named one after
// another ("「設定」「名簿」"); empty when none was skipped.
std::string SkippedHiddenNotice(const SpreadsheetBook& book, const SheetChoice& chosen);

// The sheet's cells as a table, row numbers as in the spreadsheet (from 1),
// rows without a non-blank cell skipped, cells trimmed of blanks like table
// text; numbers use `separator` as their decimal separator.
Table SheetTable(const SpreadsheetSheet& sheet, std::string_view separator = ".");

// TableAsText(SheetTable(sheet, separator)), written straight from the
// sheet's cells: a large sheet is not held a third time as a table.
std::string SheetTableText(const SpreadsheetSheet& sheet, std::string_view separator = ".");

}  // namespace vorlent
