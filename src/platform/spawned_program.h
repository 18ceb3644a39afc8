#pragma once
// A helper program started with posix_spawn, its output read through a pipe.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlent {

// Starts `program` (no arguments besides its name) with `environment`
// ("NAME=value" each), `input` as its standard input, its standard output
// into a pipe and its standard error to /dev/null, every signal at its
// default action and none blocked, so that this process's handlers and
// mask do not carry over. Destroyed before the program has ended, it kills
// the program and waits for it.
class SpawnedProgram {
public:
    // Throws std::system_error with the system's error when the pipe or
    // the process cannot be made, or the program cannot be run (ENOENT,
    // EACCES, ...).
    SpawnedProgram(const std::string& program, const std::vector<std::string>& environment, int input);
    ~SpawnedProgram();
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    struct Ending {
        bool timedOut = false;  // killed when the time limit passed
        int status = -1;        // the exit status; -1 when ended by a signal
    };

    // Gives each piece of the output, as it comes, to `take`, until the
    // program closes its output; then waits for it to end. Kills it when it
    // has not ended within `limit`, whether or not its output is closed. An exception from `take` kills the
    // program and passes through.
    Ending ReadToTheEnd(const std::function<void(std::string_view)>& take, std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

}  // namespace vorlent
