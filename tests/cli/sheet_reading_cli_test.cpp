// vorlent-cli sheet on class tables as teachers write them: each gives the
// teacher's answer, or a notice on standard error that names what was guessed.

#include <gtest/gtest.h>

#include <string>

#include "cli_fixture.h"

namespace {

using cli_test::Outcome;

// Runs the sheet command on prepared tables and checks the exit code and both output streams. The
// first test walks a list of cases, passing each through Sheet and searching the captured text
// with Has. The second compares the whole error message for options that leave nothing to compute.
class SheetReading : public cli_test::Cli {
protected:
    // The options go in unquoted so that "--header no" splits into two words, while the single
    // quotes keep a path with blanks in one piece.
    Outcome Sheet(const std::string& table, const std::string& options = "") {
        return Run("sheet " + options + " '" + std::string(VORLENT_CLI_TABLES) + "/" + table + "'");
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(SheetReading, EachTableGivesTheTeachersAnswerOrSaysWhatItGuessed) {
    struct Case {
        const char* table;
        const char* options;
        // Only the listed parts are searched for, so further text passes unnoticed and an empty
        // list checks nothing on that stream. Tabs and line ends inside a part pin it to whole
        // cells or to the end of a row.
        std::vector<const char*> out;  // parts of standard output
        std::vector<const char*> err;  // parts of standard error
    };
    // quiz-numbers-header.csv appears twice to show both readings of its first row: taken as the
    // header it leaves 3 students, and with --header no it counts as data, giving 4 and subjects
    // named by column.
    const Case cases[] = {
        {"equal-totals.csv",
         "",
         {"青木\t70.7\t", "\t150.8\t55.77\t1\n", "石井\t80.4\t"},
         {"科目：前期、後期\n"}},
        {"first-student-absent.csv",
         "",
         {"佐藤\t80\t", "人数\t4\t"},
         {"1行目をデータとしました\n", "1行目の列3「欠」"}},
        {"quiz-numbers-header.csv",
         "",
         {"名前\t1\t1偏差値\t1順位\t2\t", "人数\t3\t"},
         {"1行目を見出しとしました\n", "科目：1、2、3\n"}},
        {"quiz-numbers-header.csv", "--header no", {"人数\t4\t"}, {"科目：列2、列3、列4\n"}},
        {"ditto-quotes.csv", "", {}, {"3行目から4行目までを一つのセルとして読みました\n"}},
        {"code-columns.csv",
         "",
         {"\t合計\t合計偏差値\t合計順位\t合計組内順位\n"},
         {"科目：国語、数学（学年・組・性別・生年月日・提出率は計算しない）\n",
          "生年月日は日付や率の列とみなし、科目として計算しませんでした。（計算するには --scores "
          "生年月日）\n"}},
        {"code-columns.csv",
         "--scores 国語",
         {"\t国語順位\t国語組内順位\t数学\t生年月日\t"},
         {"科目：国語（"}},
        {"lone-full-stop.csv",
         "",
         {"人数\t3\t\t\t3\t"},
         {"3行目の国語「.」は数値でないので除きました。\n",
          "5行目の数学「-.」は数値でないので除きました。\n"}},
        {"few-numbers.csv",
         "",
         {},
         {"国語は数値が半分に満たないので科目にしませんでした（--scores 国語 で計算）\n"}},
        {"summary-rows.csv", "", {"人数\t3\t"}, {"5行目「平均」は集計の行とみなし、除きました。\n"}},
        {"own-output.tsv",
         "",
         {"名前\t国語\t国語偏差値\t国語順位\t数学\t数学偏差値\t数学順位\t合計\t合計偏差値\t合計順位\n",
          "人数\t3\t"},
         {"Vorlent が書き出した成績表とみなし", "科目：国語、数学\n"}},
    };
    for (const Case& c : cases) {
        const Outcome run = Sheet(c.table, c.options);
        // EXPECT rather than ASSERT lets the remaining tables run after a failure, and the table's
        // name in the message tells which one failed.
        EXPECT_EQ(run.exitCode, 0) << c.table << " " << run.err;
        for (const char* part : c.out)
            EXPECT_TRUE(Has(run.out, part)) << c.table << " lacks " << part << "\n" << run.out;
        for (const char* part : c.err)
            EXPECT_TRUE(Has(run.err, part)) << c.table << " lacks " << part << "\n" << run.err;
    }
}

// Leaving out every subject by the options is said as such.
TEST_F(SheetReading, OptionsThatLeaveNoSubjectSaySo) {
    // These are both of the subjects that the first case above finds in this table, so none
    // remains.
    const Outcome run = Sheet("equal-totals.csv", "--not-scores 前期,後期");
    EXPECT_EQ(run.exitCode, 2);
    // Equality, unlike Has, also fails on any additional notice.
    EXPECT_EQ(run.err,
              "選んだ列を除くと、科目として計算する列が残りません。科目の選び方を見直して下さい。\n");
}

}  // namespace
