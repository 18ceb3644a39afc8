/*
 * Reads a whole file or standard input into one anonymous mapping, within a memory budget.
 * ReadInput sizes the first block from the file's reported size, then reads until the end, growing
 * the block whenever it is full. InputText holds the mapping from the first block on and unmaps it
 * when destroyed, so a failed read or growth releases it too.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "analysis/byte_order_mark.h"
#include "analysis/shown_text.h"
#include "platform/huge_page_memory.h"

namespace vorlent {
namespace {

// A first block of 2 MiB or more is whole huge pages (`capacity` rounded up
// to them): a page fault per 4 KiB, where each is a trap to the host of a
// virtual machine, took longer than reading the file.
char* Grow(char* data, std::size_t oldCapacity, std::size_t& capacity) {
    // MapHugePages raises `capacity` to the rounded size. The caller must store that value, as
    // munmap and later growth depend on it.
    if (!data && capacity >= kHugePageBytes) return static_cast<char*>(MapHugePages(capacity));
    void* grown = data
                      ? ::mremap(data, oldCapacity, capacity, MREMAP_MAYMOVE)
                      : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grown == MAP_FAILED) throw std::bad_alloc();
    AdviseHugePages(grown, capacity);
    return static_cast<char*>(grown);
}

// Closes the file on every way out; standard input stays open.
struct Descriptor {
    int fd;
    bool owned;
    ~Descriptor() {
        if (owned && fd >= 0) ::close(fd);
    }
};

}  // namespace

InputReadError::InputReadError(const std::string& path, int error)
    : std::runtime_error("cannot read " + (path == "-" ? "standard input" : "'" + ShownText(path) + "'") +
                         ": " + std::strerror(error)),
      path_(path),
      error_(error) {}

InputText::~InputText() {
    if (data_) ::munmap(data_, capacity_);
}

// Emptying the source keeps its destructor from unmapping the block a second time.
InputText::InputText(InputText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      identity_(std::exchange(other.identity_, std::nullopt)) {}

InputText& InputText::operator=(InputText&& other) noexcept {
    // The old block passes to `other`, whose destructor unmaps it.
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(identity_, other.identity_);
    return *this;
}

// An object that holds no block yields an empty view with a non-null pointer.
std::string_view InputText::bytes() const { return {data_ ? data_ : "", size_}; }

std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

std::size_t InputBudget() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // When the physical memory is unknown, only the process limits below count.
    std::size_t memory = pages > 0 && pageSize > 0 ? static_cast<std::size_t>(pages) * pageSize : SIZE_MAX;
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        struct rlimit limit {};
        if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            memory = std::min<std::size_t>(memory, limit.rlim_cur);
    }
    // With 16 GiB of memory and an address space limit of 8 GiB, the budget is 2 GiB.
    return memory / 4;
}

InputText ReadInput(const std::string& path, std::size_t budget) {
    const bool standardInput = path == "-";
    const Descriptor file{standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC),
                          !standardInput};
    auto fail = [&](int error) { return InputReadError(path, error); };
    if (file.fd < 0) throw fail(errno);

    InputText input;
    struct stat info {};
    std::size_t expected = 0;
    if (::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode)) {
        input.identity_ = FileIdentity{info.st_dev, info.st_ino};
        expected = static_cast<std::size_t>(info.st_size);
    }
    // A file already known to be too large is refused before any memory is mapped.
    if (expected > budget) throw std::bad_alloc();
    // One byte more than a regular file's size, so that its end is seen
    // without growing the block.
    std::size_t capacity = expected > 0 ? expected + 1 : std::size_t{1} << 20;
    input.data_ = Grow(nullptr, 0, capacity);
    input.capacity_ = capacity;
    for (;;) {
        if (input.size_ == input.capacity_) {
            if (input.capacity_ >= budget) throw std::bad_alloc();
            // Doubling keeps growths few, and the budget caps the last one: under a budget of 5
            // MiB, a pipe's block goes through 1, 2, 4 and 5 MiB. Growth may move the block, so
            // `data_` is replaced with it.
            capacity = std::min(input.capacity_ * 2, std::max(budget, input.capacity_ + 1));
            input.data_ = Grow(input.data_, input.capacity_, capacity);
            input.capacity_ = capacity;
        }
        // A read may return less than asked, so only 0 means the end. The check above guarantees
        // free space here; a request for zero bytes would also return 0 and pass for the end of
        // the input.
        const ssize_t got = ::read(file.fd, input.data_ + input.size_, input.capacity_ - input.size_);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw fail(errno);
        }
        input.size_ += static_cast<std::size_t>(got);
    }
    return input;
}

}  // namespace vorlent
