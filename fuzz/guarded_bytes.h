#pragma once
// An input laid so that its last byte is the last of a page whose next page
// cannot be read: a read past its end stops the run at once, also inside
// liborcus, which is not instrumented. Longer inputs than the region holds
// are copied to the heap, where AddressSanitizer watches our own reads.

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

class GuardedBytes {
public:
    GuardedBytes(const void* data, std::size_t size) {
        static char* const region = Region();
        if (size <= kRoom) {
            char* const at = region + kRoom - size;
            std::memcpy(at, data, size);
            view_ = std::string_view(at, size);
        } else {
            copy_.assign(static_cast<const char*>(data), size);
            view_ = copy_;
        }
    }
    std::string_view view() const { return view_; }

private:
    static constexpr std::size_t kPage = 4096;
    static constexpr std::size_t kRoom = 16 * kPage;

    static char* Region() {
        void* const region =
            ::mmap(nullptr, kRoom + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (region == MAP_FAILED || ::mprotect(static_cast<char*>(region) + kRoom, kPage, PROT_NONE) != 0)
            std::abort();
        return static_cast<char*>(region);
    }

    std::string copy_;
    std::string_view view_;
};
