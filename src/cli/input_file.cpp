/*
 * Reads a whole file, or standard input for "-", into one string of unchanged bytes, and throws a
 * UsageError with the system's reason when opening or reading fails.
 */
#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli_options.h"

namespace vorlent::cli {

std::string ReadInput(const std::string& path) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const std::string shownName = standardInput ? "standard input" : "'" + path + "'";
    auto fail = [&](int error) -> UsageError {
        return UsageError{"cannot read " + shownName + ": " + std::strerror(error)};
    };
    if (fd < 0) throw fail(errno);

    std::string content;
    struct stat info {};
    // Just a saving of reallocations: for a pipe it is skipped, and the loop reads to the end
    // whatever size was reported.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal came before any data; nothing is lost by reading again.
            if (errno == EINTR) continue;
            // Saved first, because close may change errno.
            const int error = errno;
            if (!standardInput) close(fd);
            throw fail(error);
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    if (!standardInput) close(fd);
    return content;
}

}  // namespace vorlent::cli
