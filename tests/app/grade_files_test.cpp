// A grade kept as one file per class, joined into one table: each file read
// as the class sheet reads it alone, whatever its encoding or separator.

#include "app/grade_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vorlent;

class GradeFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorlent-grade-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The files, each holding its bytes, as the command line reads them.
    GradeFilesRequest Request(const std::vector<std::pair<std::string, std::string>>& files) {
        GradeFilesRequest request;
        for (const auto& [name, bytes] : files) {
            const fs::path path = dir_ / name;
            std::ofstream(path, std::ios::binary) << bytes;
            request.files.push_back({path.string(), ReadInput(path.string(), InputBudget())});
        }
        return request;
    }

    fs::path dir_;
};

TEST(GradeClassName, IsTheFileNameWithoutFolderAndSuffix) {
    EXPECT_EQ(GradeClassName("1組.csv"), "1組");
    EXPECT_EQ(GradeClassName("/home/先生/2年/3組.xlsx"), "3組");
    EXPECT_EQ(GradeClassName("A組"), "A組");
    EXPECT_EQ(GradeClassName("2年.1組.txt"), "2年.1組");
}

// A UTF-8 CSV with a byte-order mark, its name quoted around a comma, and a
// Shift-JIS TSV with CR LF and a full-width score: one table, tab-separated.
TEST_F(GradeFilesTest, JoinsFilesOfEveryEncodingUnderOneHeader) {
    GradeFilesResult joined =
        JoinGradeFiles(Request({{"1組.csv", "\xEF\xBB\xBF名前,国語,数学\n\"青木, 花子\",70,60\n上田,75,90\n"},
                                {"2組.txt",
                                 "\x96\xbc\x91O\t\x8d\x91\x8c\xea\t\x90\x94\x8aw\r\n"  // 名前 国語 数学
                                 "\x8d\xb2\x93\xa1\t72\t\x82W\x82O\r\n"}}));           // 佐藤 72 ８０
    ASSERT_FALSE(joined.Failed()) << joined.mismatch;
    EXPECT_EQ(joined.text,
              "組\t名前\t国語\t数学\n"
              "1組\t青木, 花子\t70\t60\n"
              "1組\t上田\t75\t90\n"
              "2組\t佐藤\t72\t８０\n");

    const SheetCommandResult sheet =
        RunSheetCommandOnText(std::move(joined.text), GradeSheetOptions({}), SheetHints::kCommandLine);
    ASSERT_FALSE(sheet.Failed()) << sheet.message;
    const ClassSheet& grade = sheet.results->sheet;
    ASSERT_TRUE(grade.groups);
    EXPECT_EQ(grade.groups->column, 0u);
    EXPECT_EQ(grade.groups->names, (std::vector<std::string>{"1組", "2組"}));
    EXPECT_EQ(grade.InputCell(0, 1), "青木, 花子");
    ASSERT_EQ(grade.scoreColumns.size(), 2u);  // 国語, 数学: 組 is never a subject
    EXPECT_EQ(grade.NameOf(grade.scoreColumns[1]), "数学");
    EXPECT_EQ(grade.ScoreAt(grade.scoreColumns[1], 2)->rank, 2u);  // ８０ read as 80
}

TEST_F(GradeFilesTest, NamesTheFirstFileThatCannotJoin) {
    // Without a header the columns are 列1, 列2, …, which no header matches.
    const GradeFilesResult noHeader = JoinGradeFiles(Request({{"1組.csv", "名前,国語\n青木,70\n上田,75\n"},
                                                              {"2組.csv", "名前,国語\n石井,80\n大野,60\n"},
                                                              {"3組.csv", "江藤,80\n加藤,90\n"}}));
    EXPECT_EQ(noHeader.mismatch, "3組.csv の見出しが 1組.csv と違います");
    EXPECT_TRUE(noHeader.text.empty());

    const GradeFilesResult notText = JoinGradeFiles(
        Request({{"1組.csv", "名前,国語\n青木,70\n上田,75\n"}, {"2組.csv", "\x80\x80\xa0\xfd,1\n"}}));
    ASSERT_TRUE(notText.fileFailure);
    EXPECT_EQ(notText.fileFailure->failure, SheetFailure::kNotText);
    EXPECT_EQ(notText.failedPath, (dir_ / "2組.csv").string());
    EXPECT_TRUE(notText.mismatch.empty());
}

}  // namespace
