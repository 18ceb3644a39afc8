#pragma once
// Which columns of a table hold scores, and whether its first row is a header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/errors.h"
#include "analysis/table_text.h"

namespace vorlent {

// Why a column that holds numbers is not computed as a subject.
enum class NotScoredReason : std::uint8_t {
    kIdentifierName,  // its header names an identifier: 出席番号, 番号, No., ID, …
    kRunningNumber,   // its values are 1, 2, …, n in row order
    kUserChoice,      // the user said so
};

struct NotScoredColumn {
    std::size_t column;  // the table's column
    NotScoredReason reason;
};

// The user's choice for one column: computed as a subject (`score`) or not.
// The column is named by `name` (its header, or 列N without one) or, when
// no column has that name and it is a whole number from 1, by its place;
// `index` (from 0), when set, names it by place directly.
struct ColumnPick {
    static constexpr std::size_t kByName = static_cast<std::size_t>(-1);
    std::string name = {};
    std::size_t index = kByName;
    bool score = true;
};

// A pick that names no column of the table.
class UnknownColumnError : public CommandError {
public:
    explicit UnknownColumnError(std::string_view name);
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

struct ScoreColumnLayout {
    bool hasHeader = false;
    std::vector<std::size_t> scoreColumns;   // the table's columns, ascending
    std::vector<NotScoredColumn> notScored;  // columns of numbers not computed, ascending
};

// Score columns are those where at least half of the non-empty body cells are
// numbers (ReadNumberCell) and at least one is. The first row is a header
// when one of its cells in such a column is non-empty and not a number
// (columns are first judged without it). Without a header, or for an empty
// header cell, a column is named 列1, 列2, …
// Of these columns, one whose header names an identifier (IsIdentifierName)
// or whose body cells are the whole numbers 1…n in order (n ≥ 3) is left
// out, as long as another score column remains. Then the picks decide, in
// their order; a column picked as a score column is one even without numbers.
//   "名前,国語\n佐藤,72\n鈴木,欠\n田中,80" -> header; score column 1 (国語)
//   "72,x\n80,y" -> no header; score column 0 (列1)
//   "番号,国語\n1,72\n2,80\n3,65" -> score column 1; column 0 not scored (identifier)
// Throws UnknownColumnError for a pick that names no column.
ScoreColumnLayout FindScoreColumns(const Table& table, std::string_view separator,
                                   const std::vector<ColumnPick>& picks = {});

// A column's name: its cell in the header row, or 列N (N from 1) without a
// header or for an empty header cell. Made when asked for: a table of one
// long line has as many columns as cells.
std::string ColumnName(const Table& table, bool hasHeader, std::size_t column);
// The same in `name`, reusing its room.
void AssignColumnName(const Table& table, bool hasHeader, std::size_t column, std::string& name);

// Whether a header names a student's number rather than a subject, in full
// or half width, upper or lower case: No, No., №, #, ID, 番, 番号, 連番,
// 通番, any name ending in 番号 (出席番号, 学籍番号, …), and 出席・学籍・学生・
// 生徒・受験 followed by No, No., ID or 番.
bool IsIdentifierName(std::string_view header);

}  // namespace vorlent
