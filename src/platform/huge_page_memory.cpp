/*
 * Maps large blocks on 2 MiB boundaries and advises the kernel to use huge pages for them.
 * HugePageMemory chooses by size alone, so a block must be freed with the byte count it was
 * requested with: that count selects the way back and the length to unmap.
 */
#include "platform/huge_page_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace vorlent {
namespace {

// Rounds up with a mask, which needs a power of two: 3 MiB becomes 4 MiB.
std::size_t Mapped(std::size_t bytes) { return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1); }

}  // namespace

void AdviseHugePages(void* p, std::size_t bytes) {
    constexpr std::size_t kWorthIt = std::size_t{16} << 20;
    if (bytes < kWorthIt) return;
    constexpr std::uintptr_t kPage = 4096;
    // The start rounds up and the end down, so memory sharing a page with the block's edges is
    // left out.
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kPage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void* MapHugePages(std::size_t& bytes) {
    // Keeps the rounding and the spare page from wrapping past SIZE_MAX.
    if (bytes > SIZE_MAX - 2 * kHugePageBytes) throw std::bad_alloc();
    const std::size_t mapped = Mapped(bytes);
    // One huge page more than needed, so that an aligned start lies inside.
    void* const p =
        ::mmap(nullptr, mapped + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto raw = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t start = (raw + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    if (start > raw) ::munmap(p, start - raw);
    // A mapping that begins 0.5 MiB past a boundary loses 1.5 MiB in front and 0.5 MiB here.
    if (const std::size_t tail = raw + kHugePageBytes - start)
        ::munmap(reinterpret_cast<void*>(start + mapped), tail);
    ::madvise(reinterpret_cast<void*>(start), mapped, MADV_HUGEPAGE);
    bytes = mapped;
    return reinterpret_cast<void*>(start);
}

void* HugePageMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes < kHugePageBytes) return pmr::new_delete_resource()->allocate(bytes, alignment);
    return MapHugePages(bytes);
}

void HugePageMemory::do_deallocate(void* p, std::size_t bytes, std::size_t alignment) {
    if (bytes < kHugePageBytes)
        pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    else
        ::munmap(p, Mapped(bytes));
}

void UseHugePagesForLargeBlocks() {
    static HugePageMemory memory;
    pmr::set_default_resource(&memory);
}

}  // namespace vorlent
