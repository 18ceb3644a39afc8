#include "contained_import.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "book_wire.h"
#include "unreadable_reasons.h"

namespace vorlent {
namespace {

constexpr int kExitImportFailed = 3;
constexpr int kExitWriteFailed = 4;
constexpr int kExitNoProgram = 5;
constexpr std::size_t kReadSize = 64 * 1024;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// The child's handlers belong to this process (the command line's removes
// its temporary file): in the child a signal ends it the default way.
// SIGPIPE ends it too, should this side be gone.
void RestoreDefaultSignals() {
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    for (int s = 1; s < NSIG; ++s) {
        struct sigaction current {};
        if (::sigaction(s, nullptr, &current) != 0) continue;
        const bool caught = (current.sa_flags & SA_SIGINFO) != 0 ||
                            (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
        if (caught || s == SIGPIPE) ::sigaction(s, &defaultAction, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
}

// liborcus's complaints and an assertion's message would land among this
// process's output.
void SilenceStandardDescriptors() {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

[[noreturn]] void RunChild(int out, const std::function<SpreadsheetBook()>& import) {
    RestoreDefaultSignals();
    SilenceStandardDescriptors();
    ::_exit(WriteImportResult(out, import));
}

// The import program's environment: this one's, with malloc's arenas on
// huge pages (glibc reads that only when a process starts). liborcus
// builds an .ods's document in hundreds of MiB of small pieces; at 4 KiB a
// page that is about a hundred thousand page faults.
std::vector<std::string> ImportProgramEnvironment() {
    std::vector<std::string> environment;
    std::string tunables = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (text.starts_with("GLIBC_TUNABLES="))
            tunables = std::string(text) + ":glibc.malloc.hugetlb=1";
        else
            environment.emplace_back(text);
    }
    environment.push_back(std::move(tunables));
    return environment;
}

// Runs `program` with `input` as its standard input and `out` as its
// standard output; ends with kExitNoProgram when it cannot be started.
// `arguments` and `variables` are made before the fork, so that the child
// allocates nothing.
[[noreturn]] void RunProgramChild(int out, int input, char* const* arguments, char* const* variables) {
    RestoreDefaultSignals();
    SilenceStandardDescriptors();
    if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0) ::_exit(kExitNoProgram);
    ::execve(arguments[0], arguments, variables);
    ::_exit(kExitNoProgram);
}

// Writes all of `bytes` to `fd`; false on an error.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file's bytes in an anonymous file, to be the program's standard input.
FileDescriptor BytesInMemoryFile(std::string_view bytes) {
    FileDescriptor file(::memfd_create("vorlent-import", MFD_CLOEXEC));
    if (file.get() < 0) return file;
    if (!WriteAll(file.get(), bytes) || ::lseek(file.get(), 0, SEEK_SET) != 0) return FileDescriptor();
    return file;
}

// Reaps the child; if this side gives up early, kills it first, since it
// may be waiting for the pipe to take more.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Its exit status; -1 when it ended by a signal.
    int Wait() {
        int status = 0;
        pid_t reaped;
        do {
            reaped = ::waitpid(pid_, &status, 0);
        } while (reaped < 0 && errno == EINTR);
        pid_ = -1;
        return reaped > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_;
};

SpreadsheetError ChildFailed(std::string_view fileName) {
    return SpreadsheetError(fileName, unreadable::Broken("読み込みが異常終了しました"));
}

SpreadsheetError NoProcess(std::string_view fileName, int error) {
    return SpreadsheetError(
        fileName, "読み込むためのプロセスを作れません（" + std::string(std::strerror(error)) + "）");
}

// Starts a child through `start` (given the pipe's writing end) and builds
// the book it sends. nullopt when the child ended with kExitNoProgram.
std::optional<SpreadsheetBook> BookFromChild(std::string_view fileName,
                                             const std::function<void(int)>& start) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw NoProcess(fileName, errno);
    FileDescriptor in(ends[0]);
    FileDescriptor out(ends[1]);

    const pid_t pid = ::fork();
    if (pid < 0) {
        if (errno == ENOMEM) throw std::bad_alloc();
        throw NoProcess(fileName, errno);
    }
    if (pid == 0) {
        start(out.get());
        ::_exit(kExitNoProgram);  // not reached
    }

    ChildProcess child(pid);
    out.Close();  // so that the pipe ends when the child's end closes
    book_wire::Reader reader;
    std::string piece(kReadSize, '\0');
    for (;;) {
        const ssize_t read = ::read(in.get(), piece.data(), piece.size());
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) throw ChildFailed(fileName);
        if (read == 0) break;
        try {
            reader.Feed(std::string_view(piece.data(), static_cast<std::size_t>(read)));
        } catch (const book_wire::BadWire&) {
            throw ChildFailed(fileName);
        }
    }
    const int status = child.Wait();
    if (status == kExitNoProgram) return std::nullopt;
    if (status != 0) throw ChildFailed(fileName);
    try {
        return reader.Finish(fileName);
    } catch (const book_wire::BadWire&) {
        throw ChildFailed(fileName);
    }
}

}  // namespace

int WriteImportResult(int out, const std::function<SpreadsheetBook()>& import) {
    const book_wire::Sink sink = [out](std::string_view piece) {
        if (!WriteAll(out, piece)) ::_exit(kExitWriteFailed);
    };
    try {
        book_wire::WriteBook(import(), sink);
    } catch (const SpreadsheetError& error) {
        book_wire::WriteError(error.reason(), sink);
    } catch (const std::bad_alloc&) {
        book_wire::WriteOutOfMemory(sink);
    } catch (...) {
        return kExitImportFailed;
    }
    return 0;
}

SpreadsheetBook ImportInChildProcess(std::string_view fileName,
                                     const std::function<SpreadsheetBook()>& import) {
    std::optional<SpreadsheetBook> book =
        BookFromChild(fileName, [&import](int out) { RunChild(out, import); });
    if (!book) throw ChildFailed(fileName);
    return std::move(*book);
}

std::optional<SpreadsheetBook> ImportInProgram(std::string_view fileName, const std::string& program,
                                               std::string_view bytes) {
    const FileDescriptor input = BytesInMemoryFile(bytes);
    if (input.get() < 0) return std::nullopt;
    std::vector<std::string> environment = ImportProgramEnvironment();
    std::vector<char*> variables;
    for (std::string& variable : environment) variables.push_back(variable.data());
    variables.push_back(nullptr);
    std::string name = program;
    char* const arguments[] = {name.data(), nullptr};
    return BookFromChild(fileName,
                         [&](int out) { RunProgramChild(out, input.get(), arguments, variables.data()); });
}

}  // namespace vorlent
