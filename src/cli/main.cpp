#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "cli/cli_run.h"
#include "platform/huge_page_memory.h"
#include "platform/safe_file.h"

namespace {

// Ctrl-C, a hang-up or kill during --output: the temporary file goes, then
// the signal ends the program as it would have.
void RemoveTemporaryFileAndStop(int signal) {
    vorlent::RemovePendingTemporaryFile();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A closed standard output must fail the writes rather than hand its number
// to the input file; a closed standard error is just as quietly reopened.
void HoldClosedStandardDescriptors() {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO})
        if (::fcntl(fd, F_GETFD) < 0) {
            const int opened = ::open("/dev/null", O_RDONLY);
            if (opened >= 0 && opened != fd) {
                ::dup2(opened, fd);
                ::close(opened);
            }
        }
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardDescriptors();
    vorlent::UseHugePagesForLargeBlocks();
    // A closed pipe shows as a write error (exit 74), not as a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, RemoveTemporaryFileAndStop);
    return vorlent::cli::Main(argc, argv, STDOUT_FILENO, stderr);
}
