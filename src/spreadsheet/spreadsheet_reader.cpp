/*
 * Checks a spreadsheet's leading bytes, hands them to a separate import program, and turns a sheet
 * of the resulting book into a Table or into table text. ReadSpreadsheetBook fixes the order:
 * refusal by signature, the import, then refusal of a book without sheets. Both outputs go through
 * LayOutSheet, which settles rows, gap cells and trimming in one place and reports them to
 * callbacks, so the two agree cell for cell.
 */
#include "spreadsheet/spreadsheet_reader.h"

#include <algorithm>
#include <optional>

#include "analysis/blanks.h"
#include "analysis/byte_order_mark.h"
#include "analysis/table_text_writer.h"
#include "spreadsheet/contained_import.h"
#include "spreadsheet/import_program_path.h"
#include "spreadsheet/unreadable_reasons.h"

namespace vorlent {
namespace {

constexpr std::string_view kZipMagic("PK\x03\x04", 4);
constexpr std::string_view kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Office keeps a password-protected workbook in a compound file whose
// streams are named, in UTF-16, EncryptionInfo and EncryptedPackage.
bool IsEncryptedOfficeFile(std::string_view bytes) {
    // Built once, on the first call. A zero byte after each ASCII letter gives little-endian
    // UTF-16, so "En" becomes 45 00 6E 00.
    static const std::string kStreamName = [] {
        std::string name;
        for (char c : std::string_view("EncryptedPackage")) {
            name += c;
            name += '\0';
        }
        return name;
    }();
    return bytes.find(kStreamName) != std::string_view::npos;
}

}  // namespace

SpreadsheetError::SpreadsheetError(std::string_view fileName, std::string_view reason)
    : CommandError("ファイル " + std::string(fileName) + " を読み込めません：" + std::string(reason)),
      reason_(reason) {}

std::vector<std::string> SpreadsheetBook::SheetNames() const {
    std::vector<std::string> names;
    for (const SpreadsheetSheet& sheet : sheets) names.push_back(sheet.name);
    return names;
}

bool LooksLikeSpreadsheet(std::string_view bytes) {
    return bytes.starts_with(kZipMagic) || bytes.starts_with(kCompoundFileMagic);
}

void RefuseBeforeImport(std::string_view bytes, std::string_view fileName) {
    // A compound file is refused either way; the search for the stream name only picks the reason.
    if (bytes.starts_with(kCompoundFileMagic))
        throw SpreadsheetError(fileName, IsEncryptedOfficeFile(bytes) ? unreadable::kPasswordProtected
                                                                      : unreadable::kNotSpreadsheet);
    if (!bytes.starts_with(kZipMagic)) throw SpreadsheetError(fileName, unreadable::kNotSpreadsheet);
}

void RefuseImportedBook(const SpreadsheetBook& book, std::string_view fileName) {
    if (book.sheets.empty()) throw SpreadsheetError(fileName, unreadable::kNoSheet);
}

SpreadsheetBook ReadSpreadsheetBook(std::string_view bytes, std::string_view fileName) {
    RefuseBeforeImport(bytes, fileName);
    // Looked up after the signature check, so a file of another kind is refused as such even when
    // the import program is missing.
    const std::optional<std::string> program = ImportProgramPath();
    if (!program) throw ImportProgramMissing(fileName);
    SpreadsheetBook book = ImportInProgram(fileName, *program, bytes);
    RefuseImportedBook(book, fileName);
    return book;
}

namespace {

// Lays the sheet out as SheetTable describes: `row(lineNumber)` for each row
// with a non-blank cell, then `cell(text)` for each of its cells, empty ones
// put in for the gaps.
template <typename Row, typename Cell>
void LayOutSheet(const SpreadsheetSheet& sheet, std::string_view separator, Row row, Cell cell) {
    const SheetCells& cells = sheet.cells;
    std::string number;
    // Each pass takes one row's run of cells, from i up to end. This relies on the cells being
    // sorted by row, then column.
    for (std::size_t i = 0; i < cells.size();) {
        const std::size_t sheetRow = cells.View(i).row;
        std::size_t end = i;
        bool blank = true;
        for (; end < cells.size() && cells.View(end).row == sheetRow; ++end)
            blank = blank && Trimmed(cells.View(end).text).empty();
        if (!blank) {
            row(sheetRow + 1);
            std::size_t column = 0;
            for (; i < end; ++i) {
                const SpreadsheetCellView view = cells.View(i);
                // Cells in columns 0 and 3 give a text, two empty cells and a text. Nothing is
                // added after a row's last cell.
                for (; column < view.column; ++column) cell(std::string_view());
                std::string_view text = Trimmed(view.text);
                // Only number cells change: with "," as separator 81.5 becomes 81,5, while a text
                // cell keeps its dot. The view then points into `number`, which the next such cell
                // overwrites, so the callback must use it before returning.
                if (view.isNumber && separator != "." && text.find('.') != std::string_view::npos) {
                    number.assign(text);
                    number.replace(number.find('.'), 1, separator);
                    text = number;
                }
                cell(text);
                ++column;
            }
        }
        // For a blank row this is what moves past its cells.
        i = end;
    }
}

}  // namespace

Table SheetTable(const SpreadsheetSheet& sheet, std::string_view separator) {
    Table table;
    // The last cell has the greatest row index, so this is an upper bound on the rows added.
    table.Reserve(sheet.cells.empty() ? 0 : sheet.cells.View(sheet.cells.size() - 1).row + 1,
                  sheet.cells.size());
    LayOutSheet(
        sheet, separator, [&](std::size_t line) { table.AddRow(line); },
        [&](std::string_view text) { table.AddCell(text); });
    return table;
}

std::string SheetTableText(const SpreadsheetSheet& sheet, std::string_view separator) {
    std::size_t columns = 0, cellsInRow = 0;
    // This first pass only finds the widest row, gap cells included, because the separator must be
    // known before any text is written.
    LayOutSheet(
        sheet, separator, [&](std::size_t) { cellsInRow = 0; },
        [&](std::string_view) { columns = std::max(columns, ++cellsInRow); });
    // As TableAsText writes a table: a table of one column has no tab to
    // tell the reader that tabs separate.
    const TableTextStyle style{.separator = columns > 1 ? '\t' : ','};
    std::string text;
    std::size_t line = 1;
    bool inRow = false, firstCell = true;
    const auto endRow = [&] {
        if (!inRow) return;
        text += '\n';
        ++line;
    };
    LayOutSheet(
        sheet, separator,
        [&](std::size_t lineNumber) {
            endRow();
            // Blank lines stand in for skipped rows, so line numbers match the spreadsheet's. For
            // rows 2 and 5, one newline precedes row 2; ending it makes `line` 3, and two more
            // reach 5.
            for (; line < lineNumber; ++line) text += '\n';
            inRow = true;
            firstCell = true;
        },
        [&](std::string_view cell) {
            if (!firstCell) text += style.separator;
            firstCell = false;
            line += AppendTableCell(cell, style, text);
        });
    // Ends the last row, which no later row does; without rows it adds nothing.
    endRow();
    KeepLeadingByteOrderMark(text);
    return text;
}

}  // namespace vorlent
