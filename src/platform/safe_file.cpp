#include "platform/safe_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

namespace vorlent {
namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit

// The named temporary file being written, for RemovePendingTemporaryFile.
int pendingFolder = -1;
char pendingLeaf[NAME_MAX + 1];
volatile std::sig_atomic_t hasPending = 0;

// Blocks the signals that end a run while a named temporary file comes and
// goes, so that the pending name always matches what exists.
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

void SetPending(int folder, const std::string& leaf) {
    std::memcpy(pendingLeaf, leaf.c_str(), leaf.size() + 1);
    pendingFolder = folder;
    hasPending = 1;
}

[[noreturn]] void Fail(SafeFileError::Step step, int error) { throw SafeFileError(step, error); }
[[noreturn]] void CannotCreate(int error) { Fail(SafeFileError::Step::kCreate, error); }
[[noreturn]] void Refuse(int error, SafeFileError::Refusal refusal) {
    throw SafeFileError(SafeFileError::Step::kCreate, error, refusal);
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The folder part of `path` opened (relative to `at`) and its last part.
// Links inside the folder part are the kernel's to follow.
std::pair<Descriptor, std::string> SplitOpen(int at, std::string_view path) {
    const auto slash = path.rfind('/');
    std::string folder = slash == std::string_view::npos ? "." : std::string(path.substr(0, slash));
    if (folder.empty()) folder = "/";
    std::string leaf(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (leaf.empty()) CannotCreate(path.empty() ? ENOENT : EISDIR);
    Descriptor opened(::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (opened.get() < 0) CannotCreate(errno);
    return {std::move(opened), std::move(leaf)};
}

// The kernel's protected-symlinks rule for the link `link` in `folder`.
bool LinkRefused(int folder, const struct stat& link) {
    struct stat held {};
    if (::fstat(folder, &held) != 0) return true;
    const bool sharedSticky = (held.st_mode & S_ISVTX) != 0 && (held.st_mode & S_IWOTH) != 0;
    return sharedSticky && link.st_uid != held.st_uid && link.st_uid != ::geteuid();
}

std::string LinkText(int link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(link, "", text.data(), text.size());
    if (n < 0) CannotCreate(errno);
    if (n == 0 || static_cast<std::size_t>(n) >= text.size()) CannotCreate(ENAMETOOLONG);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

void TakeOverOwnerAndMode(int fd, const struct stat& existing) {
    // Ownership first, since giving a file away clears its set-user-ID bits.
    // Only root may give a file away; anyone else keeps the file as their own.
    // A failure of either leaves a sound file, so neither fails the save.
    [[maybe_unused]] const int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
    [[maybe_unused]] const int moded = ::fchmod(fd, existing.st_mode & 07777);
}

void SyncFolder(int folder) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A name for the unnamed file `fd` in `folder`. linkat never follows or
// replaces what stands at the new name, so the name needs no secrecy.
std::string NameTemporaryFile(int fd, int folder) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (unsigned attempt = 0;; ++attempt) {
        const std::string leaf =
            ".vorlent-save-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        if (::linkat(AT_FDCWD, self.c_str(), folder, leaf.c_str(), AT_SYMLINK_FOLLOW) == 0) return leaf;
        // Without /proc, the descriptor itself (which needs a privilege).
        if (errno == ENOENT && ::linkat(fd, "", folder, leaf.c_str(), AT_EMPTY_PATH) == 0) return leaf;
        if (errno != EEXIST || attempt == 1000) CannotCreate(errno);
    }
}

}  // namespace

SafeFileError::SafeFileError(Step step, int error, Refusal refusal)
    : std::runtime_error(std::strerror(error)), step_(step), error_(error), refusal_(refusal) {}

SafeFile::SafeFile(const std::string& name, OtherFiles others) {
    // The system calls would end the name at a NUL and write another file.
    if (name.find('\0') != std::string::npos) Refuse(EINVAL, SafeFileError::Refusal::kNulInName);
    auto [folder, leaf] = SplitOpen(AT_FDCWD, name);
    struct stat entry {};
    bool found = false;
    for (int hops = 0;; ++hops) {
        Descriptor held(::openat(folder.get(), leaf.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (held.get() < 0) {
            if (errno != ENOENT) CannotCreate(errno);
            break;
        }
        if (::fstat(held.get(), &entry) != 0) CannotCreate(errno);
        if (!S_ISLNK(entry.st_mode)) {
            found = true;
            break;
        }
        if (hops == kMostLinks) CannotCreate(ELOOP);
        if (LinkRefused(folder.get(), entry)) Refuse(EACCES, SafeFileError::Refusal::kRefusedLink);
        const std::string text = LinkText(held.get());
        auto [nextFolder, nextLeaf] = SplitOpen(text[0] == '/' ? AT_FDCWD : folder.get(), text);
        if (::fstatat(nextFolder.get(), nextLeaf.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 &&
            ::fstatat(folder.get(), leaf.c_str(), &entry, 0) == 0) {
            // A link that only the kernel can resolve (/proc/self/fd/1 leads
            // to "pipe:[…]"): what it leads to is written in place.
            if (S_ISREG(entry.st_mode) || S_ISDIR(entry.st_mode) || others == OtherFiles::kRefused)
                Refuse(EINVAL, SafeFileError::Refusal::kNotRegularFile);
            fd_ = ::openat(folder.get(), leaf.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd_ < 0) CannotCreate(errno);
            direct_ = true;
            return;
        }
        folder = std::move(nextFolder);
        leaf = std::move(nextLeaf);
    }

    if (found && !S_ISREG(entry.st_mode)) {
        if (S_ISDIR(entry.st_mode)) CannotCreate(EISDIR);
        if (others == OtherFiles::kRefused) Refuse(EINVAL, SafeFileError::Refusal::kNotRegularFile);
        fd_ = ::openat(folder.get(), leaf.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) CannotCreate(errno);
        direct_ = true;
        return;
    }
    if (found) {
        // Root may write anything, so the permission bits are checked as well
        // as the right to open it for writing: a file nobody may write stays
        // read-only for root too.
        if ((entry.st_mode & 0222) == 0) Refuse(EACCES, SafeFileError::Refusal::kReadOnlyFile);
        const Descriptor writable(
            ::openat(folder.get(), leaf.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (writable.get() < 0) CannotCreate(errno);
        struct stat opened {};
        if (::fstat(writable.get(), &opened) != 0) CannotCreate(errno);
        if (opened.st_dev != entry.st_dev || opened.st_ino != entry.st_ino) CannotCreate(EAGAIN);
        existing_ = opened;
    }

    fd_ = ::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) CannotCreate(errno);
        // A file system without unnamed files: a named one, removed on any
        // way out, a signal's included.
        std::string path = "/proc/self/fd/" + std::to_string(folder.get()) + "/.vorlent-save-XXXXXX";
        const SignalsHeld held;
        fd_ = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd_ < 0) CannotCreate(errno);
        // mkstemp makes 0600; a new file gets what open(2) would give it.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        [[maybe_unused]] const int moded = ::fchmod(fd_, 0666 & ~mask);
        named_ = true;
        temporary_ = path.substr(path.rfind('/') + 1);
        SetPending(folder.get(), temporary_);
    }
    folder_ = folder.release();
    leaf_ = std::move(leaf);
    if (existing_) TakeOverOwnerAndMode(fd_, *existing_);
}

SafeFile::~SafeFile() {
    if (fd_ >= 0) ::close(fd_);
    if (named_) {
        const SignalsHeld held;
        ::unlinkat(folder_, temporary_.c_str(), 0);
        hasPending = 0;
    }
    if (folder_ >= 0) ::close(folder_);
}

void SafeFile::Commit() {
    if (direct_) {
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) Fail(SafeFileError::Step::kWrite, errno);
        return;
    }
    if (::fsync(fd_) != 0) Fail(SafeFileError::Step::kWrite, errno);
    {
        const SignalsHeld held;
        if (!named_) {
            temporary_ = NameTemporaryFile(fd_, folder_);
            named_ = true;
            SetPending(folder_, temporary_);
        }
        if (::renameat(folder_, temporary_.c_str(), folder_, leaf_.c_str()) != 0) CannotCreate(errno);
        named_ = false;
        hasPending = 0;
    }
    const int fd = std::exchange(fd_, -1);
    ::close(fd);
    SyncFolder(folder_);
}

void RemovePendingTemporaryFile() noexcept {
    if (hasPending) ::unlinkat(pendingFolder, pendingLeaf, 0);
}

}  // namespace vorlent
