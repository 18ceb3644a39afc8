// The import in a child process: whatever the child does, this process
// gets a book or a SpreadsheetError.

#include "contained_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "file_bytes.h"
#include "orcus_import.h"

namespace vorlent {
namespace {

const std::string kBroken =
    "ファイル f を読み込めません：ファイルが壊れています（読み込みが異常終了しました）";

std::string ErrorOf(const std::function<SpreadsheetBook()>& import) {
    try {
        ImportInChildProcess("f", import);
    } catch (const SpreadsheetError& error) {
        return error.what();
    }
    return "no error";
}

// More than a pipe holds at once: the child writes while this side reads.
TEST(ImportInChildProcess, GivesTheChildsBook) {
    SpreadsheetSheet sheet{"成績", {}};
    for (std::size_t r = 0; r < 100'000; ++r) sheet.cells.push_back({r, 1, std::to_string(r), true});
    const SpreadsheetBook book{{sheet, {"空", {}}}};
    EXPECT_EQ(ImportInChildProcess("f", [&] { return book; }), book);
}

TEST(ImportInChildProcess, TheChildsSpreadsheetErrorKeepsItsReason) {
    EXPECT_EQ(ErrorOf([]() -> SpreadsheetBook { throw SpreadsheetError("child", "セルが多すぎます"); }),
              "ファイル f を読み込めません：セルが多すぎます");
    EXPECT_THROW(ImportInChildProcess("f", []() -> SpreadsheetBook { throw std::bad_alloc(); }),
                 std::bad_alloc);
}

TEST(ImportInChildProcess, AChildThatDoesNotFinishIsABrokenFile) {
    const struct {
        const char* what;
        std::function<SpreadsheetBook()> import;
    } cases[] = {
        {"abort", []() -> SpreadsheetBook { std::abort(); }},
        {"killed",
         []() -> SpreadsheetBook {
             ::raise(SIGKILL);
             return {};
         }},
        {"another exception", []() -> SpreadsheetBook { throw std::logic_error("x"); }},
        {"exit without a word", []() -> SpreadsheetBook { ::_exit(0); }},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.import), kBroken) << c.what;
}

void CarryOn(int) {}

// The command line removes its temporary file on SIGTERM and the like; a
// child that ran that handler would carry on as if nothing happened.
TEST(ImportInChildProcess, TheChildDoesNotRunThisProcesssSignalHandlers) {
    const auto previous = std::signal(SIGTERM, CarryOn);
    const std::string error = ErrorOf([]() -> SpreadsheetBook {
        ::raise(SIGTERM);
        return {{{"S", {}}}};
    });
    std::signal(SIGTERM, previous);
    EXPECT_EQ(error, kBroken);
}

// What liborcus or an assertion prints must not land in the sheet written
// to standard output.
TEST(ImportInChildProcess, TheChildsStandardOutputAndErrorGoNowhere) {
    std::FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int savedErr = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDOUT_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    ImportInChildProcess("f", [] {
        // Where the bytes go is what is checked; whether they are written is not.
        [[maybe_unused]] const ssize_t out = ::write(STDOUT_FILENO, "out", 3);
        [[maybe_unused]] const ssize_t err = ::write(STDERR_FILENO, "err", 3);
        return SpreadsheetBook{{{"S", {}}}};
    });
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    EXPECT_EQ(::lseek(::fileno(capture), 0, SEEK_END), 0);
    std::fclose(capture);
}

std::string FixtureBytes(const char* name) {
    return testing::Slurp(std::filesystem::path(VORLENT_SPREADSHEET_TEST_DATA) / name);
}

std::string ProgramErrorOf(const std::string& program, const std::string& bytes) {
    try {
        return ImportInProgram("f", program, bytes) ? "a book" : "not started";
    } catch (const SpreadsheetError& error) {
        return error.what();
    }
}

TEST(ImportInProgram, GivesWhatTheImportGivesHere) {
    const std::string bytes = FixtureBytes("class.ods");
    const std::optional<SpreadsheetBook> book = ImportInProgram("f", VORLENT_IMPORT_PROGRAM_BUILT, bytes);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(*book, ImportWithOrcus(bytes, "f"));
    EXPECT_EQ(ProgramErrorOf(VORLENT_IMPORT_PROGRAM_BUILT, FixtureBytes("encrypted.ods")),
              "ファイル f を読み込めません：パスワードで保護されています");
}

TEST(ImportInProgram, OnlyAProgramThatCannotStartLeavesTheChoiceToTheCaller) {
    const std::string bytes = FixtureBytes("class.ods");
    EXPECT_EQ(ProgramErrorOf("/nonexistent/vorlent-import", bytes), "not started");
    EXPECT_EQ(ProgramErrorOf("/bin/false", bytes), kBroken);
    EXPECT_EQ(ProgramErrorOf("/bin/cat", bytes), kBroken);  // the file back, not a book
}
}  // namespace
}  // namespace vorlent
