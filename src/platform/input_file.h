#pragma once
// Reading the whole input into one buffer.

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorlent {

// The input cannot be read; what() names it and the system's reason:
// "cannot read 'data.txt': No such file or directory".
class InputReadError : public std::runtime_error {
public:
    InputReadError(const std::string& path, int error);
    const std::string& path() const { return path_; }
    int error() const { return error_; }

private:
    std::string path_;
    int error_;
};

// Which file a regular file is, whatever the name it is reached by (a link,
// another hard link, standard input redirected from it).
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file `path` leads to, links followed; nullopt
// when there is none (no such file, a folder, a pipe, a device).
std::optional<FileIdentity> RegularFileIdentity(const std::string& path);

// The bytes of a file or of standard input, in one block of memory that the
// lines and numbers are read from in place.
class InputText {
public:
    InputText() = default;
    ~InputText();
    InputText(InputText&& other) noexcept;
    InputText& operator=(InputText&& other) noexcept;

    // The bytes as read (DecodeInput makes them text).
    std::string_view bytes() const;
    // The file read, when it is a regular file (standard input too).
    const std::optional<FileIdentity>& identity() const { return identity_; }

private:
    friend InputText ReadInput(const std::string& path, std::size_t budget);
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::optional<FileIdentity> identity_;
};

// How many input bytes a run takes on: a quarter of the memory the process
// may use (physical memory, or less under ulimit -v / -d), since the values
// and the result need up to three times the input besides.
std::size_t InputBudget();

// The whole content of a file, or of standard input for "-". Throws
// InputReadError when it cannot be opened or read (a missing file, a
// folder, no permission), std::bad_alloc when it holds more than `budget`
// bytes.
InputText ReadInput(const std::string& path, std::size_t budget);

}  // namespace vorlent
