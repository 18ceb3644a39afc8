#pragma once
// Buffered writing to a file descriptor that remembers its first failure.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vorlent::cli {

class OutputStream {
public:
    explicit OutputStream(int fd, std::size_t capacity = std::size_t{1} << 20);

    void Write(std::string_view bytes) {
        if (bytes.size() > capacity_ - used_ || bytes.size() >= kWrittenDirectly) {
            WriteLarge(bytes);
            return;
        }
        std::char_traits<char>::copy(buffer_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    void Put(char c) {
        if (used_ == capacity_) Flush();
        buffer_[used_++] = c;
    }

    // Hands the buffered bytes to the descriptor. After a failure nothing
    // more is written and error() tells why.
    bool Flush();
    int error() const { return error_; }

private:
    // Pieces this large (the result's chunks) go to the descriptor without a
    // copy into the buffer, after what it holds.
    static constexpr std::size_t kWrittenDirectly = std::size_t{64} << 10;

    void WriteLarge(std::string_view bytes);
    bool WriteOut(std::string_view bytes);

    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    int error_ = 0;
};

}  // namespace vorlent::cli
