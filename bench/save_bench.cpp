// Saving a deviation result of a million lines: the Shift-JIS bytes, the
// safe write (temporary file, fsync, rename), and both together.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "analysis/data_lines.h"
#include "analysis/deviation.h"
#include "app/result_bytes.h"
#include "output/files/write_result_file.h"

namespace {

namespace fs = std::filesystem;

// Scores with two decimals from a fixed linear congruential sequence.
const vorlent::ResultList& MillionLineResult() {
    // Built on the first call and shared by all three benchmarks; each asks for it before its
    // loop, so the computation is never timed.
    static const vorlent::ResultList result = [] {
        vorlent::DataLines lines;
        std::uint64_t state = 12345;
        for (int i = 0; i < 1000000; ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            // The shift keeps the top 31 bits, since the low bits of a sequence modulo 2^64 repeat
            // after short periods; the remainder is 0 to 9999, and 9999 becomes "99.99".
            const unsigned hundredths = static_cast<unsigned>(state >> 33) % 10000;
            lines.push_back(std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100));
        }
        vorlent::ResultList list;
        vorlent::ComputeDeviationResult(lines, 2, list);
        return list;
    }();
    return result;
}

// The process ID keeps simultaneous runs apart. Callers remove the whole directory when done, so
// each benchmark has to call this again to recreate it.
std::string TargetPath() {
    const fs::path dir = fs::temp_directory_path() / ("vorlent-save-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return (dir / "data.txt").string();
}

void BM_ResultFileBytes(benchmark::State& state) {
    const auto& result = MillionLineResult();
    for (auto _ : state) benchmark::DoNotOptimize(vorlent::ResultFileBytes(result));
    // Items are result lines, not scores: a million scores give 1,000,007, with the summary lines.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(result.size()));
}

void BM_WriteResultFile(benchmark::State& state) {
    // Converted ahead of the loop, so that only the write is timed.
    const std::string bytes = vorlent::ResultFileBytes(MillionLineResult());
    const std::string target = TargetPath();
    for (auto _ : state) vorlent::WriteResultFile(target, bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    fs::remove_all(fs::path(target).parent_path());
}

void BM_SaveMillionLines(benchmark::State& state) {
    const auto& result = MillionLineResult();
    const std::string target = TargetPath();
    for (auto _ : state) vorlent::WriteResultFile(target, vorlent::ResultFileBytes(result));
    // Has to come before the removal, as file_size throws when the file is gone.
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(target));
    fs::remove_all(fs::path(target).parent_path());
}

BENCHMARK(BM_ResultFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteResultFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMillionLines)->Unit(benchmark::kMillisecond);

}  // namespace

// Stays outside the unnamed namespace because it defines main.
BENCHMARK_MAIN();
