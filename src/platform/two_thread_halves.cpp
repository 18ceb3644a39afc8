#include "platform/two_thread_halves.h"

#include <exception>
#include <system_error>
#include <thread>

namespace vorlent {

void TwoThreadHalves::Run(const std::function<void(int)>& work) const {
    std::thread helper;
    std::exception_ptr second;
    if (threads_ >= 2) {
        try {
            helper = std::thread([&] {
                try {
                    work(1);
                } catch (...) {
                    second = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
        }
    }
    try {
        work(0);
    } catch (...) {
        if (helper.joinable()) helper.join();
        throw;
    }
    if (helper.joinable())
        helper.join();
    else
        work(1);
    if (second) std::rethrow_exception(second);
}

int UsefulThreads() { return std::thread::hardware_concurrency() >= 2 ? 2 : 1; }

// Two threads only for an input whose halves take longer to read than a
// thread (its stack and its malloc arena) takes to set up: a teacher's few
// hundred scores are read quicker on one.
const HalvesRunner& HalvesFor(std::string_view text) {
    constexpr std::size_t kSideBySideFrom = 256 * 1024;
    if (text.size() < kSideBySideFrom) return HalvesInOrder();
    // Made on the first large input only: counting the usable processors
    // reads a file of the system's.
    static const TwoThreadHalves halves(UsefulThreads());
    return halves;
}

}  // namespace vorlent
