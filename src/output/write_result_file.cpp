#include "write_result_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

#include "file_errors.h"

namespace vorlent {
namespace {

struct Target {
    std::string path;                     // where the bytes end up
    std::optional<struct stat> existing;  // the file being replaced, if any
};

// Follows a link to the file it leads to; a dangling link is replaced itself.
Target FindTarget(const std::string& name) {
    // The system calls would end the name at a NUL and write another file.
    if (name.find('\0') != std::string::npos) throw FileCreationError(name);
    struct stat entry {};
    if (::lstat(name.c_str(), &entry) != 0) {
        if (errno == ENOENT) return {name, std::nullopt};
        throw FileCreationError(name);
    }
    std::string path = name;
    if (S_ISLNK(entry.st_mode)) {
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(name.c_str(), nullptr), &std::free);
        if (!real) return {name, std::nullopt};
        path = real.get();
        if (::stat(path.c_str(), &entry) != 0) throw FileCreationError(name);
    }
    // Root may write anything, so the permission bits are checked as well as
    // the access test: a file nobody may write stays read-only for root too.
    if (!S_ISREG(entry.st_mode) || (entry.st_mode & 0222) == 0 ||
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        throw FileCreationError(name);
    return {path, entry};
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A new file beside the target, removed again unless Keep() was called.
class TemporaryFile {
public:
    TemporaryFile(const std::string& folder, const std::string& name) {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            char leaf[32];
            std::snprintf(leaf, sizeof leaf, ".vorlent-save-%08x", static_cast<unsigned>(random()));
            path_ = folder == "/" ? "/" + std::string(leaf) : folder + "/" + leaf;
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) throw FileCreationError(name);
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Keep() { kept_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool kept_ = false;
};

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

void WriteResultFile(const std::string& name, std::string_view bytes, const ByteWriter& writer) {
    const Target target = FindTarget(name);
    const std::string folder = FolderOf(target.path);
    TemporaryFile temporary(folder, name);
    if (target.existing) TakeOverOwnerAndMode(temporary.fd(), *target.existing);

    if (writer(temporary.fd(), bytes) < bytes.size()) throw StreamWriteError();
    if (::fsync(temporary.fd()) != 0 || !temporary.Close()) throw StreamWriteError();
    if (::rename(temporary.path().c_str(), target.path.c_str()) != 0) throw FileCreationError(name);
    temporary.Keep();
    SyncFolder(folder);
}

}  // namespace vorlent
