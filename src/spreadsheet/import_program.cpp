// vorlent-import: the import of a .xlsx or .ods file on its own, started by
// the programs that read spreadsheet files (ImportInProgram). The file's
// bytes come on standard input; the book, or the reason it cannot be read,
// goes to standard output in the book_wire form. Exit status 0 when
// written.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "spreadsheet/contained_import.h"
#include "spreadsheet/orcus_import.h"

int main() {
    vorlent::ReadOdsContentInOneThread();
    std::string bytes;
    // The programs hand over the file in a file of its own: its size is
    // known, and the bytes are not copied as the text doubles.
    struct stat input;
    if (::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode) && input.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(input.st_size));
    std::string piece(64 * 1024, '\0');
    for (;;) {
        const ssize_t read = ::read(STDIN_FILENO, piece.data(), piece.size());
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return 3;
        if (read == 0) break;
        bytes.append(piece.data(), static_cast<std::size_t>(read));
    }
    // Only the book goes to the pipe: what liborcus prints goes nowhere.
    const int out = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (out < 0 || null < 0 || ::dup2(null, STDOUT_FILENO) < 0) return 3;
    return vorlent::WriteImportResult(out, [&bytes] { return vorlent::ImportWithOrcus(bytes, "-"); });
}
