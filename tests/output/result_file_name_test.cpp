// The file name rule and the exact existence test.

#include "output/files/result_file_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vorlent {
namespace {

namespace fs = std::filesystem;

// The rule is plain appending: nothing is trimmed, an ending already there is not noticed, and an
// empty name is no special case.
TEST(ResultFileName, AppendsTxtToExactlyWhatWasTyped) {
    const std::pair<const char*, const char*> cases[] = {
        {"data", "data.txt"},   {"data.txt", "data.txt.txt"}, {"", ".txt"},
        {" a b ", " a b .txt"}, {"out/r", "out/r.txt"},       {"/tmp/結果", "/tmp/結果.txt"},
    };
    for (const auto& [typed, name] : cases) EXPECT_EQ(ResultFileName(typed), name) << "typed=" << typed;
}

TEST(ResultFileExists, IsAnExactTestOfAFileThatIsNoFolder) {
    const fs::path dir = fs::temp_directory_path() / ("vorlent-exists-" + std::to_string(::getpid()));
    // This folder bears a result file's name, so "data.txt" exists and must still be answered with
    // false.
    fs::create_directories(dir / "data.txt");
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "data1.txt") << "x";
    // A file may really be called this. An exact test finds it, while "data?.txt" must not match
    // data1.txt as a pattern would.
    std::ofstream(dir / "a*b?.txt") << "x";
    fs::create_symlink(dir / "data1.txt", dir / "file-link.txt");
    fs::create_symlink(dir / "folder", dir / "folder-link.txt");
    // The target is never made, so the expected true is for the link's own name being taken.
    fs::create_symlink(dir / "gone", dir / "dangling.txt");

    const std::pair<const char*, bool> cases[] = {
        {"data1.txt", true},
        {"a*b?.txt", true},
        {"data?.txt", false},
        {"*.txt", false},
        {"data*", false},
        {"data.txt", false},
        {"missing.txt", false},
        {"file-link.txt", true},
        {"folder-link.txt", false},
        {"dangling.txt", true},
        {"missing/data1.txt", false},
    };
    for (const auto& [leaf, exists] : cases)
        EXPECT_EQ(ResultFileExists((dir / leaf).string()), exists) << "name=" << leaf;
    // The length 14 keeps the NUL and what follows it (9 + 1 + 4). Cut at the NUL, the name would
    // be that of the existing data1.txt.
    EXPECT_FALSE(ResultFileExists((dir / std::string("data1.txt\0.txt", 14)).string()));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vorlent
