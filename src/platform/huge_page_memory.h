#pragma once
// Large blocks of memory in huge pages: faulted in 2 MiB at a time, by the
// thread that fills them.

#include <cstddef>

#include "analysis/pmr.h"

namespace vorlent {

// Asks the kernel for transparent huge pages in the whole pages of
// [p, p + bytes) before they are touched. Only a hint, and only for large
// blocks: the kernel may compact memory to find a huge page, which costs
// more than it saves on a small block.
void AdviseHugePages(void* p, std::size_t bytes);

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// A private block of `bytes` (kHugePageBytes or more) rounded up to whole huge pages,
// aligned to 2 MiB and given to huge pages; `bytes` becomes the rounded size,
// which munmap takes back. Throws std::bad_alloc.
void* MapHugePages(std::size_t& bytes);

// For the working buffers of one run over many values: a block of 2 MiB or
// more is mapped on its own, aligned to 2 MiB and given to huge pages, so
// that filling it takes one page fault per 2 MiB instead of one per 4 KiB
// (the faults, not the copying, were most of the time of filling such
// buffers). Smaller blocks come from operator new.
class HugePageMemory final : public pmr::memory_resource {
private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const pmr::memory_resource& other) const noexcept override { return this == &other; }
};

// Makes HugePageMemory the default memory resource, which the analyses'
// large buffers come from. Call once at the start, before any of them exist.
void UseHugePagesForLargeBlocks();

}  // namespace vorlent
