/*
 * Runs an import in a child process and turns each way it can end into a book or an exception. On
 * the asking side, ImportInProgram puts the file's bytes in a memory file, starts the program on
 * it and feeds its output to ImportedBook, whose Finish judges the exit status. On the program's
 * side, WriteImportResult sends the book, the reason or the lack of memory through one sink. The
 * file's name never crosses over: only the reason is sent, and the asker adds the name.
 */
#include "spreadsheet/contained_import.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "platform/spawned_program.h"
#include "spreadsheet/unreadable_reasons.h"

namespace vorlent {
namespace {

constexpr int kExitImportFailed = 3;
constexpr int kExitWriteFailed = 4;

// Writes all of `bytes` to `fd`; false on an error.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of nothing counts as a failure too, or the loop could spin forever.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

SpreadsheetError ImportFailed(std::string_view fileName) {
    return SpreadsheetError(fileName, unreadable::Broken("読み込みが異常終了しました"));
}

// The file's bytes in an anonymous file, to be the program's standard input.
int BytesInMemoryFile(std::string_view bytes) {
    const int file = ::memfd_create("vorlent-import", MFD_CLOEXEC);
    if (file < 0) return -1;
    // Writing leaves the offset at the end, and the child shares it: without the seek it would
    // read end of file at once.
    if (!WriteAll(file, bytes) || ::lseek(file, 0, SEEK_SET) != 0) {
        // Saved first because close may change errno.
        const int error = errno;
        ::close(file);
        errno = error == 0 ? ENOSPC : error;
        return -1;
    }
    return file;
}

}  // namespace

std::vector<std::string> ImportProgramEnvironment() {
    std::vector<std::string> environment;
    std::string tunables = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // A process's own tunables are kept and ours is added after a colon, so that there is
        // still a single GLIBC_TUNABLES entry.
        if (text.starts_with("GLIBC_TUNABLES="))
            tunables = std::string(text) + ":glibc.malloc.hugetlb=1";
        else
            environment.emplace_back(text);
    }
    environment.push_back(std::move(tunables));
    return environment;
}

void ImportedBook::Feed(std::string_view piece) {
    try {
        reader_.Feed(piece);
    } catch (const book_wire::BadWire&) {
        throw ImportFailed(fileName_);
    }
}

SpreadsheetBook ImportedBook::Finish(int status) {
    // Checked before the reader, so that what a failed program sent is never taken for a book.
    if (status != 0) throw ImportFailed(fileName_);
    try {
        return reader_.Finish(fileName_);
    } catch (const book_wire::BadWire&) {
        throw ImportFailed(fileName_);
    }
}

SpreadsheetError ImportProgramMissing(std::string_view fileName) {
    return SpreadsheetError(fileName, "読み込み用のプログラム vorlent-import が見つかりません");
}

SpreadsheetError ImportNotStarted(std::string_view fileName, int error) {
    return SpreadsheetError(
        fileName, "読み込むためのプロセスを作れません（" + std::string(std::strerror(error)) + "）");
}

SpreadsheetError ImportTookTooLong(std::string_view fileName) {
    return SpreadsheetError(fileName, "読み込みに時間がかかりすぎるので中止しました");
}

SpreadsheetBook ImportInProgram(std::string_view fileName, const std::string& program, std::string_view bytes,
                                std::chrono::milliseconds limit) {
    const int input = BytesInMemoryFile(bytes);
    if (input < 0) {
        if (errno == ENOMEM) throw std::bad_alloc();
        throw ImportNotStarted(fileName, errno);
    }
    struct Closed {
        int fd;
        ~Closed() { ::close(fd); }
    } const closed{input};
    ImportedBook book(fileName);
    SpawnedProgram::Ending ending;
    try {
        SpawnedProgram running(program, ImportProgramEnvironment(), input);
        ending = running.ReadToTheEnd([&](std::string_view piece) { book.Feed(piece); }, limit);
    } catch (const std::system_error& error) {
        const int code = error.code().value();
        if (code == ENOENT) throw ImportProgramMissing(fileName);
        if (code == ENOMEM) throw std::bad_alloc();
        throw ImportNotStarted(fileName, code);
    }
    // Comes before Finish, which would report the killed program's status as a broken file.
    if (ending.timedOut) throw ImportTookTooLong(fileName);
    return book.Finish(ending.status);
}

int WriteImportResult(int out, const std::function<SpreadsheetBook()>& import) {
    const book_wire::Sink sink = [out](std::string_view piece) {
        // Ends the process at once: an output that cannot take the book cannot take an error
        // either.
        if (!WriteAll(out, piece)) ::_exit(kExitWriteFailed);
    };
    try {
        // The import is finished before WriteBook starts, so an error it throws is the first thing
        // written.
        book_wire::WriteBook(import(), sink);
    } catch (const SpreadsheetError& error) {
        book_wire::WriteError(error.reason(), sink);
    } catch (const std::bad_alloc&) {
        book_wire::WriteOutOfMemory(sink);
    } catch (...) {
        // Nothing is sent here; the nonzero status alone makes ImportedBook::Finish report the
        // failure.
        return kExitImportFailed;
    }
    return 0;
}

}  // namespace vorlent
