#pragma once
// The class sheet: a table of students and their scores in, each score
// column's deviation values and ranks back in the table's row order, the
// per-row total with its own, and a summary of every column.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/column_figures.h"
#include "analysis/errors.h"
#include "analysis/score_columns.h"
#include "analysis/table_text.h"

namespace vorlent {

// The name given to the column of per-row totals.
extern const char* const kTotalColumnName;

struct SheetOptions {
    int precisionIndex = 2;  // 0 to 5, as the precision selector
    Divisor divisor = Divisor::kSampleMinusOne;
    std::string separator = ".";         // the decimal separator of numbers read and written
    std::vector<ColumnPick> picks = {};  // the user's choice of subjects, applied in order
    bool onlyPicked = false;             // the picks as subjects name every subject (--scores)
    HeaderChoice header = HeaderChoice::kGuess;
    GroupChoice groups = GroupChoice::kGuess;  // the column of the rows' classes (組)
    ColumnPick groupColumn = {};               // for GroupChoice::kColumn
};

// A row at the bottom of the table that summarises the rows above it
// (平均, 合計, …): left out of the sheet.
struct SummaryRow {
    std::size_t lineNumber;  // as in the input, from 1
    std::string label;
};

// A cell that runs over several lines of the input (a quoted cell with line
// breaks): rare in a class table, where a stray quote may have paired up.
struct MultiLineCell {
    std::size_t firstLine;
    std::size_t lastLine;
};

// How the table was read, beyond its columns: what the user is told.
struct SheetReading {
    bool headerGuessedOverNumbers = false;  // the first row holds numbers over subjects
    bool ownOutput = false;                 // the table is this program's own output
    std::vector<SummaryRow> summaryRows;    // left out, in input order
    std::vector<MultiLineCell> multiLineCells;
    std::size_t fullWidthNumbers = 0;  // score cells read from full-width digits
};

// One distinct value of a score column.
struct SheetScore {
    Extended value;
    Extended deviation;         // rounded; 0 when the column has an error
    std::string deviationText;  // empty when the column has an error
    std::string valueText;      // for the totals: the sum's number text, not rounded
    std::uint32_t rank;         // 1 + how many values of the column are greater
    std::uint32_t count;        // how many rows hold it
    std::uint32_t firstRow;     // the first body row that holds it
};

// Figures of a column as texts, rounded like the deviation values; empty
// where there is no figure.
struct SheetSummary {
    std::size_t count = 0;
    std::string mean;
    std::string standardDeviation;
    std::string highest;  // as typed (with full-width characters made ASCII); for the total unrounded
    std::string lowest;
    std::string median;
    std::string q1;  // the textbook's quartiles (see quartiles.h), rounded
    std::string q3;
    std::string interquartileRange;  // q3 - q1 of the exact quartiles, rounded
};

// Per body row, the index of its value among a column's distinct values, or
// kNone: two bytes a row while a column has fewer than 65535 distinct values
// (scores repeat a lot), four bytes from then on.
class ScoreIndex {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    void Assign(std::size_t rows);
    void Set(std::size_t row, std::uint32_t index);
    std::uint32_t operator[](std::size_t row) const;
    std::size_t size() const { return wide_.empty() ? narrow_.size() : wide_.size(); }

private:
    static constexpr std::uint16_t kNarrowNone = 0xFFFF;
    std::vector<std::uint16_t> narrow_;
    std::vector<std::uint32_t> wide_;
};

// The rows' classes (組) of a table that holds a whole grade.
struct SheetGroups {
    std::size_t column = 0;          // the table's column
    bool guessed = false;            // from its header, not named by the user
    std::vector<std::string> names;  // in order of first appearance
    ScoreIndex groupOf;              // per body row: index into `names`, or kNone for an empty cell
};

// The rank within a class of one of a column's values.
struct GroupRank {
    std::uint32_t score;  // index into ScoreFigures::scores
    std::uint32_t rank;   // 1 + how many values of the class are greater
};

// A column's figures over one class's rows: its summary, computed as the
// column's own, and the ranks of the values the class holds.
struct GroupFigures {
    SheetSummary summary;
    std::vector<GroupRank> ranks;  // ascending by score
};

// What a score column with two numbers or more, or one with none, and the
// column of totals hold.
struct ScoreFigures {
    ScoreIndex scoreOf;                     // per body row: index into `scores`, or ScoreIndex::kNone
    std::vector<SheetScore> scores;         // distinct values in order of first appearance
    std::optional<ComputationFault> error;  // what ended its computation
    // The body row whose value the error arose at, or, for an error after
    // the sum, the row of the value largest in size: what the user checks.
    std::optional<std::uint32_t> errorRow;
    SheetSummary summary;
    std::vector<GroupFigures> groups;  // per class, when the sheet has classes
};

// A score column, or the column of totals. A column with a single number
// keeps no figures: it can have no deviation values, and the sheet tells
// its value, summary and error from the table (ClassSheet::ScoreAt,
// SummaryOf, ErrorOf). A table of one long line opens such a column for
// every number of the line, so this keeps it at about what the same
// numbers cost as rows.
class ScoreColumn {
public:
    static constexpr std::uint32_t kNoScore = ScoreIndex::kNone;
    static constexpr std::size_t kTotal = static_cast<std::size_t>(-1);

    ScoreColumn() = default;
    explicit ScoreColumn(std::size_t column) : inputColumn(column) {}

    std::size_t inputColumn = kTotal;  // its column in the table; kTotal for the totals

    // The body row of the column's single number, or kNoScore.
    std::uint32_t SingleRow() const { return singleRow_; }
    bool HasFigures() const { return figures_ != nullptr; }
    // The figures, of a column that has them (HasFigures).
    const ScoreFigures& Figures() const { return *figures_; }
    ScoreFigures& Figures() { return *figures_; }
    ScoreFigures& MakeFigures();
    void SetSingle(std::uint32_t row) { singleRow_ = row; }

    bool HasDeviationValues() const { return figures_ != nullptr && !figures_->error; }
    // The score of a body row, of a column that has figures.
    const SheetScore* ScoreOf(std::size_t bodyRow) const {
        const std::uint32_t i = figures_->scoreOf[bodyRow];
        return i == kNoScore ? nullptr : &figures_->scores[i];
    }

private:
    std::uint32_t singleRow_ = kNoScore;
    std::unique_ptr<ScoreFigures> figures_;
};

// One score as the views show it: a view of a SheetScore, or what the
// sheet tells of a column's single number.
struct ScoreCell {
    Extended value;
    Extended deviation;              // 0 when the column has no deviation values
    std::string_view deviationText;  // empty when the column has no deviation values
    std::string_view valueText;      // for the totals
    std::uint32_t rank;
    std::uint32_t count;
};

// A non-empty cell of a score column that is not a number: left out of the
// column's figures and reported.
struct LeftOutCell {
    std::size_t lineNumber;  // as in the input, from 1
    std::size_t bodyRow;
    std::size_t column;  // the table's column
};

struct ClassSheet {
    Table table;
    bool hasHeader = false;
    std::vector<ScoreColumn> scoreColumns;   // in column order
    std::optional<ScoreColumn> total;        // the totals, when there are two or more score columns
    std::vector<LeftOutCell> leftOut;        // in row order, then column order
    std::vector<NotScoredColumn> notScored;  // columns of numbers not computed, in column order
    SheetReading reading;
    std::optional<SheetGroups> groups;  // when a column names the rows' classes

    std::size_t BodyRowCount() const { return table.RowCount() - (hasHeader ? 1 : 0); }
    std::size_t TableRow(std::size_t bodyRow) const { return bodyRow + (hasHeader ? 1 : 0); }
    std::string_view InputCell(std::size_t bodyRow, std::size_t column) const {
        return table.Cell(TableRow(bodyRow), column);
    }
    std::string_view Text(const LeftOutCell& cell) const { return InputCell(cell.bodyRow, cell.column); }

    // A table column's name: its header, or 列1, 列2, … (ColumnName).
    std::string ColumnName(std::size_t column) const;
    // A score column's name, 合計 for the totals.
    std::string NameOf(const ScoreColumn& column) const;
    // The score of a body row, or nothing.
    std::optional<ScoreCell> ScoreAt(const ScoreColumn& column, std::size_t bodyRow) const;
    // What ended the column's computation, of a column without deviation values.
    ComputationFault ErrorOf(const ScoreColumn& column) const;
    SheetSummary SummaryOf(const ScoreColumn& column) const;
    // The text of one of SummaryOf's figures (`figure` 0 to 8: 人数, 平均値,
    // 標準偏差, 最高点, 最低点, 中央値, 第1四分位数, 第3四分位数, 四分位範囲),
    // in `buffer` or in the sheet.
    std::string_view SummaryFigure(const ScoreColumn& column, std::size_t figure, std::string& buffer) const;
    // The rank of a body row's score within its class, or nothing (no
    // classes, no class for the row, no score).
    std::optional<std::uint32_t> GroupRankAt(const ScoreColumn& column, std::size_t bodyRow) const;
    // SummaryFigure over the rows of class `group` (an index into groups->names).
    std::string_view GroupSummaryFigure(const ScoreColumn& column, std::size_t group, std::size_t figure,
                                        std::string& buffer) const;

    // How the figures were rounded and written, for a single number's median.
    std::int32_t precisionFactor = 100;
    std::string separator = ".";
};

// Thrown when no column of the table holds scores, or when the user's choice
// of columns (`byChoice`) left none.
class NoScoreColumnError : public CommandError {
public:
    explicit NoScoreColumnError(bool byChoice = false)
        : CommandError(byChoice ? ComputationFault::kNoSubjectLeft : ComputationFault::kNoScoreColumn,
                       "no score column") {}
};

// Reads a table (see ReadTableText and ReadNumberCell) as a class sheet:
//  - score columns are those where at least half of the non-empty body cells
//    are numbers (and at least one is); their other non-empty cells are left out;
//  - the first row is a header when one of its cells in a score column is
//    non-empty and not a number (score columns are first judged without it);
//    without a header, or for an empty header cell, a column is named 列1, 列2, …;
//  - per score column, over its numbers in row order, the deviation command's
//    steps (ColumnSum, ComputeColumnFigures, DeviationValue, RoundToFactor,
//    then the summary figures rounded in its order), so a value's deviation
//    value is the one the deviation command gives it; an error on the way
//    (or fewer than two numbers) is kept as the column's error and the
//    column has no deviation values;
//  - rank 1 + the number of greater values (ties share the best rank);
//  - rows at the bottom whose first cell labels a summary (平均, 合計, …) are
//    left out before anything else;
//  - with two or more score columns, the total of each row that has every
//    score, as a column of its own: the exact sum of the typed decimals,
//    rounded once (ExactDecimalSum), so that equal totals are equal; Extended
//    additions from left to right where a score is no plain decimal;
//  - median: the middle value, or for an even count the two middle values
//    added and divided by 2, rounded like the other figures.
//   45, 60, 72, 38, 85 -> deviation values 42.2, 50, 56.24, 38.56, 63.01; ranks 4, 3, 2, 5, 1
// Columns are chosen by FindScoreColumns with the options' picks, before
// anything is computed.
// The table's source text must outlive the sheet. Throws NoScoreColumnError
// when no column holds scores, std::out_of_range for a precision index
// outside 0 to 5, UnknownColumnError for a pick that names no column.
ClassSheet ComputeClassSheet(Table table, const SheetOptions& options);

// At most this many left-out cells, and as many column errors, are listed
// one by one; the rest are counted ("ほか 12 件").
inline constexpr std::size_t kListedNoticeLimit = 100;

// `text` cut after `maxCharacters` characters (UTF-8 code points), with "…"
// where it was cut, and its hidden characters written out (VisibleText): a
// cell or a header of any length fits in a message and reads as it is.
std::string ShortenedText(std::string_view text, std::size_t maxCharacters = 40);

}  // namespace vorlent
