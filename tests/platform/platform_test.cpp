// The platform library's own promises: the two halves and the huge-page
// blocks. (Safe file writing is tested through write_result_file and, for
// its named temporary file, in safe_file_test; the import program's start
// through contained_import and in spawned_program_test.)

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/huge_page_memory.h"
#include "platform/locale_separator.h"
#include "platform/two_thread_halves.h"

namespace vorlent {
namespace {

TEST(TwoThreadHalves, RunsBothHalvesOnTwoThreadsWhenAsked) {
    for (const int threads : {1, 2}) {
        const TwoThreadHalves halves(threads);
        std::thread::id ran[2];
        halves.Run([&](int h) { ran[h] = std::this_thread::get_id(); });
        EXPECT_EQ(ran[0], std::this_thread::get_id());
        EXPECT_EQ(ran[1] != ran[0], threads == 2) << threads;
        EXPECT_EQ(halves.SideBySide(), threads == 2);
    }
    EXPECT_FALSE(HalvesInOrder().SideBySide());
}

// Whichever half fails first in time, the first half's error is the one
// seen, as when they run in order; the other half still ends.
TEST(TwoThreadHalves, TheFirstHalfsErrorWins) {
    for (const int threads : {1, 2}) {
        std::atomic<int> ended{0};
        try {
            TwoThreadHalves(threads).Run([&](int h) {
                if (h == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++ended;
                throw std::runtime_error(h == 0 ? "first" : "second");
            });
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "first") << threads;
        }
        if (threads == 2) {
            EXPECT_EQ(ended, 2);
        }
        try {
            TwoThreadHalves(threads).Run([](int h) {
                if (h == 1) throw std::runtime_error("second");
            });
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "second") << threads;
        }
    }
}

// A small input is read in order; a large one side by side where the
// machine has the processors.
TEST(HalvesFor, SplitsOnlyALargeInput) {
    const std::string small(256 * 1024 - 1, '1');
    const std::string large(256 * 1024, '1');
    EXPECT_EQ(&HalvesFor(small), &HalvesInOrder());
    EXPECT_EQ(HalvesFor(large).SideBySide(), UsefulThreads() >= 2);
}

TEST(HugePageMemory, BlocksOfEverySizeAreAlignedAndWritable) {
    HugePageMemory memory;
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    for (const std::size_t bytes :
         {std::size_t{0}, std::size_t{24}, kHugePage - 1, kHugePage, 3 * kHugePage + 5}) {
        void* const p = memory.allocate(bytes, alignof(long double));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(long double), 0u) << bytes;
        if (bytes >= kHugePage) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % kHugePage, 0u) << bytes;
        }
        std::memset(p, 0xA5, bytes);
        memory.deallocate(p, bytes, alignof(long double));
    }
    EXPECT_THROW(static_cast<void>(memory.allocate(SIZE_MAX - 100, 16)), std::bad_alloc);
}

std::string Printed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Under a comma locale the guard gives its thread the full stop, only while
// it lives, and only on its own thread.
TEST(FullStopNumbersInThisThread, HoldsForItsThreadAndLifetime) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no de_DE.UTF-8 (scripts/install-deps.sh makes it)";
    EXPECT_EQ(Printed(72.5), "72,5");
    {
        const FullStopNumbersInThisThread fullStop;
        EXPECT_EQ(Printed(72.5), "72.5");
        std::string other;
        std::thread([&other] { other = Printed(72.5); }).join();
        EXPECT_EQ(other, "72,5");
        {
            const FullStopNumbersInThisThread again;
            EXPECT_EQ(Printed(0.25), "0.25");
        }
        EXPECT_EQ(Printed(0.25), "0.25");
    }
    EXPECT_EQ(Printed(72.5), "72,5");
    std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace vorlent
