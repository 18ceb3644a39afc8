#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "cli_run.h"

namespace {

// A million lines cost more in faulting in fresh 4 KiB pages than in
// computing; glibc's malloc asks for transparent huge pages when this tunable
// is set before the program starts, which halves the run. The program starts
// itself once more with it, unless the caller set tunables of their own.
void StartAgainWithHugePages(char** argv) {
    if (std::getenv("GLIBC_TUNABLES") != nullptr) return;
    if (setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1) != 0) return;
    execv("/proc/self/exe", argv);
    unsetenv("GLIBC_TUNABLES");  // no /proc: go on as we are
}

}  // namespace

int main(int argc, char** argv) {
    StartAgainWithHugePages(argv);
    static char buffer[1 << 20];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    return vorlent::cli::Main(argc, argv, stdout, stderr);
}
