/*
 * Runs both halves in turn on the calling thread; if the first throws, the second never starts and
 * the exception passes through.
 */
#include "analysis/halves.h"

namespace vorlent {
namespace {

class InOrder final : public HalvesRunner {
public:
    bool SideBySide() const override { return false; }
    void Run(const std::function<void(int)>& work) const override {
        work(0);
        work(1);
    }
};

}  // namespace

const HalvesRunner& HalvesInOrder() {
    static const InOrder runner;
    return runner;
}

}  // namespace vorlent
