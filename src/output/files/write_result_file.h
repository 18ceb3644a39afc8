#pragma once
// Writing a result file so that a failure never damages the file it replaces.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/safe_file.h"

namespace vorlent {

// Stores `bytes` into the open file `fd` and returns how many were stored:
// all of them, or fewer when the disk is full or the write fails.
using ByteWriter = std::function<std::size_t(int fd, std::string_view bytes)>;

// The ordinary ByteWriter: write(2) until done, an error, or no progress.
std::size_t WriteToDescriptor(int fd, std::string_view bytes);

// A result file being written piece by piece (see WriteResultFile for the
// rules, and SafeFile for how the system keeps them); the bytes go to a
// temporary file in the target's folder, which Commit renames over the
// target. Destroyed without Commit, the target stays as it was and no
// temporary file is left.
class ResultFileWriter {
public:
    // Throws FileCreationError(name, the system's error number) when the
    // target cannot be created or replaced. OtherFiles::kRefused is the
    // window's save: only regular files are written.
    explicit ResultFileWriter(const std::string& name, OtherFiles others = OtherFiles::kRefused,
                              ByteWriter writer = WriteToDescriptor);
    ~ResultFileWriter();
    ResultFileWriter(const ResultFileWriter&) = delete;
    ResultFileWriter& operator=(const ResultFileWriter&) = delete;

    // Throws StreamWriteError when fewer bytes are stored than given.
    void Write(std::string_view bytes);
    // Throws StreamWriteError when the data cannot be flushed to the disk,
    // FileCreationError when the rename fails.
    void Commit();

private:
    std::string name_;
    std::optional<SafeFile> file_;
    ByteWriter writer_;
};

// Writes `bytes` to the file `name` (taken exactly as given, relative to the
// current directory unless absolute): first to a new temporary file in the
// same folder, then renamed over `name`. Any failure removes the temporary
// file and leaves an existing `name` exactly as it was.
// A new file gets 0666 less the umask; a replaced file keeps its permission
// bits. A link is followed to the file it leads to, which is replaced (or
// created, when the link dangles); the link itself is never replaced. A link
// in a sticky folder that others may write is refused when neither the
// folder's owner nor the caller owns it, as the kernel's protected-symlinks
// rule does, so a planted link cannot redirect the write.
// The errors carry the system's error number (FileCreationError::error()).
// Throws FileCreationError(name) when the folder is missing or unwritable,
// `name` is a folder, not a regular file, or holds a NUL, the existing file
// grants no write permission (mode & 0222 == 0, refused even for root), or a
// link is refused; throws StreamWriteError when `writer` stores fewer bytes
// than given or the data cannot be flushed to the disk.
//   WriteResultFile("data.txt", ResultFileBytes(lines));
void WriteResultFile(const std::string& name, std::string_view bytes,
                     const ByteWriter& writer = WriteToDescriptor);

}  // namespace vorlent
