/*
 * Turns the computed sheet into the messages shown with it, in two lists: how the table was read,
 * and the columns whose deviation values could not be computed. CollectSheetNotices sets the
 * order, from the subjects down to single cells, and AddListed caps the kinds that can be
 * numerous. Where a notice concerns a place in the table it carries a body row and an output
 * column; a row of -1 with a column stands for the column as a whole.
 */
#include "app/sheet_notices.h"

#include "app/messages/message_catalog.h"

namespace vorlent {
namespace {

constexpr std::size_t kNamedColumns = 10;  // in one line

// Up to kListedNoticeLimit notices made by `make(i)` for i < count, then the
// count of the rest followed by `rest`.
template <typename Make>
void AddListed(std::vector<SheetNotice>& notices, std::size_t count, const char* rest, Make make) {
    // The texts of entries past the limit are not built. With two entries too many, the list gets
    // as many notices as the limit allows and one more that counts 2; at exactly the limit no such
    // line is added.
    for (std::size_t i = 0; i < count && i < kListedNoticeLimit; ++i) notices.push_back(make(i));
    if (count > kListedNoticeLimit) notices.push_back({MoreNoticesText(count - kListedNoticeLimit) + rest});
}

// The name appears only in the command line's hints; the other wording points to the 「科目として計算する」
// choice instead.
std::string ComputeHint(SheetHints hints, const std::string& name, NotScoredReason reason) {
    if (reason == NotScoredReason::kTooFewNumbers)
        return hints == SheetHints::kCommandLine ? "（--scores " + name + " で計算）"
                                                 : "（「科目として計算する」で計算）";
    return hints == SheetHints::kCommandLine ? "（計算するには --scores " + name + "）"
                                             : "（計算するには「科目として計算する」で選ぶ）";
}

void AddHeaderAndRows(const ClassSheet& sheet, std::vector<SheetNotice>& notices) {
    const SheetReading& reading = sheet.reading;
    // The flag decides whether anything is said, hasHeader which of the two outcomes is named.
    if (reading.headerGuessedOverNumbers)
        notices.push_back({sheet.hasHeader ? "1行目を見出しとしました" : "1行目をデータとしました"});
    if (reading.ownOutput)
        notices.push_back(
            {"Vorlent が書き出した成績表とみなし、元の点数の列だけを読みました"
             "（偏差値・順位・合計の列と集計の行は除きました）"});
    AddListed(notices, reading.summaryRows.size(), "の集計の行を除きました。", [&](std::size_t i) {
        const SummaryRow& row = reading.summaryRows[i];
        return SheetNotice{std::to_string(row.lineNumber) + "行目「" + ShortenedText(row.label) +
                           "」は集計の行とみなし、除きました。"};
    });
    AddListed(notices, reading.multiLineCells.size(), "の複数行のセルがあります。", [&](std::size_t i) {
        const MultiLineCell& cell = reading.multiLineCells[i];
        return SheetNotice{std::to_string(cell.firstLine) + "行目から" + std::to_string(cell.lastLine) +
                           "行目までを一つのセルとして読みました"};
    });
}

void AddDuplicatePicks(const SheetResults& results, std::vector<SheetNotice>& notices) {
    const ClassSheet& sheet = results.sheet;
    for (const ColumnPick& pick : results.options.picks)
        if (PickNamesSeveralColumns(sheet.table, sheet.hasHeader, pick))
            notices.push_back({"「" + ShortenedText(pick.name) +
                               "」という名前の列が複数あるので、そのすべてに指定を当てはめました"});
}

}  // namespace

std::string SubjectsText(const ClassSheet& sheet) {
    return SubjectNamesText(sheet) + NotComputedNames(sheet);
}

std::string SubjectNamesText(const ClassSheet& sheet) {
    std::string text = "科目：";
    // Twelve subjects give the first ten names and "、ほか 2 科目"; no subjects give the heading alone.
    for (std::size_t i = 0; i < sheet.scoreColumns.size() && i < kNamedColumns; ++i)
        text += (i == 0 ? "" : "、") + ShortenedText(sheet.NameOf(sheet.scoreColumns[i]));
    if (sheet.scoreColumns.size() > kNamedColumns)
        text += "、ほか " + std::to_string(sheet.scoreColumns.size() - kNamedColumns) + " 科目";
    return text;
}

SheetNotices CollectSheetNotices(const SheetResults& results, SheetHints hints) {
    const ClassSheet& sheet = results.sheet;
    SheetNotices notices;
    std::vector<SheetNotice>& reading = notices.reading;
    // Added without a condition, so the reading list is never empty and starts with the subjects.
    reading.push_back({SubjectsText(sheet)});
    AddHeaderAndRows(sheet, reading);
    AddDuplicatePicks(results, reading);
    if (sheet.groups)
        reading.push_back({"組の列「" + ShortenedText(sheet.ColumnName(sheet.groups->column)) +
                               "」で組ごとの順位と集計を加えました",
                           -1, results.OutputColumnOf(sheet.groups->column)});

    // Filtered first, because an empty report means that nothing is to be said. The limit and the
    // count of the rest then cover the reported columns only: of 15 columns with 3 empty reports,
    // 12 are counted. The pointers stay good because the sheet is not changed here.
    std::vector<const NotScoredColumn*> reported;
    for (const NotScoredColumn& column : sheet.notScored)
        if (!NotScoredReport(sheet, column).empty()) reported.push_back(&column);
    AddListed(reading, reported.size(), "の列を科目として計算しませんでした。", [&](std::size_t i) {
        const NotScoredColumn& column = *reported[i];
        return SheetNotice{
            NotScoredReport(sheet, column) +
                ComputeHint(hints, ShortenedText(sheet.ColumnName(column.column)), column.reason),
            -1, results.OutputColumnOf(column.column)};
    });
    if (sheet.reading.fullWidthNumbers > 0)
        reading.push_back(
            {"全角の数字を数値として読みました（" + std::to_string(sheet.reading.fullWidthNumbers) + "件）"});
    AddListed(reading, sheet.leftOut.size(), "の数値でないセルを除きました。", [&](std::size_t i) {
        // Row and column are both given, so that the notice can lead to the cell itself.
        const LeftOutCell& cell = sheet.leftOut[i];
        return SheetNotice{LeftOutCellReport(sheet, cell), static_cast<int>(cell.bodyRow),
                           results.OutputColumnOf(cell.column)};
    });

    // The total is held apart from scoreColumns, so it is tested on its own, if there is one, and
    // comes last in the list.
    std::vector<const ScoreColumn*> failed;
    for (const ScoreColumn& column : sheet.scoreColumns)
        if (!column.HasDeviationValues()) failed.push_back(&column);
    if (sheet.total && !sheet.total->HasDeviationValues()) failed.push_back(&*sheet.total);
    AddListed(notices.columnErrors, failed.size(), "の列で偏差値を計算できませんでした。",
              [&](std::size_t i) {
                  const ScoreColumn& column = *failed[i];
                  return SheetNotice{ColumnErrorReport(sheet, column), -1,
                                     static_cast<int>(results.columns.OutputOf(column.inputColumn))};
              });
    return notices;
}

}  // namespace vorlent
