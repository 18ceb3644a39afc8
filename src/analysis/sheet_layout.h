#pragma once
// The class sheet laid out as a table of texts: what a table view shows and
// what the TSV and CSV texts hold, cell by cell, without computing anything again.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/class_sheet.h"
#include "analysis/table_text_writer.h"

namespace vorlent {

// Labels of the summary rows, in their order.
// 人数, 平均値, 標準偏差, 最高点, 最低点, 中央値, 第1四分位数, 第3四分位数, 四分位範囲
extern const char* const kSummaryLabels[9];

enum class SheetColumnKind {
    kLabel,      // the summary labels, before the input's first column when that holds scores
    kInput,      // a column of the table as it was read
    kTotal,      // the per-row totals
    kDeviation,  // deviation values of a score column or of the totals
    kRank,       // ranks of a score column or of the totals
    kGroupRank,  // ranks within the row's class, with a column of classes
};

// One column of the laid-out sheet; made when asked for (SheetOutputColumns).
struct SheetOutputColumn {
    SheetColumnKind kind;
    std::size_t inputColumn = 0;         // for kInput
    const ScoreColumn* score = nullptr;  // the score column or the totals, for all but kLabel and
                                         // kInput of a column without scores
    const ClassSheet* sheet = nullptr;   // the sheet it belongs to
};

// The columns in order: each input column in place, each score column C
// followed by C偏差値 and C順位 (and C組内順位 when the sheet has classes),
// then 合計, 合計偏差値 and 合計順位 (and 合計組内順位) when there are totals. The summary labels stand in
// the first column; when that column holds scores, a column with an empty header comes first to hold them. A
// view of `sheet`, which must outlive it: nothing is held per column, as a table of one long line has
// millions of them. Going through the columns in order takes constant time a column; one column by its place,
// a binary search of the score columns.
class SheetOutputColumns {
public:
    SheetOutputColumns() = default;  // no columns
    explicit SheetOutputColumns(const ClassSheet& sheet);

    std::size_t size() const { return size_; }
    SheetOutputColumn operator[](std::size_t c) const;
    // The place of the column that shows the table's column `inputColumn`,
    // or of 合計 for ScoreColumn::kTotal.
    std::size_t OutputOf(std::size_t inputColumn) const;

    class Iterator {
    public:
        const SheetOutputColumn& operator*() const { return current_; }
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

    private:
        friend class SheetOutputColumns;
        Iterator(const SheetOutputColumns& columns, std::size_t index);
        void ShowInput(std::size_t inputColumn);

        const SheetOutputColumns* columns_;
        std::size_t index_;
        std::size_t score_ = 0;  // the first score column not shown in full
        SheetOutputColumn current_{};
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size_); }

    // Every column, one by one (for a small table).
    operator std::vector<SheetOutputColumn>() const;

private:
    const ClassSheet* sheet_ = nullptr;
    std::size_t labels_ = 0;       // 1 with a column of its own for the summary labels, else 0
    std::size_t added_ = 2;        // columns after each score column: 偏差値, 順位 (, 組内順位)
    std::size_t totalsStart_ = 0;  // the place of 合計
    std::size_t size_ = 0;
};

// A column's header: the column name (列1, 列2, … without a header row),
// C偏差値, C順位, C組内順位, 合計…; empty for the labels' column.
std::string SheetColumnHeader(const ClassSheet& sheet, const SheetOutputColumn& column);
// The same in `buffer`, for a writer that goes through millions of columns.
std::string_view SheetColumnHeader(const ClassSheet& sheet, const SheetOutputColumn& column,
                                   std::string& buffer);

// The text of a body cell: the input cell as read (trimmed), the total, the
// deviation value, the rank (in the grade or in the row's class), or an
// empty text where there is none. Returns a
// view into `sheet` or into `buffer`.
std::string_view SheetCellText(const ClassSheet& sheet, const SheetOutputColumn& column, std::size_t bodyRow,
                               std::string& buffer);

// The number a body cell shows, for sorting: the score, total, rounded
// deviation value or rank; for other input cells the number it reads as.
std::optional<Extended> SheetCellNumber(const ClassSheet& sheet, const SheetOutputColumn& column,
                                        std::size_t bodyRow, std::string_view separator = ".");

// How many summary rows the sheet has: the nine of kSummaryLabels, and with
// classes an empty row and then the nine for each class in turn, labelled
// with the class's name, a blank and the label ("1組 人数").
std::size_t SheetSummaryRowCount(const ClassSheet& sheet);
// Which of the nine figures a summary row shows (an index into
// kSummaryLabels), or nothing for the empty row before the classes.
std::optional<std::size_t> SummaryFigureOfRow(std::size_t row);

// The summary rows, one text per output column: the label in the first
// column, each figure under its score column (or under 合計); empty elsewhere.
std::vector<std::vector<std::string>> SheetSummaryRows(const std::vector<SheetOutputColumn>& columns);

// One cell of SheetSummaryRows (`row` below SheetSummaryRowCount, `c` an
// index into `columns`), made when it is written. Returns a view into the
// sheet or into `buffer`.
std::string_view SheetSummaryCell(const std::vector<SheetOutputColumn>& columns, std::size_t row,
                                  std::size_t c, std::string& buffer);
std::string_view SheetSummaryCell(const SheetOutputColumns& columns, std::size_t row, std::size_t c,
                                  std::string& buffer);

enum class SheetFormat { kTsv, kCsv };

// Writes the sheet as table text (TableTextWriter with `style`): the header
// row, the body rows in input order, an empty line, the summary rows (with
// classes, an empty line before the classes' rows).
// `write` receives the text in pieces of about 64 KiB.
//   名前\t国語\t国語偏差値\t国語順位\n佐藤\t45\t42.2\t4\n…\n\n人数\t5\t\t\n平均値\t60\t\t\n…
void WriteSheetText(const ClassSheet& sheet, const TableTextStyle& style,
                    const std::function<void(std::string_view)>& write);

// CSV for a spreadsheet: commas, CR LF, formulas guarded, numbers told with
// `decimalSeparator`.
TableTextStyle SheetCsvStyle(std::string_view decimalSeparator);

// The same, as plain TSV or CSV (no formula guard) with `lineEnd` after each row.
void WriteSheetText(const ClassSheet& sheet, SheetFormat format,
                    const std::function<void(std::string_view)>& write, std::string_view lineEnd = "\n");

// The sheet laid out for a report: deviation values, and the summary's mean,
// standard deviation and median, with exactly `decimals` decimals (63.30,
// 50.00, so that decimal points line up); scores as the numbers they read
// as (a full-width ４６ as 46; a cell that is no number as it is).
struct ReportForm {
    int decimals = 2;
    std::string separator = ".";
};

// A number text with exactly `decimals` decimals, zeros added: "59.6" -> "59.60",
// "67" -> "67.00"; a text in exponent form, or one with more decimals, as it is.
std::string FixedDecimalsText(std::string_view numberText, int decimals, std::string_view separator = ".");

// SheetCellText in the report's form.
std::string_view ReportCellText(const ClassSheet& sheet, const SheetOutputColumn& column, std::size_t bodyRow,
                                std::string& buffer, const ReportForm& form);

// SheetSummaryRows in the report's form.
std::vector<std::vector<std::string>> ReportSummaryRows(const std::vector<SheetOutputColumn>& columns,
                                                        const ReportForm& form);

// SheetSummaryCell in the report's form.
std::string_view ReportSummaryCell(const std::vector<SheetOutputColumn>& columns, std::size_t row,
                                   std::size_t c, std::string& buffer, const ReportForm& form);
std::string_view ReportSummaryCell(const SheetOutputColumns& columns, std::size_t row, std::size_t c,
                                   std::string& buffer, const ReportForm& form);

// WriteSheetText in the report's form.
void WriteReportSheetText(const ClassSheet& sheet, const TableTextStyle& style, const ReportForm& form,
                          const std::function<void(std::string_view)>& write);

}  // namespace vorlent
