#include "write_result_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "file_errors.h"

namespace vorlent {
namespace {

// The temporary file being written, for RemovePendingTemporaryFile.
char pendingPath[PATH_MAX + 1];
volatile std::sig_atomic_t hasPending = 0;

// Blocks the signals that end a run while a temporary file comes and goes,
// so that the pending name always matches what exists.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
        ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

struct Target {
    std::string path;                     // where the bytes end up
    std::optional<struct stat> existing;  // the file being replaced, if any
};

// The creation error for what the last system call left in errno.
[[noreturn]] void FailCreation(const std::string& name) {
    const int error = errno;
    throw FileCreationError(name, FileFaultOf(error), error);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The kernel's protected-symlinks rule: a link in a sticky folder that others
// may write is followed only by its owner or when the folder's owner owns it.
bool LinkRefused(const std::string& link, const struct stat& linkEntry) {
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) return true;
    const bool sharedSticky = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return sharedSticky && linkEntry.st_uid != folder.st_uid && linkEntry.st_uid != ::geteuid();
}

std::optional<std::string> LinkText(const std::string& link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), text.data(), text.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= text.size()) return std::nullopt;
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// Follows links, one by one, to the file they lead to.
Target FindTarget(const std::string& name, OtherFiles others) {
    // The system calls would end the name at a NUL and write another file.
    if (name.find('\0') != std::string::npos) throw FileCreationError(name, FileFault::kNulInName);
    std::string path = name;
    struct stat entry {};
    for (int hops = 0;; ++hops) {
        if (::lstat(path.c_str(), &entry) != 0) {
            if (errno == ENOENT) return {path, std::nullopt};
            FailCreation(name);
        }
        if (!S_ISLNK(entry.st_mode)) break;
        if (hops == 40) throw FileCreationError(name, FileFault::kLinkLoop);
        if (LinkRefused(path, entry)) throw FileCreationError(name, FileFault::kRefusedLink);
        const std::optional<std::string> text = LinkText(path);
        if (!text) FailCreation(name);
        const std::string next = (*text)[0] == '/' ? *text : FolderOf(path) + "/" + *text;
        struct stat nextEntry {
        }, resolved{};
        // A link that only the kernel can resolve (/proc/self/fd/1 leads to
        // "pipe:[…]") is left to it.
        if (::lstat(next.c_str(), &nextEntry) != 0 && ::stat(path.c_str(), &resolved) == 0) {
            entry = resolved;
            break;
        }
        path = next;
    }
    if (!S_ISREG(entry.st_mode)) {
        if (others == OtherFiles::kWrittenDirectly && !S_ISDIR(entry.st_mode)) return {path, entry};
        throw FileCreationError(name,
                                S_ISDIR(entry.st_mode) ? FileFault::kIsFolder : FileFault::kNotRegularFile);
    }
    // Root may write anything, so the permission bits are checked as well as
    // the access test: a file nobody may write stays read-only for root too.
    if ((entry.st_mode & 0222) == 0) throw FileCreationError(name, FileFault::kReadOnlyFile);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) FailCreation(name);
    return {path, entry};
}

int CreateTemporaryFile(const std::string& folder, std::string& path) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char leaf[32];
        std::snprintf(leaf, sizeof leaf, ".vorlent-save-%08x", static_cast<unsigned>(random()));
        path = folder == "/" ? "/" + std::string(leaf) : folder + "/" + leaf;
        if (path.size() > PATH_MAX) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const SignalsHeld held;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::memcpy(pendingPath, path.c_str(), path.size() + 1);
            hasPending = 1;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

void TakeOverOwnerAndMode(int fd, const struct stat& existing) {
    // Ownership first, since giving a file away clears its set-user-ID bits.
    // Only root may give a file away; anyone else keeps the file as their own.
    // A failure of either leaves a sound file, so neither fails the save.
    [[maybe_unused]] const int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
    [[maybe_unused]] const int moded = ::fchmod(fd, existing.st_mode & 07777);
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::size_t WriteToDescriptor(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

ResultFileWriter::ResultFileWriter(const std::string& name, OtherFiles others, ByteWriter writer)
    : name_(name), writer_(std::move(writer)) {
    const Target target = FindTarget(name, others);
    target_ = target.path;
    if (target.existing && !S_ISREG(target.existing->st_mode)) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) FailCreation(name);
        return;
    }
    fd_ = CreateTemporaryFile(FolderOf(target_), temporary_);
    if (fd_ < 0) FailCreation(name);
    if (target.existing) TakeOverOwnerAndMode(fd_, *target.existing);
}

ResultFileWriter::~ResultFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) {
        const SignalsHeld held;
        ::unlink(temporary_.c_str());
        hasPending = 0;
    }
}

void ResultFileWriter::Write(std::string_view bytes) {
    errno = 0;
    if (writer_(fd_, bytes) < bytes.size()) throw StreamWriteErrorOf(errno);
}

void ResultFileWriter::Commit() {
    const int fd = fd_;
    fd_ = -1;
    if (temporary_.empty()) {
        if (::close(fd) != 0) throw StreamWriteErrorOf(errno);
        return;
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        throw StreamWriteErrorOf(error);
    }
    if (::close(fd) != 0) throw StreamWriteErrorOf(errno);
    {
        const SignalsHeld held;
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) FailCreation(name_);
        temporary_.clear();
        hasPending = 0;
    }
    SyncFolder(FolderOf(target_));
}

void WriteResultFile(const std::string& name, std::string_view bytes, const ByteWriter& writer) {
    ResultFileWriter file(name, OtherFiles::kRefused, writer);
    file.Write(bytes);
    file.Commit();
}

void RemovePendingTemporaryFile() noexcept {
    if (hasPending) ::unlink(pendingPath);
}

}  // namespace vorlent
