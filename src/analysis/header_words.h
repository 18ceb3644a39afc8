#pragma once
// What the words of a table's header and label cells say about a column or
// a row: an identifier, a code, a date or rate, a summary row's label.

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlent {

// Full-width ASCII made half width, letters made small, blanks dropped:
// "ＮＯ．" -> "no.", "Student ID" -> "studentid".
std::string FoldedName(std::string_view text);

// Whether a header names a student's number rather than a subject, in full
// or half width, upper or lower case: No, No., №, #, ID, 番, 番号, 連番,
// 通番, any name ending in 番号 (出席番号, 学籍番号, …), 出席・学籍・学生・
// 生徒・受験 followed by No, No., ID or 番, and a name of words whose last
// word is ID or No (Student ID, student_no).
bool IsIdentifierName(std::string_view header);

// What kind of code a header names, when it names one.
enum class CodeNameKind : std::uint8_t {
    kNone,
    kGroup,       // 学年, 組, クラス, 学級, 性別, 男女, class, grade, sex, gender, 年齢
    kDateOrRate,  // 生年月日, 誕生日, 日付, 年度, any name ending in 日 or 率
};
CodeNameKind CodeNameOf(std::string_view header);

// Whether a header names a grade's classes, by which the sheet ranks and
// sums up each class on its own: 組, クラス, 学級, Class.
bool IsClassGroupName(std::string_view header);

// Whether the first cell of a row names it as a summary of the rows above:
// 平均, 合計, 最高点, 標準偏差, 人数, … (and names ending in 平均 such as
// クラス平均), or their English words; also such a label after a class's
// name and a blank ("1組 平均値"), as the sheet writes a class's summary.
bool IsSummaryLabel(std::string_view label);

// Whether a header cell is a word that heads a table's name or number
// column: 名前, 氏名, 生徒名, Name, … or an identifier (IsIdentifierName).
bool IsHeaderWord(std::string_view header);

// Whether a cell marks an absent score: 欠, 欠席, 公欠, 未受験, -, ー, ×, …
bool IsAbsenceMark(std::string_view cell);

}  // namespace vorlent
