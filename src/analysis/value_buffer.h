#pragma once
// A large array of values, left uninitialised until written and asked to
// live in huge pages: its pages are faulted in once each, by the thread that
// fills them, 2 MiB at a time.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace vorlent {

// Asks the kernel for transparent huge pages in the whole pages of
// [p, p + bytes) before they are touched. Only a hint.
inline void AdviseHugePages(void* p, std::size_t bytes) {
    constexpr std::uintptr_t kPage = 4096;
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kPage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

class ValueBuffer {
public:
    ValueBuffer() = default;
    explicit ValueBuffer(std::size_t size) : data_(new long double[size]), size_(size) {
        AdviseHugePages(data_.get(), size * sizeof(long double));
    }

    long double* data() { return data_.get(); }
    const long double* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    long double& operator[](std::size_t i) { return data_[i]; }
    long double operator[](std::size_t i) const { return data_[i]; }
    std::span<const long double> span() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<long double[]> data_;
    std::size_t size_ = 0;
};

}  // namespace vorlent
