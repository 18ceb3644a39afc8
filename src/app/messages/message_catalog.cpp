/*
 * Builds the Japanese texts shown for faults, notices and counts. The callers pass in results
 * already computed, and these functions only choose and fill in the wording. CommandErrorMessage
 * and ColumnErrorReport both go through ComputationFaultMessage, so a fault is worded alike for a
 * whole command and for a single column. Names and cells taken from a sheet are shortened before
 * they enter a sentence.
 */
#include "app/messages/message_catalog.h"

#include <cstdio>

#include "analysis/shown_text.h"

namespace vorlent {

const char* const kNoScoreColumnMessage = "点数の列がありません。数値の入った列があるか確認して下さい。";

const char* const kSingleValueCheckMessage =
    "使えるのは半角の1～9までと小数点「.」だけです。どこかの行が空白とかいうことがありませんか？"
    "確認して下さい。また、値は２つ以上入力して下さい。";

const char* const kCommaFaultMessage =
    "どこかの列にカンマ「,」が二つ以上あったりしませんか？二変数です。確認して下さい。"
    "または空白箇所はありませんか？";
const char* const kContentFaultMessage =
    "どこかの行に小数・或いは整数ではないものが含まれていませんか？確認して下さい。"
    "またはカンマが抜けていませんか？必ず値は２つ以上入力して下さい。";

// Both faults can be present at once; the comma message then comes first. An empty list means
// neither was found.
std::vector<std::string> PairCheckMessages(const PairCheck& check) {
    std::vector<std::string> messages;
    if (check.commaFault) messages.emplace_back(kCommaFaultMessage);
    if (check.contentFault) messages.emplace_back(kContentFaultMessage);
    return messages;
}

std::string TableTextErrorMessage(const TableTextError& error) {
    const std::string where =
        std::to_string(error.line()) + "行目の" + std::to_string(error.column()) + "列目";
    if (error.fault() == TableTextFault::kUnclosedQuote)
        return where + "で始まる引用符（\"）が閉じていません。引用符の対を確認して下さい。";
    char code[16];
    // At least four hex digits, so character 7 reads U+0007. Even eight digits fit the buffer.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(error.character()));
    return where + "のセルに制御文字（" + code + "）があります。取り除いて下さい。";
}

// `text` matters to three faults: the unreadable number, the unknown column's name, and
// kOwnMessage, where it is the whole message. The others ignore it.
std::string ComputationFaultMessage(ComputationFault fault, std::string_view text) {
    switch (fault) {
        case ComputationFault::kConversion:
            return "'" + ShownText(text) + "' は浮動小数点数ではありません";
        case ComputationFault::kInvalidOperation:
            return "不正な浮動小数点数演算命令";
        case ComputationFault::kZeroDivide:
            return "0 による浮動小数点数除算";
        case ComputationFault::kOverflow:
            return "浮動小数点数のオーバーフロー";
        case ComputationFault::kTooFewNumbers:
            return "数値が２つ以上ありません";
        case ComputationFault::kNoScoreColumn:
            return kNoScoreColumnMessage;
        case ComputationFault::kNoSubjectLeft:
            return "選んだ列を除くと、科目として計算する列が残りません。科目の選び方を見直して下さい。";
        case ComputationFault::kUnknownColumn:
            return "列「" + std::string(text) + "」がありません";
        // Leaves the switch to return the text as given. Without a default label a compiler can
        // warn when a new fault has no case here.
        case ComputationFault::kOwnMessage:
            break;
    }
    return std::string(text);
}

std::string CommandErrorMessage(const CommandError& error) {
    // Such an error carries its finished sentence in what(), so it is taken before any lookup by
    // fault.
    if (error.fault() == ComputationFault::kOwnMessage) return error.what();
    // The base class offers only the fault; the word to quote sits in the derived type, hence the
    // casts. Other errors are worded without one.
    if (const auto* conversion = dynamic_cast<const ConversionError*>(&error))
        return ComputationFaultMessage(error.fault(), conversion->text());
    if (const auto* unknown = dynamic_cast<const UnknownColumnError*>(&error))
        return ComputationFaultMessage(error.fault(), unknown->name());
    return ComputationFaultMessage(error.fault());
}

std::string ColumnErrorReport(const ClassSheet& sheet, const ScoreColumn& column) {
    std::string report =
        ShortenedText(sheet.NameOf(column)) + "：" + ComputationFaultMessage(sheet.ErrorOf(column));
    if (column.HasFigures() && column.Figures().errorRow) {
        // Where to look: the row, and the score as typed (or the row's total).
        const std::size_t row = *column.Figures().errorRow;
        report += "（" + std::to_string(sheet.table.LineNumber(sheet.TableRow(row))) + "行目の";
        // A total has no input cell to quote, so the word 合計 stands in its place.
        report += column.inputColumn == ScoreColumn::kTotal
                      ? std::string("合計")
                      : "「" + ShortenedText(sheet.InputCell(row, column.inputColumn)) + "」";
        report += "）";
    }
    return report + "。";
}

std::string MoreNoticesText(std::size_t more) { return "ほか " + std::to_string(more) + " 件"; }

std::string LeftOutCellReport(const ClassSheet& sheet, const LeftOutCell& cell) {
    return std::to_string(cell.lineNumber) + "行目の" + ShortenedText(sheet.ColumnName(cell.column)) + "「" +
           ShortenedText(sheet.Text(cell)) + "」は数値でないので除きました。";
}

std::string NotScoredReport(const ClassSheet& sheet, const NotScoredColumn& column) {
    const std::string name = ShortenedText(sheet.ColumnName(column.column));
    switch (column.reason) {
        case NotScoredReason::kIdentifierName:
            return name + "は番号の列とみなし、科目として計算しませんでした。";
        case NotScoredReason::kRunningNumber:
            return name + "は 0 または 1 から順に並ぶ番号の列とみなし、科目として計算しませんでした。";
        case NotScoredReason::kGroupCode:
            return name + "は学年・組・性別などの区分の列とみなし、科目として計算しませんでした。";
        case NotScoredReason::kDateOrRate:
            return name + "は日付や率の列とみなし、科目として計算しませんでした。";
        case NotScoredReason::kFewSmallIntegers:
            return name +
                   "は数種類の小さな整数だけの列なので区分の列とみなし、科目として計算しませんでした。";
        case NotScoredReason::kUnnamedExtra:
            return name + "は見出しのない余分な列とみなし、科目として計算しませんでした。";
        case NotScoredReason::kTooFewNumbers:
            return name + "は数値が半分に満たないので科目にしませんでした";
        // These three reasons give an empty text, so a caller has to expect one and show no notice
        // for it.
        case NotScoredReason::kOwnOutput:
        case NotScoredReason::kUserChoice:
        case NotScoredReason::kNotNamed:
            break;
    }
    return {};
}

std::string NotComputedNames(const ClassSheet& sheet) {
    constexpr std::size_t kNamed = 10;  // a status line, not a list
    std::string names;
    std::size_t named = 0;
    for (const NotScoredColumn& column : sheet.notScored) {
        // These two are passed over and not counted either, so the "ほか" number leaves them out.
        // Columns the user excluded are named.
        if (column.reason == NotScoredReason::kTooFewNumbers || column.reason == NotScoredReason::kOwnOutput)
            continue;
        // Counting goes on past the limit to learn how many are left: with 12 columns, ten are
        // named and "・ほか 2 列" follows.
        if (++named <= kNamed)
            names += (named == 1 ? "" : "・") + ShortenedText(sheet.ColumnName(column.column));
    }
    if (named > kNamed) names += "・ほか " + std::to_string(named - kNamed) + " 列";
    // Nothing to name gives an empty text instead of empty brackets, so SheetCountsText can append
    // it as it is.
    return names.empty() ? names : "（" + names + "は計算しない）";
}

std::string SheetCountsText(const ClassSheet& sheet) {
    return std::to_string(sheet.BodyRowCount()) + "人、" + std::to_string(sheet.scoreColumns.size()) +
           "科目" + NotComputedNames(sheet);
}

// Three full-width digits, two blanks, one empty line and a header give "全角数字 3 か所、空白 2
// か所を直しました。空の行 1 行と見出しの行を消しました。"
std::string TidyMessage(const TidyResult& result) {
    const TidyCounts& c = result.counts;
    std::string fixed;
    const auto add = [&](std::string& list, std::size_t n, const char* what, const char* unit) {
        // A zero count adds neither words nor a comma, so the list holds just what was changed.
        if (n == 0) return;
        if (!list.empty()) list += "、";
        list += what;
        list += ' ' + std::to_string(n) + ' ';
        list += unit;
    };
    add(fixed, c.fullWidthDigits, "全角数字", "か所");
    add(fixed, c.fullWidthSigns, "全角の記号", "か所");
    add(fixed, c.tabs, "タブ", "か所");
    add(fixed, c.blanks, "空白", "か所");
    std::string removed;
    if (c.emptyLines > 0) removed = "空の行 " + std::to_string(c.emptyLines) + " 行";
    // The joining と is needed only after the empty lines; alone, the header starts the phrase.
    if (c.headerRemoved) removed += removed.empty() ? "見出しの行" : "と見出しの行";

    std::string message;
    if (!fixed.empty()) message += fixed + "を直しました。";
    if (!removed.empty()) message += removed + "を消しました。";
    // Decided before the untidy lines are added, so with nothing fixed but bad lines left, both
    // sentences appear.
    if (message.empty()) message = "直すところはありませんでした。";
    // The sentence says that the first such line is selected; the selecting itself is not done
    // here, so the caller has to see to it.
    if (result.untidyLines > 0)
        message += "データにできない行が " + std::to_string(result.untidyLines) +
                   " 行あります。最初の行を選んでいます。";
    return message;
}

namespace {

std::string Listed(const std::vector<std::string>& characters) {
    std::string list;
    for (const std::string& character : characters) {
        if (!list.empty()) list += ' ';
        list += character;
    }
    return list;
}

}  // namespace

// Asked while the choice is still open: yes saves as UTF-8, no puts "?" for the listed characters.
// ShiftJisWarning words the same loss as already done.
std::string ShiftJisQuestion(const std::vector<std::string>& characters) {
    return "次の文字は Shift-JIS で保存できません：" + Listed(characters) +
           "\nUTF-8 で保存しますか？（「いいえ」では「?」に置き換えて保存します。）";
}

std::string ShiftJisWarning(const std::vector<std::string>& characters) {
    return "次の文字は Shift-JIS で保存できないので「?」にしました：" + Listed(characters);
}

}  // namespace vorlent
