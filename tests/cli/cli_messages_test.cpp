// What vorlent-cli says and writes where it once misled: an output that is
// the input, input that is no text, the sheet's format and column lists, and
// notices about cells with characters that cannot be seen.

#include <gtest/gtest.h>

#include <string>

#include "cli_fixture.h"

namespace {

using namespace cli_test;

const char* const kClass = "名前,国語,数学\n佐藤,80,72\n鈴木,70,60\n高橋,90,80\n";

TEST_F(Cli, OutputThatIsTheInputIsRefusedBeforeAnythingIsWritten) {
    const std::string in = File("class.csv", kClass);
    const std::string scores = File("scores.txt", "45\n60\n72\n");
    fs::create_symlink(in, dir_ / "link.csv");
    // A hard link has a path of its own and nothing to follow, so comparing resolved paths would
    // not reveal that it is the same file as scores.txt.
    fs::create_hard_link(scores, dir_ / "second.txt");
    struct Case {
        std::string command;
        std::string target;  // as the message names it
    };
    const std::string q = "'";
    // The input reaches the program as a named file, as redirected standard input and as an
    // explicit "-", and the links stand on either side. The message must repeat the target as it
    // was typed, not its resolved path.
    const Case cases[] = {
        {"$CLI sheet --output " + q + in + q + " " + q + in + q, in},
        {"$CLI sheet --output " + q + in + q + " < " + q + in + q, in},
        {"$CLI sheet --format xlsx --output " + q + in + q + " - < " + q + in + q, in},
        {"cd " + q + dir_.string() + q + " && $CLI sheet --output link.csv class.csv", "link.csv"},
        {"cd " + q + dir_.string() + q + " && $CLI sheet --output ./class.csv link.csv", "./class.csv"},
        {"$CLI deviation --output " + q + scores + q + " " + q + scores + q, scores},
        {"cd " + q + dir_.string() + q + " && $CLI pairs --output second.txt < scores.txt", "second.txt"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunShell(c.command);
        EXPECT_EQ(o.exitCode, 73) << c.command;
        EXPECT_EQ(o.out, "") << c.command;
        EXPECT_EQ(o.err, "入力と同じファイルには書き込みません: " + c.target + "\n") << c.command;
    }
    // The commands share these files, so the contents are compared once after the loop: a write by
    // any of them would show here.
    EXPECT_EQ(Slurp(in), kClass);
    EXPECT_EQ(Slurp(scores), "45\n60\n72\n");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.csv"));
    // The four files are class.csv, scores.txt and the two links; RunShell adds stdin, stdout,
    // stderr and code. The count has to come before copy.csv is created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4 + 4)
        << "only the four files and the shell's four: no temporary file";

    // A copy of the input is another file, and is replaced.
    const std::string copy = File("copy.csv", kClass);
    const Outcome copied = Run("sheet --output '" + copy + "' '" + in + "'");
    EXPECT_EQ(copied.exitCode, 0) << copied.err;
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(Slurp(copy).rfind("\xEF\xBB\xBF名前,国語,国語偏差値", 0), 0u);
}

TEST_F(Cli, InputThatIsNoTextIsPlacedInOneLineWithoutTheUsage) {
    // The first bad byte, 0xFF, is the 19th byte, on line 3.
    const std::string bad =
        "名前,点\nA,80\nB,\xFF"
        "70\n";
    const std::string reason =
        "の3行目（先頭から 19 バイト目）に文字でないバイトがあります（UTF-8、Shift-JIS、"
        "バイト順マーク付きの UTF-16 のどれでもありません）\n";
    const Outcome piped = Run("sheet", bad);
    EXPECT_EQ(piped.exitCode, 64);
    EXPECT_EQ(piped.out, "");
    EXPECT_EQ(piped.err, "vorlent-cli: 標準入力" + reason);

    File("bad.txt", bad);
    // Running inside the folder lets the messages name the bare file name instead of a path that
    // changes with each run.
    const std::string inDir = "cd '" + dir_.string() + "' && ";
    const Outcome named = RunShell(inDir + "$CLI deviation bad.txt");
    EXPECT_EQ(named.exitCode, 64);
    EXPECT_EQ(named.err, "vorlent-cli: ファイル 'bad.txt' " + reason);

    const Outcome missing = RunShell(inDir + "$CLI pairs missing.txt");
    EXPECT_EQ(missing.exitCode, 64);
    EXPECT_EQ(missing.err, "vorlent-cli: ファイル 'missing.txt' を読み込めません（ファイルがありません）\n");

    // A mistake in the command line itself is still followed by the usage.
    const Outcome usage = Run("deviation --precision 9");
    EXPECT_EQ(usage.exitCode, 64);
    // The leading newline requires the usage to start on a line of its own, after the message.
    EXPECT_NE(usage.err.find("\nusage: vorlent-cli deviation"), std::string::npos) << usage.err;
}

TEST_F(Cli, SheetFormatFollowsTheOutputFilesExtension) {
    struct Case {
        const char* args;
        const char* name;
        const char* start;
    };
    // The extension is matched without regard to case, an unknown or absent one gives TSV, and an
    // explicit --format wins over it. In "r.csv.d/x" the .csv belongs to the folder, so the file
    // counts as having no extension. CSV starts with a UTF-8 byte-order mark and TSV does not;
    // "PK\x03\x04" is how a ZIP file, and so an xlsx, begins.
    const Case cases[] = {
        {"", "r.xlsx", "PK\x03\x04"},
        {"", "r.csv", "\xEF\xBB\xBF名前,国語,国語偏差値"},
        {"", "R.CSV", "\xEF\xBB\xBF名前,国語,国語偏差値"},
        {"", "r.tsv", "名前\t国語\t国語偏差値"},
        {"", "r.txt", "名前\t国語\t国語偏差値"},
        {"", "r.dat", "名前\t国語\t国語偏差値"},
        {"", "r.csv.d/x", "名前\t国語\t国語偏差値"},
        {"--format tsv", "r.csv", "名前\t国語\t国語偏差値"},
        {"--format csv", "r.xlsx", "\xEF\xBB\xBF名前,国語,国語偏差値"},
    };
    fs::create_directories(dir_ / "r.csv.d");
    for (const Case& c : cases) {
        const fs::path target = dir_ / c.name;
        const Outcome o = Run(std::string("sheet ") + c.args + " --output '" + target.string() + "'", kClass);
        EXPECT_EQ(o.exitCode, 0) << c.args << " " << c.name << ": " << o.err;
        EXPECT_EQ(Slurp(target).rfind(c.start, 0), 0u) << c.args << " " << c.name;
        // r.csv and r.xlsx each occur twice, so a file left over from an earlier case could be
        // mistaken for the output of a later one.
        fs::remove(target);
    }
    // Standard output stays TSV, and deviation keeps its saved file's bytes.
    EXPECT_EQ(Run("sheet --output -", kClass).out.rfind("名前\t国語", 0), 0u);
    const fs::path saved = dir_ / "d.csv";
    EXPECT_EQ(Run("deviation --output '" + saved.string() + "'", "45\n60\n").exitCode, 0);
    // The .csv name changes nothing here: the file starts with the highest score and a Shift-JIS
    // bracket, without a byte-order mark.
    EXPECT_EQ(Slurp(saved).rfind("60\x81\x69", 0), 0u);
}

TEST_F(Cli, EmptyColumnListIsBadUsage) {
    struct Case {
        const char* args;
        const char* reason;
    };
    // A list made up of nothing but separators is as empty as ''. In the last case the valid
    // --scores does not excuse the empty --not-scores.
    const Case cases[] = {
        {"--scores ''", "--scores には列の見出しか番号を指定します（'' は使えません）"},
        {"--scores=,", "--scores には列の見出しか番号を指定します（',' は使えません）"},
        {"--not-scores ''", "--not-scores には列の見出しか番号を指定します（'' は使えません）"},
        {"--scores 国語 --not-scores=", "--not-scores には列の見出しか番号を指定します"},
    };
    for (const Case& c : cases) {
        const Outcome o = Run(std::string("sheet ") + c.args, kClass);
        EXPECT_EQ(o.exitCode, 64) << c.args;
        EXPECT_EQ(o.out, "") << c.args;
        EXPECT_EQ(o.err.rfind(std::string("vorlent-cli: ") + c.reason, 0), 0u) << c.args << ": " << o.err;
    }
    // Empty entries beside a real one are passed over, so stray commas after a heading are no
    // error.
    EXPECT_EQ(Run("sheet --scores 国語,,", kClass).exitCode, 0);
}

TEST_F(Cli, HelpSaysWhatTheInputMayBe) {
    for (const char* args : {"--help", "sheet --help", "deviation --help"}) {
        const std::string help = Run(args).out;
        // These phrases are matched literally, so rewording the help text means changing them here
        // too.
        for (const char* told : {"Shift-JIS", "UTF-16 with a byte-order mark", "LF, CR LF or CR"})
            EXPECT_NE(help.find(told), std::string::npos) << args << ": " << told;
    }
    EXPECT_NE(Run("sheet --help").out.find("tabs when a tab stands outside the quoted cells"),
              std::string::npos);
}

TEST_F(Cli, NoticesShowCharactersThatCannotBeSeen) {
    const Outcome o = Run("sheet",
                          "名前,点\n"
                          "A,80\n"
                          "B,8\u200B0\n"
                          "C,70\n"
                          "D,\"6\n0\"\n"
                          "E,60\n");
    // Cells that are not numbers are left out with a notice and do not make the run fail.
    EXPECT_EQ(o.exitCode, 0);
    for (const char* notice : {"\n3行目の点「8<U+200B>0」は数値でないので除きました。\n",
                               "\n5行目の点「6<U+000A>0」は数値でないので除きました。\n"})
        EXPECT_NE(("\n" + o.err).find(notice), std::string::npos) << o.err;
}

}  // namespace
