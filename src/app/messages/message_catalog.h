#pragma once
// Messages that the windows and the command line both show, made from what
// the readers and writers report.

#include <string>
#include <vector>

#include "analysis/class_sheet.h"
#include "analysis/errors.h"
#include "analysis/pair_check.h"
#include "analysis/tidy_data.h"

namespace vorlent {

// A table without a column of scores.
extern const char* const kNoScoreColumnMessage;

// The deviation command's failed input check, the same for every cause.
extern const char* const kSingleValueCheckMessage;

// The pairs command's failed check: a comma fault, a content fault.
extern const char* const kCommaFaultMessage;
extern const char* const kContentFaultMessage;

// The fault messages in the order they are shown: the comma fault first.
std::vector<std::string> PairCheckMessages(const PairCheck& check);

//   unclosed quote, line 3, column 1 ->
//   "3行目の1列目で始まる引用符（"）が閉じていません。引用符の対を確認して下さい。" NUL, line 2, column 3 ->
//   "2行目の3列目のセルに制御文字（U+0000）があります。取り除いて下さい。"
std::string TableTextErrorMessage(const TableTextError& error);

// The message of an error that ended a command, without the error report's
// full stop (ErrorReportText adds it). A rejected number is quoted, in part
// when it is long:
//   ConversionError("1.2.3") -> "'1.2.3' は浮動小数点数ではありません"
//   InvalidOperationError    -> "不正な浮動小数点数演算命令"
std::string CommandErrorMessage(const CommandError& error);

// The message of a fault that ended a computation; `text` is the rejected
// number of a conversion, the name of an unknown column.
std::string ComputationFaultMessage(ComputationFault fault, std::string_view text = {});

// A score column whose computation ended with an error, with the row and
// the value to look at when the arithmetic failed:
//   "国語：数値が２つ以上ありません。"
//   "数学：浮動小数点数のオーバーフロー（3行目の「1.1E4932」）。"
std::string ColumnErrorReport(const ClassSheet& sheet, const ScoreColumn& column);

// "ほか 12 件": what is left after kListedNoticeLimit notices.
std::string MoreNoticesText(std::size_t more);

// "3行目の国語「欠」は数値でないので除きました。" (cell and name shortened)
std::string LeftOutCellReport(const ClassSheet& sheet, const LeftOutCell& cell);

// "出席番号は番号の列とみなし、科目として計算しませんでした。" (by the rules
// only: empty for the user's choice and this program's own columns; the
// front end adds how to compute the column after all)
std::string NotScoredReport(const ClassSheet& sheet, const NotScoredColumn& column);

// "（出席番号・学年は計算しない）": the number columns the rules or the user
// left out (not those with too few numbers, nor this program's own columns),
// or an empty text.
std::string NotComputedNames(const ClassSheet& sheet);

// "40人、5科目（出席番号は計算しない）"
std::string SheetCountsText(const ClassSheet& sheet);

// Before a Shift-JIS file is written with characters it cannot hold.
//   {"😀", "ü"} -> "次の文字は Shift-JIS で保存できません：😀 ü\nUTF-8
//   で保存しますか？（「いいえ」では「?」に置き換えて保存します。）"
std::string ShiftJisQuestion(const std::vector<std::string>& characters);

// After such a file was written with "?" in their place.
//   {"😀", "ü"} -> "次の文字は Shift-JIS で保存できないので「?」にしました：😀 ü"
std::string ShiftJisWarning(const std::vector<std::string>& characters);

// What TidyData did, for the message shown after it:
//   "全角数字 12 か所、タブ 40 か所を直しました。"
//   "空の行 2 行と見出しの行を消しました。"
//   "直すところはありませんでした。"
// and, for lines left as they were, "データにできない行が 3 行あります。最初の行を選んでいます。"
std::string TidyMessage(const TidyResult& result);

}  // namespace vorlent
