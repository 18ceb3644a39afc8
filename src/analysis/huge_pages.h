#pragma once
// Large blocks of memory in huge pages: faulted in 2 MiB at a time, by the
// thread that fills them.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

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

// For the working buffers of one run over many values: a block of 2 MiB or
// more is mapped on its own, aligned to 2 MiB and given to huge pages, so
// that filling it takes one page fault per 2 MiB instead of one per 4 KiB
// (the faults, not the copying, were most of the time of filling such
// buffers). Smaller blocks come from operator new.
template <class T>
class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHugePage) return static_cast<T*>(::operator new(bytes));
        const std::size_t mapped = Mapped(bytes);
        // One huge page more than needed, so that an aligned start lies inside.
        void* const p =
            ::mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        const auto raw = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t start = (raw + kHugePage - 1) & ~(kHugePage - 1);
        if (start > raw) ::munmap(p, start - raw);
        if (const std::size_t tail = raw + kHugePage - start)
            ::munmap(reinterpret_cast<void*>(start + mapped), tail);
        ::madvise(reinterpret_cast<void*>(start), mapped, MADV_HUGEPAGE);
        return reinterpret_cast<T*>(start);
    }

    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHugePage)
            ::operator delete(p);
        else
            ::munmap(p, Mapped(bytes));
    }

    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }

private:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
    static std::size_t Mapped(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }
};

template <class T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;
using HugePageString = std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>>;

}  // namespace vorlent
