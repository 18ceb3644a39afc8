#pragma once
// Replacing a file so that a failure never damages the file it replaces,
// with what the system guarantees: an unnamed temporary file in the
// target's folder (O_TMPFILE, or a named one made with O_EXCL where the file
// system has none, or where VORLENT_NAMED_TEMPORARY_FILE=1 asks for it, as
// the tests of that way do),
// the target's folder held open from the first look to the rename, links
// walked one by one with O_NOFOLLOW, fsync before the rename.

#include <sys/stat.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/pending_temporary_files.h"

namespace vorlent {

// Why a SafeFile failed: the step and the system's error number.
class SafeFileError : public std::runtime_error {
public:
    enum class Step {
        kCreate,  // the target cannot be created or replaced
        kWrite    // the data cannot be stored or flushed
    };
    // A refusal of this class's own, which the error number alone would not tell.
    enum class Refusal {
        kNone,
        kNulInName,
        kRefusedLink,     // a link planted in a shared sticky folder
        kNotRegularFile,  // refused: only regular files are written
        kReadOnlyFile     // no write permission bit, refused even for root
    };
    SafeFileError(Step step, int error, Refusal refusal = Refusal::kNone);
    Step step() const { return step_; }
    int error() const { return error_; }
    Refusal refusal() const { return refusal_; }

private:
    Step step_;
    int error_;
    Refusal refusal_;
};

// What may stand at the name besides a regular file.
enum class OtherFiles {
    kRefused,         // only regular files are written
    kWrittenDirectly  // a terminal, a pipe, a device: opened and written in place
};

// A file being replaced: fd() takes the new bytes, Commit puts them in
// place. Destroyed without Commit, the target stays as it was and no
// temporary file is left.
// The name is taken exactly as given, relative to the current directory
// unless absolute. A link is followed to the file it leads to, which is
// replaced (or created, when the link dangles); the link itself is never
// replaced. A link in a sticky folder that others may write is refused
// when neither the folder's owner nor the caller owns it (the kernel's
// protected-symlinks rule, kept here whether or not the machine turns it
// on); the rule is checked on the very link and folder that are then used.
// A named temporary file is listed for RemovePendingTemporaryFile from its
// making to its rename or removal.
// A new file gets 0666 less the umask; a replaced file keeps its owner
// (where the caller may give it) and permission bits.
// Throws SafeFileError(kCreate, errno) when the folder is missing or
// unwritable, the name is a folder (EISDIR), holds a NUL or names another
// kind of file that is refused (EINVAL), the existing file grants no write
// permission (EACCES, even for root), or a link is refused (EACCES).
class SafeFile {
public:
    explicit SafeFile(const std::string& name, OtherFiles others = OtherFiles::kRefused);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    int fd() const { return fd_; }
    // Throws SafeFileError(kWrite, errno) when the data cannot be flushed
    // to the disk, (kCreate, errno) when the file cannot be put in place.
    void Commit();

private:
    int folder_ = -1;                      // the target's folder (O_PATH)
    std::string leaf_;                     // the target's name in it
    std::optional<struct stat> existing_;  // the file being replaced, if any
    int fd_ = -1;
    bool direct_ = false;    // written in place, not through a temporary file
    bool named_ = false;     // the temporary file has a name (no O_TMPFILE)
    std::string temporary_;  // that name, in folder_
    int place_ = -1;         // its place in the list a signal handler removes
};

}  // namespace vorlent
