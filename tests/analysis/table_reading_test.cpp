// Class tables as teachers, spreadsheets and pandas write them, read as the
// teacher meant: which row is the header, which columns are subjects, which
// rows are students, and totals that tie when they are equal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/class_sheet.h"
#include "analysis/exact_decimal_sum.h"
#include "analysis/table_text.h"
#include "app/messages/message_catalog.h"

namespace vorlent {
namespace {

// The sheet keeps its table, whose cells can be views into the text, so the text must outlive the
// sheet. The callers here pass string literals.
ClassSheet Sheet(std::string_view text, SheetOptions options = {}) {
    return ComputeClassSheet(ReadTableText(text), options);
}

// Names come in the order of scoreColumns, and the tests compare whole vectors, so a subject out
// of place fails just as a missing one does.
std::vector<std::string> Subjects(const ClassSheet& sheet) {
    std::vector<std::string> names;
    for (const ScoreColumn& c : sheet.scoreColumns) names.push_back(sheet.NameOf(c));
    return names;
}

// A column without a header appears under its place, counted from 1, such as 列4 for the fourth. A
// column of student names is expected neither here nor in Subjects.
std::vector<std::pair<std::string, NotScoredReason>> NotScored(const ClassSheet& sheet) {
    std::vector<std::pair<std::string, NotScoredReason>> columns;
    for (const NotScoredColumn& c : sheet.notScored)
        columns.emplace_back(sheet.ColumnName(c.column), c.reason);
    return columns;
}

// The sheet must have a total. A row without a total score gives 0, which cannot be mistaken for a
// rank, since ranks start at 1.
std::vector<int> TotalRanks(const ClassSheet& sheet) {
    std::vector<int> ranks;
    for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r) {
        const SheetScore* s = sheet.total->ScoreOf(r);
        ranks.push_back(s ? static_cast<int>(s->rank) : 0);
    }
    return ranks;
}

// 70.7 + 80.1 and 80.4 + 70.4 differ in the last bit when the rounded values
// are added; the exact decimal sums are equal and share the best rank.
TEST(TableReading, EqualTotalsShareTheirRank) {
    // 青木 and 石井 both total 150.8 and take rank 1. 上田 has 120 and takes rank 3, not 2, because the
    // tie uses up two places.
    const ClassSheet sheet = Sheet("名前,前期,後期\n青木,70.7,80.1\n石井,80.4,70.4\n上田,60,60\n");
    ASSERT_TRUE(sheet.total.has_value());
    EXPECT_EQ(TotalRanks(sheet), (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(sheet.total->ScoreOf(0)->deviationText, sheet.total->ScoreOf(1)->deviationText);
    EXPECT_EQ(sheet.total->ScoreOf(0)->valueText, "150.8");
    EXPECT_EQ(sheet.total->Figures().scores.size(), 2u);  // one distinct total for both

    // Full-width digits, signs and exponents sum exactly too.
    const ClassSheet mixed = Sheet("名前,a,b\nA,０．１,0.2\nB,0.2,1e-1\nC,-1,2\n");
    // A is 0.1 + 0.2 and B is 0.2 + 0.1, both 0.3, while C is -1 + 2 = 1 and leads. The two tied
    // rows share rank 2.
    EXPECT_EQ(TotalRanks(mixed), (std::vector<int>{2, 2, 1}));
}

// The sums are compared for exact equality with long double literals. That holds only if the
// digits are added exactly and rounded once at the end, as the compiler rounds the literal.
TEST(ExactDecimalSum, SumsRoundOnce) {
    struct Case {
        std::vector<const char*> texts;
        long double sum;
    };
    // The exponent case mixes scales and signs: 1000 - 2.5 + 0.5 = 998. The 30-digit case has more
    // digits than an 80-bit long double keeps, so it checks that the final rounding agrees with
    // the literal's.
    const Case cases[] = {
        {{"70.7", "80.1"}, 150.8L},
        {{"0.1", "0.2"}, 0.3L},
        {{"1e3", "-2.5", "+0.5"}, 998},
        {{"123456789012345678901234567890", "1"}, 123456789012345678901234567891.0L},
    };
    for (const Case& c : cases) {
        ExactDecimalSum sum;
        for (const char* text : c.texts) ASSERT_TRUE(sum.Add(text, "."));
        EXPECT_EQ(sum.Value(), c.sum) << c.texts[0];
    }
    // Holding 1e300 and 1e-300 in one exact sum would take about 600 digits, so the second Add
    // must refuse with false instead of dropping digits.
    ExactDecimalSum far;
    far.Add("1e300", ".");
    EXPECT_FALSE(far.Add("1e-300", "."));  // more digits than 38: the caller adds in Extended
    ExactDecimalSum comma;
    EXPECT_TRUE(comma.Add("72,5", ","));
    EXPECT_EQ(comma.Value(), 72.5L);
}

// Each case pins three results together: whether row one is a header, whether the guess is
// reported, and how many students remain. A row taken as the header is not counted as a student,
// so a wrong guess also shows in the count.
TEST(TableReading, TheHeaderIsJudgedFromTheWholeTable) {
    struct Case {
        const char* name;
        const char* text;
        HeaderChoice choice;
        bool hasHeader;
        bool told;  // the first row holds numbers over subjects: the guess is told
        std::size_t students;
    };
    // The report does not depend on which way the guess went: the first case finds no header and
    // the second finds one, yet both are told, because their first rows hold numbers. With an
    // explicit kYes or kNo nothing was guessed, so told is false even over the same kind of row.
    const Case cases[] = {
        {"a first student with 欠", "佐藤,80,欠\n鈴木,70,60\n高橋,90,75\n田中,65,80\n", HeaderChoice::kGuess,
         false, true, 4},
        {"quiz numbers under 名前", "名前,1,2,3\nA,5,7,9\nB,6,8,4\nC,9,3,5\n", HeaderChoice::kGuess, true,
         true, 3},
        {"years under 氏名", "氏名,2024,2025\nA,70,60\nB,80,65\nC,75,90\n", HeaderChoice::kGuess, true, true,
         3},
        {"years far outside the scores", ",2024,2025\nA,70,60\nB,80,65\nC,75,90\n", HeaderChoice::kGuess,
         true, true, 3},
        {"plain words over scores", "名前,国語\nA,50\nB,60\n", HeaderChoice::kGuess, true, false, 2},
        {"numbers alone", "72,80\n65,70\n", HeaderChoice::kGuess, false, true, 2},
        {"the user says yes", "A,50,60\nB,60,70\nC,70,80\n", HeaderChoice::kYes, true, false, 2},
        {"the user says no", "名前,1,2\nA,5,7\nB,6,8\n", HeaderChoice::kNo, false, false, 3},
    };
    for (const Case& c : cases) {
        const ClassSheet sheet = Sheet(c.text, {.header = c.choice});
        EXPECT_EQ(sheet.hasHeader, c.hasHeader) << c.name;
        EXPECT_EQ(sheet.reading.headerGuessedOverNumbers, c.told) << c.name;
        EXPECT_EQ(sheet.BodyRowCount(), c.students) << c.name;
    }
    // The quiz table again, now for the names: header cells that are themselves numbers must
    // survive as the subject names 1, 2 and 3.
    const ClassSheet quizzes = Sheet(cases[1].text);
    EXPECT_EQ(Subjects(quizzes), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(TableReading, CodeColumnsAreNotSubjects) {
    using R = NotScoredReason;
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> subjects;
        std::vector<std::pair<std::string, NotScoredReason>> notScored;
    };
    // Most cases pair a column of codes with real scores, so both lists are checked at once. The
    // running number may have a gap (1, 2, 4, 5) and may start at 0. In the long-row case the
    // header has three cells and the rows four, so the fourth column has no name of its own. 区分
    // holds nothing but 1 and 2 over eight rows.
    const Case cases[] = {
        {"grade, class and sex by name",
         "学年,組,性別,名前,国語,数学\n1,2,1,A,70,60\n1,2,2,B,80,65\n1,3,1,C,75,90\n",
         {"国語", "数学"},
         {{"学年", R::kGroupCode}, {"組", R::kGroupCode}, {"性別", R::kGroupCode}}},
        {"a birthday and a rate",
         "名前,生年月日,提出率,国語,数学\nA,20110110,0.8,70,60\nB,20110512,1,80,65\nC,20101203,0.9,75,90\n",
         {"国語", "数学"},
         {{"生年月日", R::kDateOrRate}, {"提出率", R::kDateOrRate}}},
        {"Student ID",
         "Student ID,name,math,english\n1001,A,70,60\n1005,B,80,65\n1002,C,75,90\n",
         {"math", "english"},
         {{"Student ID", R::kIdentifierName}}},
        {"pandas' unnamed index from 0",
         ",名前,国語,数学\n0,A,70,60\n1,B,80,65\n2,C,75,90\n",
         {"国語", "数学"},
         {{"列1", R::kRunningNumber}}},
        {"a headerless number with a gap",
         "1,A,70,60\n2,B,80,65\n4,C,75,90\n5,D,60,70\n",
         {"列3", "列4"},
         {{"列1", R::kRunningNumber}}},
        {"an unnamed extra column on long rows",
         "名前,国語,数学\nA,70,60,1\nB,80,65,2\nC,75,90,9\n",
         {"国語", "数学"},
         {{"列4", R::kUnnamedExtra}}},
        {"few small whole numbers beside scores",
         "名前,区分,国語\nA,1,70\nB,2,80\nC,1,75\nD,2,60\nE,1,55\nF,2,95\nG,1,40\nH,2,88\n",
         {"国語"},
         {{"区分", R::kFewSmallIntegers}}},
    };
    for (const Case& c : cases) {
        const ClassSheet sheet = Sheet(c.text);
        EXPECT_EQ(Subjects(sheet), c.subjects) << c.name;
        EXPECT_EQ(NotScored(sheet), c.notScored) << c.name;
    }
}

TEST(TableReading, ScoresOptionNamesExactlyTheSubjects) {
    const char* const text = "名前,学年,国語,数学,英語\nA,1,70,60,50\nB,1,80,65,55\nC,1,75,90,60\n";
    // With onlyPicked the picks are the whole list: 英語 is dropped although it holds scores like
    // the other two. In the next check 列2 brings in 学年, so a pick also overrides the rule that
    // sets aside group codes.
    const ClassSheet sheet = Sheet(text, {.picks = {{"国語"}, {"数学"}}, .onlyPicked = true});
    EXPECT_EQ(Subjects(sheet), (std::vector<std::string>{"国語", "数学"}));
    // 列N names a column by its place when no header is 列N.
    EXPECT_EQ(Subjects(Sheet(text, {.picks = {{"列2"}, {"列5"}}, .onlyPicked = true})),
              (std::vector<std::string>{"学年", "英語"}));
    // A name that two columns share picks both.
    const ClassSheet twice = Sheet("名前,国語,国語,数学\nA,70,60,50\nB,80,65,55\nC,75,90,60\n",
                                   {.picks = {{"国語", ColumnPick::kByName, false}}});
    // The false in the pick means leave out. Both 国語 columns go, and 数学 is what remains.
    EXPECT_EQ(Subjects(twice), (std::vector<std::string>{"数学"}));
    EXPECT_TRUE(PickNamesSeveralColumns(twice.table, true, {"国語"}));
    // Leaving out every subject is the user's doing, and said so.
    try {
        // Sheet has to throw here; the failure line after it is reached only if it returns. The
        // fault code separates this from a table that had no score column to begin with.
        Sheet(text, {.picks = {{"国語", ColumnPick::kByName, false},
                               {"数学", ColumnPick::kByName, false},
                               {"英語", ColumnPick::kByName, false}}});
        ADD_FAILURE() << "no subject is left";
    } catch (const NoScoreColumnError& error) {
        EXPECT_EQ(error.fault(), ComputationFault::kNoSubjectLeft);
    }
}

TEST(TableReading, ColumnsOfFewNumbersAreNamed) {
    // 数学 has five numbers in five rows. 国語 has two, as 欠 is not a number; 出席率 has none because of
    // the percent signs; 寄付 has one, the 500, since its other amounts contain a comma.
    const ClassSheet sheet = Sheet(
        "名前,国語,数学,出席率,寄付\nA,欠,60,95%,\"1,000\"\nB,欠,65,90%,\"2,000\"\nC,欠,90,100%,500\n"
        "D,70,70,80%,\"1,500\"\nE,80,75,85%,\"3,000\"\n");
    EXPECT_EQ(Subjects(sheet), (std::vector<std::string>{"数学"}));
    EXPECT_EQ(NotScored(sheet), (std::vector<std::pair<std::string, NotScoredReason>>{
                                    {"国語", NotScoredReason::kTooFewNumbers},
                                    {"出席率", NotScoredReason::kTooFewNumbers},
                                    {"寄付", NotScoredReason::kTooFewNumbers}}));
}

// A lone full stop is no score: left out and named like 欠.
TEST(TableReading, ALoneFullStopIsNoScore) {
    // B, E and F hold a point, a sign or an exponent but no digit before the exponent, so none is
    // a number. The count of 3 comes from 70, 80 and 75.
    const ClassSheet sheet = Sheet("名前,国語\nA,70\nB,.\nC,80\nD,75\nE,-.\nF,.e5\n");
    EXPECT_EQ(sheet.SummaryOf(sheet.scoreColumns[0]).count, 3u);
    EXPECT_EQ(sheet.leftOut.size(), 3u);
}

TEST(TableReading, SummaryRowsAtTheBottomAreLeftOut) {
    // The mean shows that the summary rows stay out of the figures: (70 + 80 + 75) / 3 = 75. With
    // the five rows below counted as students it would be 680 / 8 = 85.
    const ClassSheet sheet = Sheet(
        "名前,国語,数学\nA,70,60\nB,80,65\nC,75,90\n平均,75,71.7\n合計,225,215\n最高点,80,90\n最低点,70,60\n"
        "標準偏差,5,16.1\n");
    EXPECT_EQ(sheet.BodyRowCount(), 3u);
    ASSERT_EQ(sheet.reading.summaryRows.size(), 5u);
    EXPECT_EQ(sheet.reading.summaryRows[0].lineNumber, 5u);
    EXPECT_EQ(sheet.reading.summaryRows[0].label, "平均");
    EXPECT_EQ(sheet.SummaryOf(sheet.scoreColumns[0]).mean, "75");
}

// A sheet this program saved, opened again: only the original scores.
TEST(TableReading, OwnOutputReadsTheOriginalScores) {
    // The deviation, rank and total columns and the rows under the blank line are results, not
    // scores. Read as subjects, they would be added into a new total; A's total must still be 70 +
    // 60 = 130.
    const ClassSheet sheet = Sheet(
        "名前\t国語\t国語偏差値\t国語順位\t数学\t数学偏差値\t数学順位\t合計\t合計偏差値\t合計順位\n"
        "A\t70\t45\t3\t60\t43.4\t3\t130\t40.6\t3\n"
        "B\t80\t55\t1\t65\t46.5\t2\t145\t50.1\t2\n"
        "C\t75\t50\t2\t90\t60.1\t1\t165\t59.3\t1\n"
        "\n人数\t3\t\t\t3\t\t\t3\n平均値\t75\t\t\t71.67\t\t\t146.67\n");
    EXPECT_TRUE(sheet.reading.ownOutput);
    EXPECT_EQ(Subjects(sheet), (std::vector<std::string>{"国語", "数学"}));
    EXPECT_EQ(sheet.BodyRowCount(), 3u);
    EXPECT_EQ(sheet.total->ScoreOf(0)->valueText, "130");
}

// A stray quote used as a ditto mark pairs with the next one over a line end.
TEST(TableReading, CellsOverSeveralLinesAreFound) {
    const ClassSheet sheet = Sheet("名前,国語\n佐藤,80\n鈴木,\",70\n高橋,\",90\n田中,60\n");
    ASSERT_EQ(sheet.reading.multiLineCells.size(), 1u);
    EXPECT_EQ(sheet.reading.multiLineCells[0].firstLine, 3u);
    EXPECT_EQ(sheet.reading.multiLineCells[0].lastLine, 4u);
}

// A failed computation names the row and the value to look at.
TEST(TableReading, ColumnErrorsNameTheirRow) {
    // 7e4931 fits in an 80-bit long double, whose largest value is about 1.19e4932, but the square
    // of its distance from the mean does not. The row's total, 1.4e4932, is already too large. Row
    // 2 in the messages counts the header as row 1.
    const ClassSheet sheet = Sheet("名前,a,b\nA,7e4931,7e4931\nB,1,1\nC,2,2\n");
    EXPECT_EQ(ColumnErrorReport(sheet, sheet.scoreColumns[0]),
              "a：浮動小数点数のオーバーフロー（2行目の「7e4931」）。");
    EXPECT_EQ(ColumnErrorReport(sheet, *sheet.total), "合計：浮動小数点数のオーバーフロー（2行目の合計）。");
}

TEST(TableReading, FullWidthNumbersAreCounted) {
    // A and C are written in full-width digits and B in ASCII, hence 2.
    const ClassSheet sheet = Sheet("名前,国語\nA,８５\nB,70\nC,９０\n");
    EXPECT_EQ(sheet.reading.fullWidthNumbers, 2u);
}

}  // namespace
}  // namespace vorlent
