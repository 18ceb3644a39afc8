#include "app/command_halves.h"

#include "platform/two_thread_halves.h"

namespace vorlent {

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
