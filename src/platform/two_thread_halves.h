#pragma once
// The two halves of a piece of work on two threads.

#include <string_view>

#include "analysis/halves.h"

namespace vorlent {

// Runs work(1) on a second thread while work(0) runs on the calling one,
// when `threads` is 2 or more; otherwise, or when no thread can be
// started, one after the other.
class TwoThreadHalves final : public HalvesRunner {
public:
    explicit TwoThreadHalves(int threads) : threads_(threads) {}

    bool SideBySide() const override { return threads_ >= 2; }
    void Run(const std::function<void(int)>& work) const override;

private:
    int threads_;
};

// Two when the machine has two or more processors, otherwise one.
int UsefulThreads();

// How a command reads its input text: in two halves side by side when the
// text is large enough to gain from it and the machine has the processors,
// otherwise in order.
const HalvesRunner& HalvesFor(std::string_view text);

}  // namespace vorlent
