#pragma once
// Which columns of a table hold scores, and whether its first row is a header.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/errors.h"
#include "analysis/header_words.h"
#include "analysis/table_text.h"

namespace vorlent {

// Why a column that holds numbers is not computed as a subject.
enum class NotScoredReason : std::uint8_t {
    kIdentifierName,  // its header names an identifier: 出席番号, 番号, No., ID, …
    kRunningNumber,  // its values are 1, 2, …, n in row order (or 0, 1, …; gaps allowed in an unnamed first
                     // column)
    kUserChoice,        // the user said so
    kGroupCode,         // its header names a code: 学年, 組, クラス, 性別, …
    kDateOrRate,        // its header names a date or a rate: 生年月日, 日付, …日, …率
    kFewSmallIntegers,  // a few distinct small whole numbers, beside real scores
    kUnnamedExtra,      // a column past the end of the header row, without a name
    kOwnOutput,         // a column this program wrote: C偏差値, C順位, 合計…
    kTooFewNumbers,     // fewer than half of its cells are numbers
    kNotNamed,          // the user named the subjects, and not this one
};

struct NotScoredColumn {
    std::size_t column;  // the table's column
    NotScoredReason reason;
};

// The user's choice for one column: computed as a subject (`score`) or not.
// The column is named by `name` (its header, or 列N without one) or, when
// no column has that name and it is a whole number N from 1 or 列N, by its place;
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

// Whether the first row is the header: the user's word, or guessed.
enum class HeaderChoice : std::uint8_t { kGuess, kYes, kNo };

// Which column, if any, names each row's class (組) in a table of a whole
// grade: guessed from the header (IsClassGroupName), the one the user
// named, or none.
enum class GroupChoice : std::uint8_t { kGuess, kColumn, kNone };

// The user's choice of columns and header, applied after the rules.
struct ColumnChoices {
    std::vector<ColumnPick> picks = {};  // in order
    bool onlyPicked = false;             // the picks as subjects name every subject
    HeaderChoice header = HeaderChoice::kGuess;
    GroupChoice groups = GroupChoice::kGuess;
    ColumnPick groupColumn = {};  // for GroupChoice::kColumn; its score flag is not read
};

struct ScoreColumnLayout {
    bool hasHeader = false;
    // The first row holds numbers over subjects, and whether it is the header
    // was guessed: worth telling the user.
    bool headerGuessedOverNumbers = false;
    // The header shows this program's own output (C, C偏差値, C順位): its
    // added columns are left out.
    bool ownOutput = false;
    std::vector<std::size_t> scoreColumns;   // the table's columns, ascending
    std::vector<NotScoredColumn> notScored;  // columns of numbers not computed, ascending
    // The column of the rows' classes, never a score column; guessed unless
    // the user named it.
    std::optional<std::size_t> groupColumn;
    bool groupGuessed = false;
};

// Score columns are those where at least half of the non-empty body cells are
// numbers (ReadNumberCell) and at least one is; they are first judged without
// the first row. The first row is the header when the user says so, or else:
//  - when its cells over those columns hold text and no number (a mark of
//    absence such as 欠, or a text the column holds below, is no header text);
//  - when they hold numbers, only if the row's first cells name a header
//    word (名前, 氏名, 番号, …), if text outweighs the numbers, or if every one
//    of those numbers lies far outside its column (years, quiz numbers over
//    scores); the guess is then marked (headerGuessedOverNumbers).
// Without a header, or for an empty header cell, a column is named 列1, 列2, …
// Of these columns, one whose header names an identifier, a code, a date or a
// rate, whose body cells run 1…n or 0…n−1 in order (n ≥ 3; an unnamed first
// column may skip numbers), that holds a few distinct small whole numbers
// beside real scores, that stands past the end of the header row, or that
// this program added to its own output, is left out, as long as another
// score column remains. Then the picks decide, in their order; a column
// picked as a score column is one even without numbers, and with
// `onlyPicked` the columns picked as scores are the only subjects. A name
// that several columns share picks all of them.
// The class column is the first header cell naming classes (組, クラス, …)
// over a column with at least one non-empty body cell, or the one the user
// named (the first, when several share the name). It is never a subject: a
// guessed one that the user picks as a subject is no class column, a named
// one stays out of the subjects whatever the picks say.
//   "名前,国語\n佐藤,72\n鈴木,欠\n田中,80" -> header; score column 1 (国語)
//   "72,x\n80,y" -> no header; score column 0 (列1)
//   "番号,国語\n1,72\n2,80\n3,65" -> score column 1; column 0 not scored (identifier)
//   "名前,1,2,3\nA,5,7,9\n…" -> header (名前)    "佐藤,80,欠\n鈴木,70,60" -> no header
// Throws UnknownColumnError for a pick that names no column.
ScoreColumnLayout FindScoreColumns(const Table& table, std::string_view separator,
                                   const ColumnChoices& choices = {});

// Whether a pick names more than one column (a header name several columns share).
bool PickNamesSeveralColumns(const Table& table, bool hasHeader, const ColumnPick& pick);

// A column's name: its cell in the header row, or 列N (N from 1) without a
// header or for an empty header cell. Made when asked for: a table of one
// long line has as many columns as cells.
std::string ColumnName(const Table& table, bool hasHeader, std::size_t column);
// The same in `name`, reusing its room.
void AssignColumnName(const Table& table, bool hasHeader, std::size_t column, std::string& name);

}  // namespace vorlent
