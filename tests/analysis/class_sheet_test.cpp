/*
 * Runs pasted table text through ReadTableText and ComputeClassSheet and checks which columns
 * become subjects, what deviation text and rank each score gets, and how the messages read. The
 * expected figures come from tables worked out by hand and from the deviation command, whose
 * output has to agree with the sheet's on fixed and generated columns. The helpers turn a column
 * into a list with one entry for each body row, so a comparison also catches a score in the wrong
 * row. Messages count lines from 1 with the header included, while row indexes start at 0 below
 * it.
 */
#include "analysis/class_sheet.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/deviation.h"
#include "analysis/number_cell.h"
#include "analysis/number_text.h"
#include "analysis/parse_number.h"
#include "app/messages/message_catalog.h"
#include "homeroom_table.h"

namespace vorlent {
namespace {

// Copied from a spreadsheet: a name column, three subjects, an absent
// student (empty cell), 欠, full-width digits and ties.
const std::string kClass =
    "名前\t国語\t数学\t英語\r\n"
    "佐藤\t80\t72\t60\r\n"
    "鈴木\t70\t欠\t75\r\n"
    "高橋\t９０\t80\t90\r\n"
    "田中\t\t65\t60\r\n"
    "伊藤\t70\t88\t85\r\n";

// The cells are views into `text`: literals and strings that outlive the sheet only.
ClassSheet Sheet(std::string_view text, SheetOptions options = {}) {
    return ComputeClassSheet(ReadTableText(text), options);
}

std::vector<std::string> DeviationTexts(const ClassSheet& sheet, const ScoreColumn& column) {
    std::vector<std::string> texts;
    for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r) {
        const std::optional<ScoreCell> score = sheet.ScoreAt(column, r);
        // A row without a score becomes "-", which keeps it apart from the empty text of a score
        // whose column has no deviation values.
        texts.push_back(score ? std::string(score->deviationText) : "-");
    }
    return texts;
}

std::vector<int> Ranks(const ClassSheet& sheet, const ScoreColumn& column) {
    std::vector<int> ranks;
    for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r) {
        const std::optional<ScoreCell> score = sheet.ScoreAt(column, r);
        // Ranks count from 1, so 0 is free to stand for a row without a score.
        ranks.push_back(score ? static_cast<int>(score->rank) : 0);
    }
    return ranks;
}

std::vector<std::string> ColumnNames(const ClassSheet& sheet) {
    std::vector<std::string> names;
    // Goes through the whole table, so columns that are not subjects are named too, unlike in
    // SubjectNames.
    for (std::size_t c = 0; c < sheet.table.ColumnCount(); ++c) names.push_back(sheet.ColumnName(c));
    return names;
}

// Checked by hand: mean, sum of squared deviations / (n - 1), its root,
// (x - mean) * 10 / sd + 50, rounded half up at two decimals.
TEST(ComputeClassSheet, ClassTableByHand) {
    const ClassSheet sheet = Sheet(kClass);
    EXPECT_TRUE(sheet.hasHeader);
    EXPECT_EQ(ColumnNames(sheet), (std::vector<std::string>{"名前", "国語", "数学", "英語"}));
    ASSERT_EQ(sheet.scoreColumns.size(), 3u);
    const ScoreColumn& japanese = sheet.scoreColumns[0];
    const ScoreColumn& maths = sheet.scoreColumns[1];
    const ScoreColumn& english = sheet.scoreColumns[2];
    EXPECT_EQ(japanese.inputColumn, 1u);

    // Scores 80, 70, 90, 70 have mean 77.5 and squared deviations 6.25 + 56.25 + 156.25 + 56.25 =
    // 275. The root of 275 / 3 is 9.574, so 80 gives 2.5 * 10 / 9.574 + 50 = 52.61.
    EXPECT_EQ(DeviationTexts(sheet, japanese),
              (std::vector<std::string>{"52.61", "42.17", "63.06", "-", "42.17"}));
    // A rank is one more than the number of higher scores: both 70s are third, and the two 60s of
    // 英語 are both fourth.
    EXPECT_EQ(Ranks(sheet, japanese), (std::vector<int>{2, 3, 1, 0, 3}));
    EXPECT_EQ(DeviationTexts(sheet, maths),
              (std::vector<std::string>{"45.73", "-", "53.77", "38.69", "61.81"}));
    EXPECT_EQ(Ranks(sheet, maths), (std::vector<int>{3, 0, 2, 4, 1}));
    EXPECT_EQ(DeviationTexts(sheet, english),
              (std::vector<std::string>{"39.91", "50.72", "61.53", "39.91", "57.93"}));
    EXPECT_EQ(Ranks(sheet, english), (std::vector<int>{4, 3, 1, 4, 2}));

    ASSERT_TRUE(sheet.total.has_value());
    // A total needs a score in each subject, so the rows with 欠 and with the empty cell have none.
    // The others add up to 212, 260 and 243. Trailing zeros are dropped, hence 58.9.
    EXPECT_EQ(DeviationTexts(sheet, *sheet.total),
              (std::vector<std::string>{"39.18", "-", "58.9", "-", "51.92"}));
    EXPECT_EQ(Ranks(sheet, *sheet.total), (std::vector<int>{3, 0, 1, 0, 2}));

    const SheetSummary s = sheet.SummaryOf(japanese);
    EXPECT_EQ(s.count, 4u);
    EXPECT_EQ(s.mean, "77.5");
    EXPECT_EQ(s.standardDeviation, "9.57");
    EXPECT_EQ(s.highest, "90");  // typed ９０
    EXPECT_EQ(s.lowest, "70");
    EXPECT_EQ(s.median, "75");  // (70 + 80) / 2
    EXPECT_EQ(sheet.SummaryOf(english).median, "75");
    EXPECT_EQ(sheet.SummaryOf(*sheet.total).mean, "238.33");
    EXPECT_EQ(sheet.SummaryOf(*sheet.total).highest, "260");

    ASSERT_EQ(sheet.leftOut.size(), 1u);
    EXPECT_EQ(LeftOutCellReport(sheet, sheet.leftOut[0]), "3行目の数学「欠」は数値でないので除きました。");
}

// Parses and rewrites a cell, so that different spellings of one number lead to the same key in
// the command's figures.
std::string NumberTextOfCell(const std::string& text) { return NumberText(ParseNumber(text)); }

// Each value's deviation value as the deviation command writes it inside （）.
std::map<std::string, std::string> DeviationCommandFigures(const std::vector<std::string>& texts,
                                                           int precision, Divisor divisor) {
    ResultList result;
    ComputeDeviationResult(texts, precision, result, ".", divisor);
    std::map<std::string, std::string> figures;
    for (const std::string& line : result) {
        const auto open = line.find("（");
        // The per-value lines come first in the result, so the first line without a bracket ends
        // them.
        if (open == std::string::npos) break;
        const std::string value =
            line.substr(line.find_first_not_of(' '), open - line.find_first_not_of(' '));
        // Each full-width bracket takes 3 bytes in UTF-8. In "80（52.61）" the bracket opens at byte
        // 2 and the line has 13 bytes, so the figure starts at 5 and is 13 - 2 - 6 = 5 bytes long.
        // Repeated values overwrite their entry with the same figure.
        figures[value] = line.substr(open + 3, line.size() - open - 6);
    }
    return figures;
}

// Precision and divisor must be those the sheet was computed with; they go to the command only and
// are not compared with the sheet's options.
void ExpectSameAsDeviationCommand(const ClassSheet& sheet, int precision, Divisor divisor) {
    for (const ScoreColumn& column : sheet.scoreColumns) {
        std::vector<std::string> texts;
        std::vector<std::size_t> rows;
        for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r)
            if (const auto number = ReadNumberCell(sheet.InputCell(r, column.inputColumn))) {
                // The two lists grow together, so texts[i] is the score in body row rows[i] even
                // where cells are empty or hold words.
                texts.push_back(number->text);
                rows.push_back(r);
            }
        const auto figures = DeviationCommandFigures(texts, precision, divisor);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The command writes each value as its number text, e.g. 72.50 as 72.5.
            const auto figure = figures.find(NumberTextOfCell(texts[i]));
            // On failure this leaves the whole helper, which keeps the lookup below from
            // dereferencing end(); the remaining columns are then not compared.
            ASSERT_NE(figure, figures.end()) << sheet.NameOf(column) << " " << texts[i];
            // The row is in the list because its cell holds a number, so a score is expected there
            // and the optional is read without a check.
            EXPECT_EQ(sheet.ScoreAt(column, rows[i])->deviationText, figure->second)
                << sheet.NameOf(column) << " row " << rows[i] << " value " << texts[i];
        }
    }
}

TEST(ComputeClassSheet, EachColumnAsTheDeviationCommand) {
    ExpectSameAsDeviationCommand(Sheet(kClass), 2, Divisor::kSampleMinusOne);
    ExpectSameAsDeviationCommand(Sheet(kClass, {.precisionIndex = 5, .divisor = Divisor::kPopulation}), 5,
                                 Divisor::kPopulation);

    // Generated columns with repeats, decimals and gaps, at every precision.
    std::mt19937 random(14);
    // The standard fixes the output of mt19937 for a given seed, so a failure comes back with the
    // same columns. The first column draws from 0 to 10 only and therefore has many ties among its
    // 200 rows.
    for (int precision = 0; precision <= 5; ++precision) {
        std::string text = "a,b,c\n";
        for (int r = 0; r < 200; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (c > 0) text += ',';
                const unsigned pick = random() % 20;
                // The comma is already written, so skipping the number leaves an empty cell and
                // the later columns keep their places.
                if (pick == 0) continue;  // absent
                text += std::to_string(random() % (c == 0 ? 11 : 1000)) + (pick % 3 == 0 ? ".25" : "");
            }
            text += '\n';
        }
        // Even precisions use n - 1 and odd ones n, so both divisors run without doubling the
        // loop.
        const Divisor divisor = precision % 2 == 0 ? Divisor::kSampleMinusOne : Divisor::kPopulation;
        ExpectSameAsDeviationCommand(Sheet(text, {.precisionIndex = precision, .divisor = divisor}),
                                     precision, divisor);
    }
}

TEST(ComputeClassSheet, PopulationDivisorWorkedExample) {
    const ClassSheet sheet = Sheet("45\n60\n72\n38\n85\n", {.divisor = Divisor::kPopulation});
    // The mean is 60 and the squared deviations add up to 1478. Divided by 5, the root is 17.19
    // and 85 gives 25 * 10 / 17.193 + 50 = 64.54.
    EXPECT_EQ(DeviationTexts(sheet, sheet.scoreColumns[0]),
              (std::vector<std::string>{"41.28", "50", "56.98", "37.2", "64.54"}));
    EXPECT_EQ(sheet.SummaryOf(sheet.scoreColumns[0]).standardDeviation, "17.19");
    const ClassSheet sampleMinusOne = Sheet("45\n60\n72\n38\n85\n");
    // Divided by 4 the root is 19.22, which draws the same 85 closer to 50.
    EXPECT_EQ(DeviationTexts(sampleMinusOne, sampleMinusOne.scoreColumns[0]).back(), "63.01");
}

TEST(ComputeClassSheet, HeaderDetection) {
    struct Case {
        const char* name;
        const char* text;
        bool hasHeader;
        std::vector<std::string> names;
        std::size_t bodyRows;
    };
    // The first row is a header only if it has text above a column of scores. Otherwise it stays
    // in the body, which is why the title row without such a text still counts as one of 3 rows.
    // Columns without a name are called 列 and their place, counted from 1.
    const Case cases[] = {
        {"names over scores", "名前,国語\nA,50\nB,60", true, {"名前", "国語"}, 2},
        {"no header: numbers in the first row", "A,50\nB,60\nC,70", false, {"列1", "列2"}, 3},
        {"a title only over a column without scores", "名前,\nA,50\nB,60", false, {"列1", "列2"}, 3},
        {"an empty header cell is named by its place",
         ",国語,\nA,50,x\nB,60,y",
         true,
         {"列1", "国語", "列3"},
         2},
        {"full-width digits in the first row are scores", "A,８０\nB,60", false, {"列1", "列2"}, 2},
        {"a single row", "50,60", false, {"列1", "列2"}, 1},
    };
    for (const Case& c : cases) {
        const ClassSheet sheet = Sheet(c.text);
        EXPECT_EQ(sheet.hasHeader, c.hasHeader) << c.name;
        EXPECT_EQ(ColumnNames(sheet), c.names) << c.name;
        EXPECT_EQ(sheet.BodyRowCount(), c.bodyRows) << c.name;
    }
}

TEST(ComputeClassSheet, ScoreColumnsNeedHalfTheirCellsAsNumbers) {
    // 番号 1 number of 3; 評価 2 of 4 cells; 欠席 none; 点 3 of 4.
    const ClassSheet sheet = Sheet(
        "名前,番号,評価,欠席,点\n"
        "A,1,A,欠,50\n"
        "B,x,3,欠,欠\n"
        "C,y,B,,70\n"
        "D,,5,,80\n");
    std::vector<std::size_t> columns;
    for (const ScoreColumn& c : sheet.scoreColumns) columns.push_back(c.inputColumn);
    // Exactly half is enough: 評価 has numbers in 2 of its 4 cells and is kept.
    EXPECT_EQ(columns, (std::vector<std::size_t>{2, 4}));
    // The words in 番号 and 欠席 are not listed, since cells are reported for score columns only.
    ASSERT_EQ(sheet.leftOut.size(), 3u);  // A and B of 評価, 欠 of 点, in row order
    EXPECT_EQ(LeftOutCellReport(sheet, sheet.leftOut[0]), "2行目の評価「A」は数値でないので除きました。");
    EXPECT_EQ(LeftOutCellReport(sheet, sheet.leftOut[1]), "3行目の点「欠」は数値でないので除きました。");
    EXPECT_EQ(sheet.leftOut[2].lineNumber, 4u);
}

// The report reads the cell from the table, also when the cell is a text of
// the table's own (a quoted cell with "") and the sheet has moved since.
TEST(ComputeClassSheet, LeftOutCellsOfTheTablesOwnTextAfterAMove) {
    // The unescaped text x"y is no contiguous piece of the input, so a view into the input cannot
    // represent it. The sheet has to find it in its own storage, which moves along with it.
    ClassSheet sheet = Sheet("名前,点\nA,50\nB,\"x\"\"y\"\nC,60\n");
    const ClassSheet moved = std::move(sheet);
    ASSERT_EQ(moved.leftOut.size(), 1u);
    EXPECT_EQ(LeftOutCellReport(moved, moved.leftOut[0]), "3行目の点「x\"y」は数値でないので除きました。");
}

TEST(ComputeClassSheet, ColumnErrorsLeaveTheOtherColumns) {
    const ClassSheet sheet = Sheet(
        "名前,国語,数学,理科\n"
        "A,50,1.1E4932,7\n"
        "B,欠,1.1E4932,7\n"
        "C,,5,7\n");
    // 国語 is kept with one number because the empty cell does not count: 1 of 2 filled cells is
    // half. It then fails for having fewer than two values, which is a column error and not an
    // exception.
    ASSERT_EQ(sheet.scoreColumns.size(), 3u);
    const ScoreColumn& japanese = sheet.scoreColumns[0];
    EXPECT_EQ(ColumnErrorReport(sheet, japanese), "国語：数値が２つ以上ありません。");
    EXPECT_FALSE(japanese.HasDeviationValues());
    EXPECT_EQ(sheet.ScoreAt(japanese, 0)->deviationText, "");
    EXPECT_EQ(sheet.ScoreAt(japanese, 0)->rank, 1u);  // ranks need no arithmetic
    EXPECT_EQ(sheet.SummaryOf(japanese).mean, "");
    EXPECT_EQ(sheet.SummaryOf(japanese).highest, "50");

    EXPECT_EQ(ColumnErrorReport(sheet, sheet.scoreColumns[1]),
              "数学：浮動小数点数のオーバーフロー（3行目の「1.1E4932」）。");
    // Equal values have standard deviation 0; they get 50 by rule, since the formula would divide
    // 0 by 0.
    EXPECT_EQ(sheet.ScoreAt(sheet.scoreColumns[2], 0)->deviationText, "50");  // equal values
    ASSERT_TRUE(sheet.total.has_value());
    // Only row A has a number in each subject, so there is a single total and too few values for
    // deviation values.
    EXPECT_FALSE(sheet.total->HasDeviationValues());
}

TEST(ComputeClassSheet, TableWithoutScoresIsRefused) {
    // None of these has a column with enough numbers: an empty text, names alone, and words under
    // 評価.
    for (const char* text : {"", "名前\nA\nB", "名前,評価\nA,欠\nB,x"})
        EXPECT_THROW(Sheet(text), NoScoreColumnError) << text;
    // Precision indexes run from 0 to 5, so 6 is the first one refused.
    EXPECT_THROW(Sheet("1\n2", {.precisionIndex = 6}), std::out_of_range);
}

std::vector<std::string> SubjectNames(const ClassSheet& sheet) {
    std::vector<std::string> names;
    for (const ScoreColumn& c : sheet.scoreColumns) names.push_back(sheet.NameOf(c));
    return names;
}

// 出席番号 is left out by its name, the dates and percentages are not numbers,
// and the totals add the five subjects only (full-width scores included).
TEST(ComputeClassSheet, HomeroomTableHasFiveSubjects) {
    const ClassSheet sheet = Sheet(testing::kHomeroomTsv);
    EXPECT_EQ(SubjectNames(sheet), (std::vector<std::string>{"国語", "数学", "英語", "理科", "社会"}));
    // Both columns are listed but for different reasons, and the counts text below names only the
    // one taken for an identifier.
    ASSERT_EQ(sheet.notScored.size(), 2u);
    EXPECT_EQ(NotScoredReport(sheet, sheet.notScored[0]),
              "出席番号は番号の列とみなし、科目として計算しませんでした。");
    EXPECT_EQ(NotScoredReport(sheet, sheet.notScored[1]),
              "出席率は数値が半分に満たないので科目にしませんでした");
    EXPECT_EQ(SheetCountsText(sheet), "8人、5科目（出席番号は計算しない）");
    ASSERT_TRUE(sheet.total.has_value());
    for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r) {
        const SheetScore* total = sheet.total->ScoreOf(r);
        // A null score means the student has no total, which the expected list writes as an empty
        // text.
        EXPECT_EQ(total ? total->valueText : "", testing::kHomeroomTotals[r]) << r;
    }
    EXPECT_EQ(sheet.total->ScoreOf(3)->rank, 1u);
}

TEST(FindScoreColumns, IdentifierAndRunningNumberColumnsAreNotSubjects) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> subjects;
        std::vector<NotScoredReason> notScored;
    };
    // The name is tested before the values, so 2301 and 2307 are left out although they do not run
    // from 1. A running number has to be 1 to n in order over at least three rows. Neither rule
    // applies when it would leave no subject, as in the last case.
    const Case cases[] = {
        {"No. in full width", "ＮＯ．,国語\n1,50\n2,60\n3,70", {"国語"}, {NotScoredReason::kIdentifierName}},
        {"学籍番号 of any values",
         "学籍番号,国語\n2301,50\n2307,60",
         {"国語"},
         {NotScoredReason::kIdentifierName}},
        {"a running number without a name", "1,50\n2,60\n3,70", {"列2"}, {NotScoredReason::kRunningNumber}},
        {"a running number under a header",
         "順,国語\n1,50\n2,60\n3,70",
         {"国語"},
         {NotScoredReason::kRunningNumber}},
        {"1…n out of order is a subject", "x,国語\n1,50\n3,60\n2,70", {"x", "国語"}, {}},
        {"two rows are too few for a running number", "1,50\n2,60", {"列1", "列2"}, {}},
        {"a name that only ends in no",
         "piano,国語\n1,50\n2,60\n3,70",
         {"国語"},
         {NotScoredReason::kRunningNumber}},
        {"alone, an identifier is still computed", "番号\n1\n2\n3", {"番号"}, {}},
    };
    for (const Case& c : cases) {
        const ClassSheet sheet = Sheet(c.text);
        EXPECT_EQ(SubjectNames(sheet), c.subjects) << c.name;
        std::vector<NotScoredReason> reasons;
        for (const NotScoredColumn& n : sheet.notScored) reasons.push_back(n.reason);
        EXPECT_EQ(reasons, c.notScored) << c.name;
    }
    // Width and letter case are ignored, and 番号, No. or ID may also follow other Japanese text.
    for (const char* name :
         {"No", "no.", "ID", "ｉｄ", "№", "番号", "出席番号", "出席No.", "生徒ID", "受験番号"})
        EXPECT_TRUE(IsIdentifierName(name)) << name;
    // The word at the beginning is not enough: "Nov" and "idea" merely start with no and id, and
    // 番号札の色 goes on after 番号.
    for (const char* name : {"国語", "Nov", "idea", "番号札の色", "出席", "点数"})
        EXPECT_FALSE(IsIdentifierName(name)) << name;
}

TEST(ClassSheetTexts, ShortenedTextCutsWholeCharacters) {
    // The limit counts characters, not bytes, and a text exactly at the limit stays whole. The
    // ellipsis comes on top of it: the default of 40 gives 40 letters and "…".
    EXPECT_EQ(ShortenedText("国語", 2), "国語");
    EXPECT_EQ(ShortenedText("国語算数", 2), "国語…");
    EXPECT_EQ(ShortenedText(std::string(50, 'x')), std::string(40, 'x') + "…");
    EXPECT_EQ(MoreNoticesText(12), "ほか 12 件");
}

// The user's picks come after the rules, by name or by place, in order.
TEST(FindScoreColumns, PicksOverrideTheRules) {
    const char* const text = "出席番号,氏名,国語,数学\n1,A,50,60\n2,B,70,80\n3,C,55,65";
    const auto subjects = [&](std::vector<ColumnPick> picks) {
        return SubjectNames(Sheet(text, {.picks = std::move(picks)}));
    };
    EXPECT_EQ(subjects({{"出席番号"}}), (std::vector<std::string>{"出席番号", "国語", "数学"}));
    EXPECT_EQ(subjects({{"数学", ColumnPick::kByName, false}}), (std::vector<std::string>{"国語"}));
    // No column is called 4, so the text is read as the fourth place and switches 数学 off. The
    // second pick gives index 3, counted from 0, which is the same column, and being later it
    // wins.
    EXPECT_EQ(subjects({{"4", ColumnPick::kByName, false}, {"", 3, true}}),
              (std::vector<std::string>{"国語", "数学"}));
    const ClassSheet chosen = Sheet(text, {.picks = {{"国語", ColumnPick::kByName, false}}});
    EXPECT_EQ(SheetCountsText(chosen), "3人、1科目（出席番号・国語は計算しない）");
    EXPECT_EQ(NotScoredReport(chosen, chosen.notScored[1]), "");  // the user's own choice is not reported
    // With one subject left there is nothing to add up, so no total column is made.
    EXPECT_FALSE(chosen.total.has_value());

    EXPECT_THROW(Sheet(text, {.picks = {{"理科"}}}), UnknownColumnError);
    // The table has four columns, so 5 is neither a name nor a place.
    EXPECT_THROW(Sheet(text, {.picks = {{"5"}}}), UnknownColumnError);
    // Both names are known, but switching them off leaves nothing to compute, hence the other
    // exception type.
    EXPECT_THROW(
        Sheet(text, {.picks = {{"国語", ColumnPick::kByName, false}, {"数学", ColumnPick::kByName, false}}}),
        NoScoreColumnError);
}

}  // namespace
}  // namespace vorlent
