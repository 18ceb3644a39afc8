// The build's vorlent-cli finds the import program beside it, as the
// installed one finds it in libexec: a workbook opens without
// VORLENT_IMPORT_PROGRAM.

#include "class_xlsx_fixture.h"
#include "cli_fixture.h"

namespace cli_test {
namespace {

using ImportProgramCli = Cli;

TEST_F(ImportProgramCli, TheBuildsProgramFindsItBesideItself) {
    const fs::path xlsx = dir_ / "class.xlsx";
    ASSERT_TRUE(vorlent::testing::WriteClassXlsx(xlsx));
    const std::string sheet = "sheet '" + xlsx.string() + "'";
    const Outcome chosen = Run(sheet);
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;

    const Outcome found = RunShell("env -u VORLENT_IMPORT_PROGRAM \"$CLI\" " + sheet);
    EXPECT_EQ(found.exitCode, 0) << found.err;
    EXPECT_EQ(found.out, chosen.out);
    EXPECT_EQ(found.err, chosen.err);

    // A copy of the program with no import program beside it refuses the file, as before.
    const fs::path alone = dir_ / "alone" / "vorlent-cli";
    fs::create_directories(alone.parent_path());
    fs::copy_file(VORLENT_CLI, alone);
    const Outcome refused = RunShell("env -u VORLENT_IMPORT_PROGRAM '" + alone.string() + "' " + sheet);
    EXPECT_EQ(refused.exitCode, 64);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "ファイル " + xlsx.string() +
                               " を読み込めません：読み込み用のプログラム vorlent-import が見つかりません\n");
}

}  // namespace
}  // namespace cli_test
