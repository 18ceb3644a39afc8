#pragma once
// Writing a result file so that a failure never damages the file it replaces.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vorlent {

// Stores `bytes` into the open file `fd` and returns how many were stored:
// all of them, or fewer when the disk is full or the write fails.
using ByteWriter = std::function<std::size_t(int fd, std::string_view bytes)>;

// The ordinary ByteWriter: write(2) until done, an error, or no progress.
std::size_t WriteToDescriptor(int fd, std::string_view bytes);

// Writes `bytes` to the file `name` (taken exactly as given, relative to the
// current directory unless absolute): first to a new temporary file in the
// same folder, then renamed over `name`. Any failure removes the temporary
// file and leaves an existing `name` exactly as it was.
// A new file gets 0666 less the umask; a replaced file keeps its permission
// bits; a link is followed and the file it leads to is replaced.
// Throws FileCreationError(name) when the folder is missing or unwritable,
// `name` is a folder, not a regular file, or holds a NUL, or the existing file
// grants no write permission (mode & 0222 == 0, refused even for root);
// throws StreamWriteError when `writer` stores fewer bytes than given or the
// data cannot be flushed to the disk.
//   WriteResultFile("data.txt", ResultFileBytes(lines));
void WriteResultFile(const std::string& name, std::string_view bytes,
                     const ByteWriter& writer = WriteToDescriptor);

}  // namespace vorlent
