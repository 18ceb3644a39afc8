// vorlent-cli sheet --by-file: one file per class joined into a grade, each
// class named after its file, or the files refused when they do not make
// one table.

#include <gtest/gtest.h>

#include <string>

#include "cli_fixture.h"

namespace {

using cli_test::Outcome;
namespace fs = std::filesystem;

class GradeFiles : public cli_test::Cli {
protected:
    void SetUp() override {
        Cli::SetUp();
        // 1組's 平均 row at the bottom is a summary row, left out before joining.
        File("1組.csv", "名前,国語,数学\n青木,70,60\n上田,75,90\n木村,75,80\n平均,73,77\n");
        File("2組.csv", "名前,国語,数学\r\n石井,80,65\r\n大野,60,65\r\n");
        File("3組.csv", "名前\t国語\t数学\n江藤\t80\t70\n加藤\t90\t欠\n");
    }
    // Runs in the files' folder, so the messages name the files as typed.
    Outcome Sheet(const std::string& args) {
        return RunShell("cd '" + dir_.string() + "' && \"$CLI\" sheet " + args);
    }
};

// The grade of tests/cli/tables/grade-classes.csv kept as three files: the
// same deviation values, ranks and ranks within each class.
TEST_F(GradeFiles, JoinsTheFilesWithAClassColumnNamedAfterEachFile) {
    const Outcome run = Sheet("--by-file 1組.csv 2組.csv 3組.csv");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find("\n\n")),
              "組\t名前\t国語\t国語偏差値\t国語順位\t国語組内順位\t数学\t数学偏差値\t数学順位\t数学組内順位\t"
              "合計\t合計偏差値\t合計順位\t合計組内順位\n"
              "1組\t青木\t70\t43.87\t6\t3\t60\t39.63\t6\t3\t130\t40.11\t5\t3\n"
              "1組\t上田\t75\t49.23\t4\t1\t90\t66.29\t1\t1\t165\t63.19\t1\t1\n"
              "1組\t木村\t75\t49.23\t4\t1\t80\t57.4\t2\t2\t155\t56.59\t2\t2\n"
              "2組\t石井\t80\t54.6\t2\t1\t65\t44.08\t4\t1\t145\t50\t4\t1\n"
              "2組\t大野\t60\t33.14\t7\t2\t65\t44.08\t4\t1\t125\t36.81\t6\t2\n"
              "3組\t江藤\t80\t54.6\t2\t2\t70\t48.52\t3\t1\t150\t53.3\t3\t1\n"
              "3組\t加藤\t90\t65.32\t1\t1\t欠\t\t\t\t\t\t\t");
    EXPECT_NE(run.out.find("\n2組 平均値\t\t70\t"), std::string::npos) << run.out;
    // The order of the files is the order of the classes.
    const Outcome reversed = Sheet("3組.csv --by-file 1組.csv");
    EXPECT_EQ(reversed.exitCode, 0) << reversed.err;
    EXPECT_EQ(reversed.out.find("組\t名前\t国語"), 0u);
    EXPECT_LT(reversed.out.find("\n3組\t江藤"), reversed.out.find("\n1組\t青木"));
}

TEST_F(GradeFiles, RefusesFilesThatDoNotMakeOneTable) {
    File("4組.csv", "名前,数学,国語\n江藤,80,70\n");
    fs::create_directories(dir_ / "other");
    File("other/1組.csv", "");
    const struct {
        std::string args;
        int exitCode;
        std::string err;
    } cases[] = {
        {"--by-file 1組.csv 2組.csv 4組.csv", 2, "4組.csv の見出しが 1組.csv と違います\n"},
        {"--by-file 1組.csv other/1組.csv", 2,
         "1組 の組が二つのファイルにあります（1組.csv、other/1組.csv）\n"},
        {"--by-file 1組.csv 5組.csv", 64,
         "vorlent-cli: ファイル '5組.csv' を読み込めません（ファイルがありません）\n"},
        {"--by-file 1組.csv", 64, "vorlent-cli: --by-file には組のファイルを二つ以上指定します\nusage: "},
        {"--by-file 1組.csv -", 64, "vorlent-cli: --by-file では標準入力は読めません\nusage: "},
        {"--by 組 --by-file 1組.csv 2組.csv", 64,
         "vorlent-cli: --by と --by-file は一緒には使えません\nusage: "},
        {"1組.csv 2組.csv", 64, "vorlent-cli: 入力ファイルは一つだけです\nusage: "},
    };
    for (const auto& c : cases) {
        const Outcome run = Sheet(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.args;
    }
}

}  // namespace
