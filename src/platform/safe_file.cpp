#include "platform/safe_file.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>

namespace vorlent {
namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit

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

// The environment variable that asks for the named temporary file even
// where the file system has unnamed ones: for the tests of that way.
constexpr const char* kNamedTemporaryFileVariable = "VORLENT_NAMED_TEMPORARY_FILE";

bool NamedTemporaryFileAsked() {
    const char* const asked = std::getenv(kNamedTemporaryFileVariable);
    return asked != nullptr && std::strcmp(asked, "1") == 0;
}

// A name for a temporary file; random, so that nobody can take the names
// in a shared folder beforehand.
std::string TemporaryLeaf() {
    std::uint64_t bits = 0;
    if (::getentropy(&bits, sizeof bits) != 0) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        static std::atomic<std::uint64_t> counter{0};
        bits = (static_cast<std::uint64_t>(now.tv_nsec) << 20) ^ static_cast<std::uint64_t>(::getpid()) ^
               (++counter << 40);
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(bits));
    return std::string(".vorlent-save-") + digits;
}

// A name for the unnamed file `fd` in `folder`. linkat never follows or
// replaces what stands at the new name, so the name needs no secrecy.
std::string NameTemporaryFile(int fd, int folder) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (unsigned attempt = 0;; ++attempt) {
        const std::string leaf = TemporaryLeaf();
        if (::linkat(AT_FDCWD, self.c_str(), folder, leaf.c_str(), AT_SYMLINK_FOLLOW) == 0) return leaf;
        // Without /proc, the descriptor itself (which needs a privilege).
        if (errno == ENOENT && ::linkat(fd, "", folder, leaf.c_str(), AT_EMPTY_PATH) == 0) return leaf;
        if (errno != EEXIST || attempt == 100) CannotCreate(errno);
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

    const bool namedAsked = NamedTemporaryFileAsked();
    if (!namedAsked) fd_ = ::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        if (!namedAsked && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) CannotCreate(errno);
        // A file system without unnamed files: a named one, removed on any
        // way out, a signal's included. open(2) gives it 0666 less the umask.
        for (unsigned attempt = 0; fd_ < 0; ++attempt) {
            TemporaryNamesChange change;
            const std::string temporary = TemporaryLeaf();
            fd_ = ::openat(folder.get(), temporary.c_str(),
                           O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd_ < 0 && (errno != EEXIST || attempt == 100)) CannotCreate(errno);
            if (fd_ < 0) continue;
            named_ = true;
            temporary_ = temporary;
            place_ = change.List(folder.get(), temporary_.c_str());
        }
    }
    folder_ = folder.release();
    leaf_ = std::move(leaf);
    if (existing_) TakeOverOwnerAndMode(fd_, *existing_);
}

SafeFile::~SafeFile() {
    if (fd_ >= 0) ::close(fd_);
    if (named_) {
        TemporaryNamesChange change;
        ::unlinkat(folder_, temporary_.c_str(), 0);
        change.Unlist(place_);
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
        TemporaryNamesChange change;
        if (!named_) {
            temporary_ = NameTemporaryFile(fd_, folder_);
            named_ = true;
            place_ = change.List(folder_, temporary_.c_str());
        }
        if (::renameat(folder_, temporary_.c_str(), folder_, leaf_.c_str()) != 0) CannotCreate(errno);
        named_ = false;
        change.Unlist(std::exchange(place_, -1));
    }
    const int fd = std::exchange(fd_, -1);
    ::close(fd);
    SyncFolder(folder_);
}

}  // namespace vorlent
