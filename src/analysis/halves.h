#pragma once
// Work that falls into two halves which may run side by side.

#include <cstddef>
#include <functional>

namespace vorlent {

// How the two halves of a piece of work are run. The analyses only say
// where their work splits; whoever calls them chooses whether both halves
// run at once (the command line) or one after the other (everyone else).
class HalvesRunner {
public:
    virtual ~HalvesRunner() = default;
    // Whether the halves run at the same time. When not, the work is not
    // split at all: half 0 takes everything and half 1 nothing.
    virtual bool SideBySide() const = 0;
    // Runs work(0) and work(1). An exception of work(0) is the one that
    // comes out, whatever work(1) did.
    virtual void Run(const std::function<void(int)>& work) const = 0;
};

// work(0), then work(1).
const HalvesRunner& HalvesInOrder();

// Where a text splits into two halves at a line start near its middle.
inline std::size_t MiddleLineStart(const char* text, std::size_t size) {
    std::size_t middle = size / 2;
    while (middle < size && text[middle] != '\n') ++middle;
    return middle < size ? middle + 1 : size;
}

}  // namespace vorlent
