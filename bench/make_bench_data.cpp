// Writes realistic benchmark input to standard output: exam scores with one
// or two decimals, one per line ("values N") or as x,y pairs ("pairs N"), or
// a class sheet ("sheet N"): a header, then N rows of a name and five whole
// scores, tab-separated, with one score in a hundred 欠.
// The same arguments always give the same bytes.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string Score(std::mt19937_64& rng) {
    std::normal_distribution<double> score(62.0, 14.0);
    double v = score(rng);
    if (v < 0) v = 0;
    if (v > 100) v = 100;
    const int decimals = (rng() & 1) ? 1 : 2;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string WholeScore(std::mt19937_64& rng) {
    std::normal_distribution<double> score(62.0, 14.0);
    if (rng() % 100 == 0) return "欠";
    const double v = score(rng);
    return std::to_string(v < 0 ? 0 : v > 100 ? 100 : static_cast<int>(v + 0.5));
}

void WriteSheet(long count, std::mt19937_64& rng) {
    std::string out = "名前\t国語\t数学\t英語\t理科\t社会\n";
    for (long i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "生徒%07ld", i + 1);
        out += name;
        for (int s = 0; s < 5; ++s) {
            out += '\t';
            out += WholeScore(rng);
        }
        out += '\n';
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "values") != 0 && std::strcmp(argv[1], "pairs") != 0 &&
                      std::strcmp(argv[1], "sheet") != 0)) {
        std::fprintf(stderr, "usage: make_bench_data values|pairs|sheet COUNT\n");
        return 64;
    }
    const bool pairs = std::strcmp(argv[1], "pairs") == 0;
    const long count = std::strtol(argv[2], nullptr, 10);
    std::mt19937_64 rng(20261215);
    if (std::strcmp(argv[1], "sheet") == 0) {
        WriteSheet(count, rng);
        return 0;
    }
    std::string out;
    for (long i = 0; i < count; ++i) {
        out += Score(rng);
        if (pairs) {
            out += ',';
            out += Score(rng);
        }
        out += '\n';
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
