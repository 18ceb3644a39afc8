// vorlent-cli on small files: standard output, standard error and exit code.

#include "cli_fixture.h"

namespace {

using namespace cli_test;

// Worked from 45, 60, 72, 38 and 85: the mean is 300 / 5 = 60 and the squared deviations 225 + 0 +
// 144 + 484 + 625 add up to 1478. Divided by n-1 = 4 that gives 369.5, whose root is 19.22, so 85
// scores 50 + 10 × 25 / 19.22 = 63.01. The rows run from the highest score down, trailing zeros
// are dropped (42.2, 60), and full-width spaces pad the labels to four characters.
const char* const kWorkedResult =
    "85（63.01）\n72（56.24）\n60（50）\n45（42.2）\n38（38.56）\n------------------\n"
    "　　総計：300\n　標本数：5\n　　平均：60\n　　変動：1478\n　　分散：369.5\n標準偏差：19.22\n";

TEST_F(Cli, DeviationCompletesWithExitZero) {
    const Outcome file = Run("deviation " + File("scores.txt", "45\n60\n72\n38\n85\n"));
    EXPECT_EQ(file.exitCode, 0);
    EXPECT_EQ(file.out, kWorkedResult);
    EXPECT_EQ(file.err, "");

    // The same scores through "-", with CR LF line ends and no line end after the last value, must
    // read alike. With no decimals, 19.22 is written as 19.
    const Outcome piped = Run("deviation --precision 0 -", "45\r\n60\r\n72\r\n38\r\n85");
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_NE(piped.out.find("標準偏差：19\n"), std::string::npos) << piped.out;
}

// The figures take the locale's decimal separator, as the window's do; the
// input still demands the full stop.
TEST_F(Cli, FiguresUseTheLocaleSeparator) {
    if (!LocaleInstalled("de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 (scripts/install-deps.sh makes it)";
    const Outcome run = RunShell("LC_ALL=de_DE.UTF-8 \"$CLI\" deviation", "45\n60\n72\n38\n85\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("85（63,01）\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("　　分散：369,5\n"), std::string::npos) << run.out;

    // The comma that the output uses is refused on input by the check, hence exit code 2 and not
    // the 1 of a failed conversion.
    EXPECT_EQ(RunShell("LC_ALL=de_DE.UTF-8 \"$CLI\" deviation", "45,5\n60\n").exitCode, 2);
}

TEST_F(Cli, FailedCheckExitsTwoWithTheMessageOnly) {
    // One value is too few, because the n-1 divisor would be 0. The check runs before anything is
    // written, so standard output stays empty.
    const Outcome single = Run("deviation", "5\n");
    EXPECT_EQ(single.exitCode, 2);
    EXPECT_EQ(single.out, "");
    EXPECT_EQ(single.err,
              "使えるのは半角の1～9までと小数点「.」だけです。どこかの行が空白とかいうことがありませんか？"
              "確認して下さい。また、値は２つ以上入力して下さい。\n");

    const Outcome pairs = Run("pairs", "");
    EXPECT_EQ(pairs.exitCode, 2);
    EXPECT_EQ(pairs.out, "");
    EXPECT_EQ(pairs.err,
              "どこかの列にカンマ「,」が二つ以上あったりしませんか？二変数です。確認して下さい。"
              "または空白箇所はありませんか？\n"
              "どこかの行に小数・或いは整数ではないものが含まれていませんか？確認して下さい。"
              "またはカンマが抜けていませんか？必ず値は２つ以上入力して下さい。\n");
}

TEST_F(Cli, ComputationErrorExitsOneWithTheLinesWrittenBeforeIt) {
    // "1.2.3" holds only digits and full stops, so it passes the character check that exits with 2
    // and fails later, when it is converted to a number.
    const Outcome conversion = Run("deviation", "45\n1.2.3\n60\n");
    EXPECT_EQ(conversion.exitCode, 1);
    EXPECT_EQ(conversion.out, "");
    EXPECT_EQ(conversion.err, "'1.2.3' は浮動小数点数ではありません.\n");

    // The deviation values come out first: the mean is 1500000000 and the standard deviation about
    // 707106781, which gives 50 ± 7.07. The total and the count follow, and the run stops at the
    // mean, the next line in the order of kWorkedResult. What was already written stays on
    // standard output.
    const Outcome rounding = Run("deviation --precision 2", "1000000000\n2000000000\n");
    EXPECT_EQ(rounding.exitCode, 1);
    EXPECT_EQ(rounding.out,
              "2000000000（57.07）\n1000000000（42.93）\n------------------\n"
              "　　総計：3000000000\n　標本数：2\n");
    EXPECT_EQ(rounding.err, "不正な浮動小数点数演算命令.\n");

    // With 3 for every x the variation of x is 0, and the slope and the correlation would divide
    // by it. Unlike the deviation run above, pairs leaves nothing on standard output when it
    // fails.
    const Outcome pairs = Run("pairs", "3,1\n3,2\n3,4\n");
    EXPECT_EQ(pairs.exitCode, 1);
    EXPECT_EQ(pairs.out, "");
    EXPECT_EQ(pairs.err, "不正な浮動小数点数演算命令.\n");
}

TEST_F(Cli, OptionsTakeTheirValueAfterAnEqualsSign) {
    const Outcome o = Run("deviation --precision=0 --divisor=n-1", "45\n60\n72\n38\n85\n");
    EXPECT_EQ(o.exitCode, 0);
    // The leading line break ties the match to the start of a line, so the label 母標準偏差 of the
    // other divisor could not pass for this one.
    EXPECT_NE(o.out.find("\n標準偏差：19\n"), std::string::npos) << o.out;
    // Only the first equals sign separates option and value, so the name is "a=b". An empty
    // --y-name= falls back to the default name, and the "-" after the space is the input, not the
    // name.
    const Outcome named = Run("pairs --x-name=a=b --y-name= -", "2,3\n4,5\n");
    EXPECT_EQ(named.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this asserts a prefix.
    EXPECT_EQ(named.out.rfind("x：a=b\n", 0), 0u) << named.out;
    EXPECT_NE(named.out.find("\ny：データⅡ\n"), std::string::npos) << named.out;
}

// The population divisor: variance and standard deviation divide by n, the
// deviation values follow, and the two labels change.
TEST_F(Cli, DivisorN) {
    // 1478 / 5 = 295.6 with root 17.19, so 85 now scores 50 + 250 / 17.19 = 64.54. The smaller
    // divisor result spreads the deviation values further from 50.
    const Outcome o = Run("deviation --divisor n", "45\n60\n72\n38\n85\n");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(
        o.out,
        "85（64.54）\n72（56.98）\n60（50）\n45（41.28）\n38（37.2）\n------------------\n"
        "　　総計：300\n　標本数：5\n　　平均：60\n　　変動：1478\n　母分散：295.6\n母標準偏差：17.19\n");
    // Naming n-1 must give the same text as leaving the option out.
    const Outcome sample = Run("deviation --divisor n-1", "45\n60\n72\n38\n85\n");
    EXPECT_EQ(sample.out, kWorkedResult);

    // The means are 6 and 5.8, and the sums of squares and products are 40, 26.8 and 28. Divided
    // by 5 they give 8, 5.36 and 5.6. The divisor cancels out of the correlation, 28 / √(40 ×
    // 26.8) = 0.855, and of the slope, 28 / 40 = 0.7; the intercept is 5.8 - 0.7 × 6 = 1.6.
    const Outcome pairs = Run("pairs --divisor n", "2,3\n4,5\n6,4\n8,9\n10,8\n");
    EXPECT_EQ(pairs.exitCode, 0);
    for (const char* line : {"\n　母分散：8\n母標準偏差：2.83\n", "\n　母分散：5.36\n母標準偏差：2.32\n",
                             "\n　共分散：5.6\n", "\n相関係数：0.855\n", "\n y= 0.7x + 1.6\n"})
        EXPECT_NE(pairs.out.find(line), std::string::npos) << line << " in\n" << pairs.out;
}

// Notepad starts a UTF-8 file with a byte-order mark; it is not data.
TEST_F(Cli, ByteOrderMarkIsDropped) {
    // The mark stands in a literal of its own because a hex escape takes in every hex digit that
    // follows: joined up, "\xBF45" would be read as one escape.
    const Outcome o = Run("deviation " + File("bom.txt",
                                              "\xEF\xBB\xBF"
                                              "45\r\n60\r\n72\r\n38\r\n85\r\n"));
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out, kWorkedResult);
    const Outcome pairs = Run("pairs",
                              "\xEF\xBB\xBF"
                              "2,3\n4,5\n");
    EXPECT_EQ(pairs.exitCode, 0) << pairs.err;
    // Only a mark at the very start is dropped. Here it opens the second line, where it counts as
    // a character that the check refuses.
    const Outcome inside = Run("deviation",
                               "45\n\xEF\xBB\xBF"
                               "60\n");
    EXPECT_EQ(inside.exitCode, 2);
}

TEST_F(Cli, LongRejectedTextIsCutInTheMessage) {
    // Two full stops let the text through the character check, so it reaches the conversion
    // message, which quotes its first 60 characters and an ellipsis.
    const std::string text = "1." + std::string(5000, '2') + ".3";
    const Outcome o = Run("deviation", "45\n" + text + "\n");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.err, "'" + text.substr(0, 60) + "…' は浮動小数点数ではありません.\n");
    // These quotes are for the shell; the ones in the expected text below belong to the message.
    const std::string name = "'" + std::string(300, 'n') + "'";
    EXPECT_NE(Run("deviation " + name).err.find("'" + std::string(60, 'n') + "…'"), std::string::npos);
}

TEST_F(Cli, PairsWritesTheTwentyOneLinesWithTheNamesGiven) {
    // A name of two spaces is kept as given; only the empty name is replaced by the default.
    const Outcome o = Run("pairs --x-name '携帯電話の重さ（g）' --y-name '  '", "2,3\n4,5\n6,4\n8,9\n10,8\n");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out.rfind("x：携帯電話の重さ（g）\n", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("\ny：  \n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\n\n　★最小二乗法★　\n y= 0.7x + 1.6\n"), std::string::npos) << o.out;
}

TEST_F(Cli, OutputWritesTheSavedFileBytesInsteadOfStandardOutput) {
    const std::string target = (dir_ / "result.bin").string();
    // The target exists beforehand, so the run has to replace its contents rather than create the
    // file.
    File("result.bin", "an older, longer file that must be replaced whole");
    const Outcome o = Run("deviation --output '" + target + "'", "45\n60\n72\n38\n85\n");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    const std::string bytes = Slurp(target);
    // Shift-JIS with CR LF: "85（63.01）" first, "標準偏差：19.22" last.
    EXPECT_EQ(bytes.rfind("85\x81\x69"
                          "63.01\x81\x6A\r\n72\x81\x69",
                          0),
              0u)
        << bytes;
    const std::string last =
        "\r\n\x95\x57\x8F\x80\x95\xCE\x8D\xB7\x81\x46"
        "19.22\r\n";
    // Stops the test on a short file; otherwise the unsigned subtraction below would wrap and
    // substr would throw.
    ASSERT_GE(bytes.size(), last.size());
    EXPECT_EQ(bytes.substr(bytes.size() - last.size()), last);

    const Outcome pairs = Run("pairs --output '" + target + "'", "2,3\n4,5\n6,4\n8,9\n10,8\n");
    EXPECT_EQ(pairs.exitCode, 0);
    EXPECT_EQ(pairs.out, "");
    EXPECT_NE(Slurp(target).find("\r\n\r\n\x81\x40\x81\x9A"), std::string::npos);  // the empty line, "　★"

    // Names Shift-JIS cannot hold are written as "?" and named on standard error.
    const Outcome names =
        Run("pairs --x-name '😀𠮷😀' --y-name 'ü' --output '" + target + "'", "2,3\n4,5\n6,4\n8,9\n10,8\n");
    // Replacing characters is a notice, not a failure, so the exit code stays 0. The notice names
    // 😀 once although it occurs twice, in order of first appearance across both names.
    EXPECT_EQ(names.exitCode, 0);
    EXPECT_EQ(names.out, "");
    EXPECT_EQ(names.err, "次の文字は Shift-JIS で保存できないので「?」にしました：😀 𠮷 ü\n");
    // Three characters in the x name give three question marks: one for a character, not one for
    // each of its UTF-8 bytes.
    EXPECT_NE(Slurp(target).find("???"), std::string::npos);
}

TEST_F(Cli, OutputErrorsWriteNoFileAndSayWhy) {
    fs::create_directories(dir_ / "folder");
    File("plain.txt", "");
    const std::string readOnly = File("read-only.txt", "old");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The link's target is its own name, so following it never reaches a file.
    fs::create_symlink("loop", dir_ / "loop");
    struct Case {
        std::string name;
        std::string reason;
    };
    const Case cases[] = {
        {"nowhere/r.txt", "フォルダがありません"},
        {"folder", "フォルダと同じ名前です"},
        {"read-only.txt", "読み取り専用のファイルです"},
        {"loop", "リンクが循環しています"},
        {"plain.txt/r.txt", "途中の名前がフォルダではありません"},
    };
    for (const auto& c : cases) {
        const std::string target = (dir_ / c.name).string();
        // The scores are valid, so the output path is the only thing that can fail. The results
        // must not turn up on standard output instead.
        const Outcome o = Run("deviation --output '" + target + "'", "45\n60\n");
        EXPECT_EQ(o.exitCode, 73) << c.name;
        EXPECT_EQ(o.out, "") << c.name;
        EXPECT_EQ(o.err, "ファイル " + target + " を作成できません（" + c.reason + "）.\n") << c.name;
    }
    EXPECT_EQ(Slurp(readOnly), "old");

    // The path is writable here and the input is at fault: one value fails the check, and two
    // equal x values fail the computation. Neither may leave a file behind.
    const std::string target = (dir_ / "r.txt").string();
    const Outcome check = Run("deviation --output '" + target + "'", "5\n");
    EXPECT_EQ(check.exitCode, 2);
    const Outcome computation = Run("pairs --output '" + target + "'", "3,1\n3,2\n");
    EXPECT_EQ(computation.exitCode, 1);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(Cli, BadUsageExitsSixtyFourWithAReason) {
    struct Case {
        std::string args;
        std::string reason;
    };
    // Each reason is a fragment looked for anywhere in the message, while the program name is
    // checked as its prefix in the loop. The values cover the first number above the range, a
    // wrong letter case (N), an empty value, and a long one cut to 60 characters.
    const Case cases[] = {
        {"deviation " + (dir_ / "missing.txt").string(), "' を読み込めません（ファイルがありません）"},
        {"deviation " + dir_.string(), "を読み込めません（フォルダです）"},
        {"deviation --precision 6", "--precision には 0 から 5 の整数を指定します（'6' は使えません）"},
        {"deviation --precision x", "--precision には 0 から 5 の整数を指定します（'x' は使えません）"},
        {"deviation --precision", "--precision の値がありません"},
        {"deviation --frobnicate", "'--frobnicate' というオプションはありません"},
        {"deviation --x-name a", "--x-name は pairs コマンドのオプションです"},
        {"deviation --x-name=a", "--x-name は pairs コマンドのオプションです"},
        {"deviation --divisor N", "--divisor には n か n-1 を指定します（'N' は使えません）"},
        {"deviation --precision=", "（'' は使えません）"},
        {"deviation --precision=" + std::string(200, '7'),
         "（'" + std::string(60, '7') + "…' は使えません）"},
        {"average", "'average' というコマンドはありません"},
        {"", "コマンドがありません"},
        {"deviation a b", "入力ファイルは一つだけです"},
        {"deviation --output ''", "--output のファイル名が空です"},
        {"pairs --output=", "--output のファイル名が空です"},
        {"sheet --format xlsx", "--format xlsx はファイルに書き出します"},
    };
    for (const auto& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, 64) << c.args;
        EXPECT_EQ(o.out, "") << c.args;
        EXPECT_NE(o.err.find(c.reason), std::string::npos) << c.args << ": " << o.err;
        EXPECT_EQ(o.err.rfind("vorlent-cli: ", 0), 0u) << c.args;
    }
}

TEST_F(Cli, HelpAndVersion) {
    const Outcome help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: vorlent-cli deviation", 0), 0u);
    for (const char* told : {"--precision N", "--divisor n|n-1", "--x-name TEXT", "--y-name TEXT",
                             "--output FILE", "byte-order", "  71  out of memory", "  74  a write error"})
        EXPECT_NE(help.out.find(told), std::string::npos) << told;
    // After a command, its own help: its options only.
    struct Topic {
        const char* command;
        const char* told;
        // An option of another command, which this command's help must leave out.
        const char* notTold;
    };
    for (const Topic& t :
         {Topic{"sheet", "--format tsv|csv|xlsx", "--x-name"}, Topic{"pairs", "--x-name TEXT", "--format"},
          Topic{"deviation", "--divisor n|n-1", "--sheet"}}) {
        const Outcome own = Run(std::string(t.command) + " --help");
        EXPECT_EQ(own.exitCode, 0) << t.command;
        // The " [" right after the command name shows that the usage line goes straight on to the
        // options.
        EXPECT_EQ(own.out.rfind(std::string("usage: vorlent-cli ") + t.command + " [", 0), 0u) << own.out;
        EXPECT_NE(own.out.find(t.told), std::string::npos) << t.command;
        EXPECT_EQ(own.out.find(t.notTold), std::string::npos) << t.command;
        EXPECT_NE(own.out.find("  73  the output file"), std::string::npos) << t.command;
    }
    const Outcome version = Run("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Only the prefix is compared, so a new version number does not break the test.
    EXPECT_EQ(version.out.rfind("vorlent-cli ", 0), 0u);
}

}  // namespace
