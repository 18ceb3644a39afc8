#pragma once
// Large blocks of memory in huge pages: faulted in 2 MiB at a time, by the
// thread that fills them.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace vorlent {

// Asks the kernel for transparent huge pages in the whole pages of
// [p, p + bytes) before they are touched. Only a hint, and only for large
// blocks: the kernel may compact memory to find a huge page, which costs
// more than it saves on a small block.
inline void AdviseHugePages(void* p, std::size_t bytes) {
    constexpr std::size_t kWorthIt = std::size_t{16} << 20;
    if (bytes < kWorthIt) return;
    constexpr std::uintptr_t kPage = 4096;
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kPage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace vorlent
