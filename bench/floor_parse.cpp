// The floor for vorlent-cli's timing: reads a file whole and converts every
// number in it to a double (std::from_chars), nothing else. A command that
// must at least read and parse its input cannot be much faster than this.
//   floor_parse FILE     prints how many numbers and their sum

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor_parse FILE\n");
        return 64;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        std::perror(argv[1]);
        return 66;
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    const char* p = text.data();
    const char* const end = p + got;
    std::size_t count = 0;
    double sum = 0;
    while (p < end) {
        double v = 0;
        const auto [next, error] = std::from_chars(p, end, v);
        if (error == std::errc()) {
            sum += v;
            ++count;
            p = next;
        }
        if (p < end) ++p;  // the line feed or the comma
    }
    std::printf("%zu %.17g\n", count, sum);
    return 0;
}
