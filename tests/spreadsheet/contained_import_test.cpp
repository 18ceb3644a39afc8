// The import in the import program: whatever the program does, this process
// gets a book or a SpreadsheetError.

#include "spreadsheet/contained_import.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "file_bytes.h"
#include "spreadsheet/orcus_import.h"

namespace vorlent {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kBroken =
    "ファイル f を読み込めません：ファイルが壊れています（読み込みが異常終了しました）";

std::string FixtureBytes(const char* name) {
    return testing::Slurp(fs::path(VORLENT_SPREADSHEET_TEST_DATA) / name);
}

class ImportInProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vorlent-import-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A stand-in for the import program: a shell script.
    std::string Script(const std::string& leaf, const std::string& body) const {
        const fs::path path = dir_ / leaf;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    static std::string ErrorOf(const std::string& program, const std::string& bytes,
                               std::chrono::milliseconds limit = kImportTimeLimit) {
        try {
            ImportInProgram("f", program, bytes, limit);
        } catch (const SpreadsheetError& error) {
            return error.what();
        }
        return "a book";
    }

    // A program that sends `book` the way the import program does.
    std::string Sending(const std::string& leaf, const SpreadsheetBook& book,
                        const std::string& before = "") {
        const fs::path wire = dir_ / (leaf + ".wire");
        const int fd = ::open(wire.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_EQ(WriteImportResult(fd, [&] { return book; }), 0);
        ::close(fd);
        return Script(leaf, before + "exec cat '" + wire.string() + "'");
    }

    fs::path dir_;
};

TEST_F(ImportInProgramTest, GivesWhatTheImportGivesHere) {
    const std::string bytes = FixtureBytes("class.ods");
    EXPECT_EQ(ImportInProgram("f", VORLENT_IMPORT_PROGRAM_BUILT, bytes), ImportWithOrcus(bytes, "f"));
    EXPECT_EQ(ErrorOf(VORLENT_IMPORT_PROGRAM_BUILT, FixtureBytes("encrypted.ods")),
              "ファイル f を読み込めません：パスワードで保護されています");
}

// More than a pipe holds at once: the program writes while this side reads.
TEST_F(ImportInProgramTest, ReadsABookLargerThanThePipe) {
    SpreadsheetSheet sheet{"成績", {}};
    for (std::size_t r = 0; r < 100'000; ++r) sheet.cells.push_back({r, 1, std::to_string(r), true});
    const SpreadsheetBook book{{sheet, {"空", {}}}};
    EXPECT_EQ(ImportInProgram("f", Sending("import", book), ""), book);
}

TEST_F(ImportInProgramTest, AProgramThatFailsIsABrokenFileOrNamedAsMissing) {
    const std::string bytes = FixtureBytes("class.ods");
    EXPECT_EQ(ErrorOf((dir_ / "nonexistent").string(), bytes),
              "ファイル f を読み込めません：読み込み用のプログラム vorlent-import が見つかりません");
    EXPECT_EQ(ErrorOf("/bin/false", bytes), kBroken);
    EXPECT_EQ(ErrorOf("/bin/cat", bytes), kBroken);  // the file back, not a book
    // What it prints on standard error goes nowhere, and is no book either.
    EXPECT_EQ(ErrorOf(Script("noisy", "echo complaint >&2; exit 0"), bytes), kBroken);
}

// The command line ignores SIGPIPE and catches SIGTERM to remove its
// temporary file; the program starts with every signal at its default.
TEST_F(ImportInProgramTest, TheProgramStartsWithDefaultSignals) {
    const auto previous = std::signal(SIGTERM, SIG_IGN);
    const std::string error =
        ErrorOf(Sending("stopped", SpreadsheetBook{{{"S", {}}}}, "kill -TERM $$; sleep 1; "), "");
    std::signal(SIGTERM, previous);
    EXPECT_EQ(error, kBroken);
}

TEST_F(ImportInProgramTest, AProgramThatTakesTooLongIsKilled) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorOf(Script("slow", "exec sleep 30"), "", 300ms),
              "ファイル f を読み込めません：読み込みに時間がかかりすぎるので中止しました");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

}  // namespace
}  // namespace vorlent
