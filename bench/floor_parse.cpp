// The floor for vorlent-cli's timing: reads a file whole and converts every
// number in it to a double (std::from_chars), nothing else. A command that
// must at least read and parse its input cannot be much faster than this.
// With --lines it also writes a line for every number, as a command that
// writes each value's figure must: the number and its standard score with two
// decimals (std::to_chars), in input order, to standard output.
//   floor_parse [--lines] FILE     prints how many numbers and their sum

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A line per value: "value（score）", 64 KiB written at a time.
void WriteLines(const std::vector<double>& values, double sum) {
    const double n = static_cast<double>(values.size());
    const double mean = sum / n;
    double variation = 0;
    for (const double v : values) variation += (v - mean) * (v - mean);
    const double sd = std::sqrt(variation / n);
    std::string out;
    out.reserve(std::size_t{1} << 17);
    char number[64];
    for (const double v : values) {
        out.append(number, std::to_chars(number, number + sizeof number, v).ptr);
        out += "（";
        const double score = 50 + 10 * (v - mean) / sd;
        out.append(number,
                   std::to_chars(number, number + sizeof number, score, std::chars_format::fixed, 2).ptr);
        out += "）\n";
        if (out.size() >= std::size_t{1} << 16) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const bool lines = argc == 3 && std::string_view(argv[1]) == "--lines";
    if (argc != 2 + lines) {
        std::fprintf(stderr, "usage: floor_parse [--lines] FILE\n");
        return 64;
    }
    const char* const path = argv[argc - 1];
    const int fd = ::open(path, O_RDONLY);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        std::perror(path);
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
    std::vector<double> values;
    while (p < end) {
        double v = 0;
        const auto [next, error] = std::from_chars(p, end, v);
        if (error == std::errc()) {
            sum += v;
            ++count;
            p = next;
            if (lines) values.push_back(v);
        }
        if (p < end) ++p;  // the line feed or the comma
    }
    if (lines && count > 1) WriteLines(values, sum);
    std::fprintf(lines ? stderr : stdout, "%zu %.17g\n", count, sum);
    return 0;
}
