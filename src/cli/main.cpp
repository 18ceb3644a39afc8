#include <cstdio>

#include "cli_run.h"

int main(int argc, char** argv) {
    static char buffer[1 << 20];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    return vorlent::cli::Main(argc, argv, stdout, stderr);
}
