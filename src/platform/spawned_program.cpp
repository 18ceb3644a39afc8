/*
 * Runs a helper program and streams its standard output back through a pipe. The constructor makes
 * the pipe and starts the child; ReadToTheEnd polls the pipe, hands on each piece and then waits
 * for the child to exit, with one deadline over both steps. A pid_ above 0 marks a child still to
 * be waited for: ReadToTheEnd clears it once done, and otherwise the destructor kills and reaps
 * the child.
 */
#include "platform/spawned_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <thread>

namespace vorlent {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;

[[noreturn]] void Fail(int error) { throw std::system_error(error, std::generic_category()); }

// posix_spawn's file actions and attributes, released on every way out.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    // A constructor that throws gets no destructor call, so a failure of the second init must
    // release the first object by hand.
    SpawnSetup() {
        if (const int error = ::posix_spawn_file_actions_init(&actions)) Fail(error);
        if (const int error = ::posix_spawnattr_init(&attributes)) {
            ::posix_spawn_file_actions_destroy(&actions);
            Fail(error);
        }
    }
    ~SpawnSetup() {
        ::posix_spawnattr_destroy(&attributes);
        ::posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// exit(3) gives 3; an end by SIGKILL gives -1.
int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int Reap(pid_t pid) {
    int status = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(pid, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    return reaped > 0 ? ExitStatus(status) : -1;
}

// The program's exit status once it has ended, by `deadline`; nothing when it
// is still running then. A program may close its output and go on.
std::optional<int> ReapBy(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    // The pauses double from 200 µs up to 12800, then stay at 20000. Each is cut to the time left,
    // so a last look is taken at about the deadline.
    auto interval = std::chrono::microseconds(200);
    for (;;) {
        int status = 0;
        const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
        if (reaped > 0) return ExitStatus(status);
        // There is no child to wait for here, so this counts as an unknown status, not as a
        // timeout that would make the caller kill the pid.
        if (reaped < 0 && errno != EINTR) return -1;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= left.zero()) return std::nullopt;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(interval, left));
        interval = std::min(interval * 2, decltype(interval)(20000));
    }
}

}  // namespace

SpawnedProgram::SpawnedProgram(const std::string& program, const std::vector<std::string>& environment,
                               int input) {
    int ends[2];
    // Close-on-exec keeps both ends out of the started program; a stray copy of the write end
    // there would hold back the end of the output.
    if (::pipe2(ends, O_CLOEXEC) != 0) Fail(errno);
    output_ = ends[0];
    const int writeEnd = ends[1];

    SpawnSetup setup;
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    // These calls return their error instead of setting errno. The first failure skips all later
    // steps, the spawn included, and reaches the cleanup at the end.
    int error = ::posix_spawn_file_actions_adddup2(&setup.actions, input, STDIN_FILENO);
    if (!error) error = ::posix_spawn_file_actions_adddup2(&setup.actions, writeEnd, STDOUT_FILENO);
    if (!error)
        error = ::posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!error) error = ::posix_spawnattr_setsigdefault(&setup.attributes, &all);
    if (!error) error = ::posix_spawnattr_setsigmask(&setup.attributes, &none);
    if (!error)
        error = ::posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::string name = program;
    char* const arguments[] = {name.data(), nullptr};
    std::vector<std::string> variables = environment;
    std::vector<char*> pointers;
    for (std::string& variable : variables) pointers.push_back(variable.data());
    pointers.push_back(nullptr);
    if (!error)
        error =
            ::posix_spawn(&pid_, name.c_str(), &setup.actions, &setup.attributes, arguments, pointers.data());
    ::close(writeEnd);  // so that the pipe ends when the program's end closes
    // The destructor does not run after a throw from here, so the read end is closed now.
    if (error) {
        pid_ = -1;
        ::close(output_);
        output_ = -1;
        Fail(error);
    }
}

SpawnedProgram::~SpawnedProgram() {
    if (output_ >= 0) ::close(output_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Reap(pid_);
    }
}

SpawnedProgram::Ending SpawnedProgram::ReadToTheEnd(const std::function<void(std::string_view)>& take,
                                                    std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    std::string piece(kReadSize, '\0');
    Ending ending;
    for (;;) {
        // Rounded down to whole milliseconds: with 0.9 ms left the time counts as over.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            ending.timedOut = true;
            break;
        }
        pollfd ready{output_, POLLIN, 0};
        // Capped at a minute so that a long limit fits poll's int; a poll that returns 0 only
        // leads back to the deadline check.
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled < 0) Fail(errno);
        if (polled == 0) continue;
        const ssize_t read = ::read(output_, piece.data(), piece.size());
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) Fail(errno);
        if (read == 0) break;
        // The view points into `piece`, which the next read overwrites. If `take` throws, pid_ is
        // still set and the destructor ends the program.
        take(std::string_view(piece.data(), static_cast<std::size_t>(read)));
    }
    if (!ending.timedOut) {
        const std::optional<int> status = ReapBy(pid_, deadline);
        ending.timedOut = !status.has_value();
        if (status) ending.status = *status;
    }
    if (ending.timedOut) {
        ::kill(pid_, SIGKILL);
        Reap(pid_);
    }
    // The child has been waited for, so its number may be given to another process; the destructor
    // must not signal it.
    pid_ = -1;
    return ending;
}

}  // namespace vorlent
