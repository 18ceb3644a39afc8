// The floor for vorlent-cli's timing: reads a file whole and converts every
// number in it to a double (std::from_chars), nothing else. A command that
// must at least read and parse its input cannot be much faster than this.
// With --lines it also writes a line for every number, as a command that
// writes each value's figure must: the number's text and its standard score
// with two decimals, in input order, to standard output.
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

// A line per value: its text as read and its standard score with two
// decimals, "text（score）", 64 KiB written at a time. The score is written
// from whole hundredths, the cheapest exact-looking form.
void WriteLines(const std::vector<std::string_view>& texts, const std::vector<double>& values, double sum) {
    const double n = static_cast<double>(values.size());
    const double mean = sum / n;
    double variation = 0;
    for (const double v : values) variation += (v - mean) * (v - mean);
    const double sd = std::sqrt(variation / n);
    std::string out;
    out.reserve(std::size_t{1} << 17);
    char number[32];
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += texts[i];
        out += "（";
        const long long hundredths = std::llround((50 + 10 * (values[i] - mean) / sd) * 100);
        const unsigned long long magnitude = hundredths < 0 ? -hundredths : hundredths;
        if (hundredths < 0) out += '-';
        out.append(number, std::to_chars(number, number + sizeof number, magnitude / 100).ptr);
        out += '.';
        out += static_cast<char>('0' + magnitude % 100 / 10);
        out += static_cast<char>('0' + magnitude % 10);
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
    std::vector<std::string_view> texts;
    while (p < end) {
        double v = 0;
        const auto [next, error] = std::from_chars(p, end, v);
        if (error == std::errc()) {
            sum += v;
            ++count;
            if (lines) {
                values.push_back(v);
                texts.emplace_back(p, static_cast<std::size_t>(next - p));
            }
            p = next;
        }
        if (p < end) ++p;  // the line feed or the comma
    }
    if (lines && count > 1) WriteLines(texts, values, sum);
    std::fprintf(lines ? stderr : stdout, "%zu %.17g\n", count, sum);
    return 0;
}
