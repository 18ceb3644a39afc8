#pragma once
// Running the built vorlent-cli on small files: standard output, standard
// error and exit code.

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "file_bytes.h"

namespace cli_test {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vorlent-cli-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string File(const std::string& name, const std::string& content) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    static std::string Slurp(const fs::path& path) { return vorlent::testing::Slurp(path); }

    // Runs the program with arguments (already shell-quoted) in the C locale.
    Outcome Run(const std::string& args, const std::string& input = "") {
        return RunShell(std::string(VORLENT_CLI) + " " + args, input);
    }

    // Runs a shell command (which may name the program as $CLI) with `input`
    // on standard input; its standard output goes to a file unless
    // `outputRedirect` sends it elsewhere ("> /dev/full", "| cat > FILE").
    Outcome RunShell(const std::string& commandLine, const std::string& input = "",
                     const std::string& outputRedirect = "") {
        const fs::path in = dir_ / "stdin", out = dir_ / "stdout", err = dir_ / "stderr",
                       code = dir_ / "code";
        std::ofstream(in, std::ios::binary) << input;
        std::ofstream(out, std::ios::binary) << "";
        const std::string command = "( CLI='" + std::string(VORLENT_CLI) + "' LC_ALL=C; export CLI LC_ALL; " +
                                    commandLine + "; echo $? > '" + code.string() + "' ) < '" + in.string() +
                                    "' 2> '" + err.string() + "' " +
                                    (outputRedirect.empty() ? "> '" + out.string() + "'" : outputRedirect);
        if (std::system(command.c_str()) == -1) ADD_FAILURE() << "no shell to run: " << command;
        const std::string exitCode = Slurp(code);
        return {exitCode.empty() ? -1 : std::stoi(exitCode), Slurp(out), Slurp(err)};
    }

    // Whether the C library can load the locale `name` (scripts/install-deps.sh
    // makes de_DE.UTF-8 for the tests of the decimal separator).
    static bool LocaleInstalled(const char* name) {
        const locale_t locale = newlocale(LC_NUMERIC_MASK, name, locale_t{});
        if (locale == locale_t{}) return false;
        freelocale(locale);
        return true;
    }

    fs::path dir_;
};

}  // namespace cli_test
