// A started program's output and end, under the time limit whatever the
// program does with its output.

#include "platform/spawned_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace vorlent {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(SpawnedProgram, OutputAndEndWithinTheLimit) {
    struct Case {
        const char* why;
        const char* script;
        std::string output;
        bool timedOut;
        // The exit code, or -1 when the program did not exit by itself. timedOut tells the time
        // limit from a signal.
        int status;
    };
    // With exec, sleep takes the place of the shell, so no second process is left holding the
    // output when the first is stopped.
    const Case cases[] = {
        {"prints and ends", "printf 'book'; exit 3", "book", false, 3},
        {"reads its input", "cat", "input", false, 0},
        {"keeps its output open", "printf 'part'; exec sleep 30", "part", true, -1},
        {"closes its output and goes on", "printf 'all'; exec >&-; exec sleep 30", "all", true, -1},
        {"ends by a signal", "kill -KILL $$", "", false, -1},
    };
    const fs::path script = fs::temp_directory_path() / ("vorlent-spawn-" + std::to_string(::getpid()));
    const fs::path input = script.string() + ".in";
    std::ofstream(input) << "input";
    for (const Case& c : cases) {
        // The unnamed stream is closed before the start, since Linux refuses to run a file that is
        // open for writing.
        std::ofstream(script) << "#!/bin/sh\n" << c.script << "\n";
        fs::permissions(script, fs::perms::owner_all);
        // Opened anew for each case, so that reading starts at the first byte.
        const int in = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(in, 0);
        SpawnedProgram program(script.string(), {"PATH=/usr/bin:/bin"}, in);
        ::close(in);
        std::string output;
        const auto start = std::chrono::steady_clock::now();
        const SpawnedProgram::Ending ending =
            program.ReadToTheEnd([&output](std::string_view piece) { output += piece; }, 500ms);
        // Loose enough for a busy machine, yet well below the 30 seconds of the sleeping scripts,
        // so waiting for their own end would fail.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << c.why;
        EXPECT_EQ(output, c.output) << c.why;
        EXPECT_EQ(ending.timedOut, c.timedOut) << c.why;
        EXPECT_EQ(ending.status, c.status) << c.why;
    }
    fs::remove(script);
    fs::remove(input);
}

}  // namespace
}  // namespace vorlent
