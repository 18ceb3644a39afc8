/*
 * Gathers small writes in a buffer and sends them to the descriptor in order, until a write fails
 * and its error stops all further output.
 */
#include "cli/output_stream.h"

#include <unistd.h>

#include <cerrno>

namespace vorlent::cli {

OutputStream::OutputStream(int fd, std::size_t capacity)
    : fd_(fd), buffer_(new char[capacity]), capacity_(capacity) {}

bool OutputStream::WriteOut(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return error_ == 0;
}

bool OutputStream::Flush() {
    const bool done = WriteOut({buffer_.get(), used_});
    // The buffer counts as empty even after a failure, so callers can go on writing without
    // overrunning it; those bytes are dropped.
    used_ = 0;
    return done;
}

void OutputStream::WriteLarge(std::string_view bytes) {
    Flush();
    if (bytes.size() >= capacity_ || bytes.size() >= kWrittenDirectly) {
        WriteOut(bytes);
        return;
    }
    std::char_traits<char>::copy(buffer_.get(), bytes.data(), bytes.size());
    used_ = bytes.size();
}

}  // namespace vorlent::cli
