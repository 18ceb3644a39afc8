// vorlent-cli sheet on a whole grade's table with a column of classes (組):
// the ranks within each class and each class's summary rows, the column
// guessed from its header or named by --by, and never a subject.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cli_fixture.h"

namespace {

using cli_test::Outcome;

class GradeClasses : public cli_test::Cli {
protected:
    Outcome Sheet(const std::string& options, const std::string& file) {
        return Run("sheet " + options + " '" + file + "'");
    }
    static std::string Table(const std::string& name) { return std::string(VORLENT_CLI_TABLES) + "/" + name; }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Three classes; ties within a class share the best rank (1組's 75s, 2組's
// 65s), a class with a single 数学 has no mean, an absent score no rank.
TEST_F(GradeClasses, RanksWithinEachClassAndSumsUpEachClass) {
    const Outcome run = Sheet("", Table("grade-classes.csv"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "組\t名前\t国語\t国語偏差値\t国語順位\t国語組内順位\t数学\t数学偏差値\t数学順位\t数学組内順位\t"
              "合計\t合計偏差値\t合計順位\t合計組内順位\n"
              "1組\t青木\t70\t43.87\t6\t3\t60\t39.63\t6\t3\t130\t40.11\t5\t3\n"
              "2組\t石井\t80\t54.6\t2\t1\t65\t44.08\t4\t1\t145\t50\t4\t1\n"
              "1組\t上田\t75\t49.23\t4\t1\t90\t66.29\t1\t1\t165\t63.19\t1\t1\n"
              "3組\t江藤\t80\t54.6\t2\t2\t70\t48.52\t3\t1\t150\t53.3\t3\t1\n"
              "2組\t大野\t60\t33.14\t7\t2\t65\t44.08\t4\t1\t125\t36.81\t6\t2\n"
              "3組\t加藤\t90\t65.32\t1\t1\t欠\t\t\t\t\t\t\t\n"
              "1組\t木村\t75\t49.23\t4\t1\t80\t57.4\t2\t2\t155\t56.59\t2\t2\n"
              "\n"
              "人数\t\t7\t\t\t\t6\t\t\t\t6\t\t\t\n"
              "平均値\t\t75.71\t\t\t\t71.67\t\t\t\t145\t\t\t\n"
              "標準偏差\t\t9.32\t\t\t\t11.25\t\t\t\t15.17\t\t\t\n"
              "最高点\t\t90\t\t\t\t90\t\t\t\t165\t\t\t\n"
              "最低点\t\t60\t\t\t\t60\t\t\t\t125\t\t\t\n"
              "中央値\t\t75\t\t\t\t67.5\t\t\t\t147.5\t\t\t\n"
              "第1四分位数\t\t70\t\t\t\t65\t\t\t\t130\t\t\t\n"
              "第3四分位数\t\t80\t\t\t\t80\t\t\t\t155\t\t\t\n"
              "四分位範囲\t\t10\t\t\t\t15\t\t\t\t25\t\t\t\n"
              "\n"
              "1組 人数\t\t3\t\t\t\t3\t\t\t\t3\t\t\t\n"
              "1組 平均値\t\t73.33\t\t\t\t76.67\t\t\t\t150\t\t\t\n"
              "1組 標準偏差\t\t2.89\t\t\t\t15.28\t\t\t\t18.03\t\t\t\n"
              "1組 最高点\t\t75\t\t\t\t90\t\t\t\t165\t\t\t\n"
              "1組 最低点\t\t70\t\t\t\t60\t\t\t\t130\t\t\t\n"
              "1組 中央値\t\t75\t\t\t\t80\t\t\t\t155\t\t\t\n"
              "1組 第1四分位数\t\t70\t\t\t\t60\t\t\t\t130\t\t\t\n"
              "1組 第3四分位数\t\t75\t\t\t\t90\t\t\t\t165\t\t\t\n"
              "1組 四分位範囲\t\t5\t\t\t\t30\t\t\t\t35\t\t\t\n"
              "2組 人数\t\t2\t\t\t\t2\t\t\t\t2\t\t\t\n"
              "2組 平均値\t\t70\t\t\t\t65\t\t\t\t135\t\t\t\n"
              "2組 標準偏差\t\t14.14\t\t\t\t0\t\t\t\t14.14\t\t\t\n"
              "2組 最高点\t\t80\t\t\t\t65\t\t\t\t145\t\t\t\n"
              "2組 最低点\t\t60\t\t\t\t65\t\t\t\t125\t\t\t\n"
              "2組 中央値\t\t70\t\t\t\t65\t\t\t\t135\t\t\t\n"
              "2組 第1四分位数\t\t60\t\t\t\t65\t\t\t\t125\t\t\t\n"
              "2組 第3四分位数\t\t80\t\t\t\t65\t\t\t\t145\t\t\t\n"
              "2組 四分位範囲\t\t20\t\t\t\t0\t\t\t\t20\t\t\t\n"
              "3組 人数\t\t2\t\t\t\t1\t\t\t\t1\t\t\t\n"
              "3組 平均値\t\t85\t\t\t\t\t\t\t\t\t\t\t\n"
              "3組 標準偏差\t\t7.07\t\t\t\t\t\t\t\t\t\t\t\n"
              "3組 最高点\t\t90\t\t\t\t70\t\t\t\t150\t\t\t\n"
              "3組 最低点\t\t80\t\t\t\t70\t\t\t\t150\t\t\t\n"
              "3組 中央値\t\t85\t\t\t\t70\t\t\t\t150\t\t\t\n"
              "3組 第1四分位数\t\t80\t\t\t\t70\t\t\t\t150\t\t\t\n"
              "3組 第3四分位数\t\t90\t\t\t\t70\t\t\t\t150\t\t\t\n"
              "3組 四分位範囲\t\t10\t\t\t\t0\t\t\t\t0\t\t\t\n");
    EXPECT_EQ(run.err,
              "科目：国語、数学\n"
              "組の列「組」で組ごとの順位と集計を加えました\n"
              "7行目の数学「欠」は数値でないので除きました。\n");

    // Read back, the sheet's own output gives the same sheet.
    const Outcome again = Sheet("", File("again.tsv", run.out));
    EXPECT_EQ(again.out, run.out);
    EXPECT_TRUE(Has(again.err, "Vorlent が書き出した成績表とみなし")) << again.err;
}

// --by none, or the class column chosen as a subject, gives the sheet of a
// single class; --by names a column, by header or place, that is then no
// subject, even one of numbers.
TEST_F(GradeClasses, ByChoosesTheColumnOfClassesOrNone) {
    const std::pair<const char*, const char*> singleClass[] = {{"--by none", "grade-classes.csv"},
                                                               {"--scores 国語,組", "code-columns.csv"}};
    for (const auto& [options, table] : singleClass) {
        SCOPED_TRACE(options);
        const Outcome run = Sheet(options, Table(table));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(Has(run.out, "組内順位"));
        EXPECT_FALSE(Has(run.out, "1組 人数"));
        EXPECT_FALSE(Has(run.err, "組の列"));
    }

    const std::string homerooms =
        File("homerooms.csv", "ホーム,名前,国語\n1,A,70\n2,B,80\n1,C,75\n2,D,60\n1,E,90\n");
    const Outcome guessed = Sheet("", homerooms);
    EXPECT_TRUE(Has(guessed.err, "科目：ホーム、国語\n")) << guessed.err;
    for (const char* by : {"--by ホーム", "--by 1", "--by=列1"}) {
        SCOPED_TRACE(by);
        const Outcome run = Sheet(by, homerooms);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Has(run.out, "ホーム\t名前\t国語\t国語偏差値\t国語順位\t国語組内順位\n1\tA\t70\t"))
            << run.out;
        EXPECT_TRUE(Has(run.out, "\n2 人数\t\t2\t\t\t\n")) << run.out;
        EXPECT_TRUE(Has(
            run.err, "科目：国語（ホームは計算しない）\n組の列「ホーム」で組ごとの順位と集計を加えました\n"))
            << run.err;
    }

    // A column of class numbers under 組 is never a subject, even alone beside text.
    const Outcome codes = Sheet("", File("codes.csv", "組,名前,国語\n1,A,70\n2,B,欠\n3,C,80\n"));
    EXPECT_TRUE(Has(codes.err, "科目：国語（組は計算しない）\n")) << codes.err;
    EXPECT_TRUE(Has(codes.out, "\n3 人数\t\t1\t\t\t\n")) << codes.out;
}

TEST_F(GradeClasses, AColumnThatIsNotThereIsBadUsage) {
    const struct {
        const char* options;
        const char* err;
    } cases[] = {
        {"--by 音楽", "vorlent-cli: 列「音楽」がありません（--by）\n"},
        {"--by 9", "vorlent-cli: 列「9」がありません（--by）\n"},
        {"--by ''",
         "vorlent-cli: --by には組の列の見出しか番号、または none を指定します（'' は使えません）\n"},
        {"--scores 音楽 --by 組", "vorlent-cli: 列「音楽」がありません（--scores・--not-scores）\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Sheet(c.options, Table("grade-classes.csv"));
        EXPECT_EQ(run.exitCode, 64) << c.options;
        EXPECT_EQ(run.out, "") << c.options;
        EXPECT_TRUE(run.err.starts_with(c.err)) << c.options << "\n" << run.err;
    }
}

}  // namespace
