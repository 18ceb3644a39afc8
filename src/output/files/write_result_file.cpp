/*
 * Saves bytes through a SafeFile and turns its errors into those of the save command. The
 * constructor opens the file, Write passes each piece to the ByteWriter, and Commit puts the
 * result in place. A ByteWriter reports failure by a short count, with the reason in errno.
 */
#include "output/files/write_result_file.h"

#include <unistd.h>

#include <cerrno>

#include "output/files/file_errors.h"

namespace vorlent {

std::size_t WriteToDescriptor(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write may store only part, so the loop goes on from `done`; stopping at 0 as well
        // keeps it from spinning without progress.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

namespace {

FileFault FaultOf(const SafeFileError& error) {
    using Refusal = SafeFileError::Refusal;
    switch (error.refusal()) {
        case Refusal::kNulInName:
            return FileFault::kNulInName;
        case Refusal::kRefusedLink:
            return FileFault::kRefusedLink;
        case Refusal::kNotRegularFile:
            return FileFault::kNotRegularFile;
        case Refusal::kReadOnlyFile:
            return FileFault::kReadOnlyFile;
        case Refusal::kNone:
            break;
    }
    // No refusal of SafeFile's own, so the system's number decides.
    return FileFaultOf(error.error());
}

// Only a failure in the kCreate step names the file; any other step counts as a write error.
[[noreturn]] void Rethrow(const SafeFileError& error, const std::string& name) {
    if (error.step() == SafeFileError::Step::kCreate)
        throw FileCreationError(name, FaultOf(error), error.error());
    throw StreamWriteErrorOf(error.error());
}

}  // namespace

ResultFileWriter::ResultFileWriter(const std::string& name, OtherFiles others, ByteWriter writer)
    : name_(name), writer_(std::move(writer)) {
    try {
        file_.emplace(name, others);
    } catch (const SafeFileError& error) {
        Rethrow(error, name_);
    }
}

ResultFileWriter::~ResultFileWriter() = default;

void ResultFileWriter::Write(std::string_view bytes) {
    // Cleared so that a writer that stops short without setting errno is reported as kShortWrite,
    // not with a number left by an earlier call.
    errno = 0;
    if (writer_(file_->fd(), bytes) < bytes.size()) throw StreamWriteErrorOf(errno);
}

void ResultFileWriter::Commit() {
    try {
        file_->Commit();
    } catch (const SafeFileError& error) {
        Rethrow(error, name_);
    }
}

// If Write throws, `file` is destroyed without Commit and the target stays untouched.
void WriteResultFile(const std::string& name, std::string_view bytes, const ByteWriter& writer) {
    ResultFileWriter file(name, OtherFiles::kRefused, writer);
    file.Write(bytes);
    file.Commit();
}

}  // namespace vorlent
