#pragma once
// The two halves of a piece of work on two threads.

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

}  // namespace vorlent
