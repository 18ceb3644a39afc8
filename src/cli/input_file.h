#pragma once
// Reading the whole input into one buffer.

#include <cstddef>
#include <string>
#include <string_view>

#include "text_decoding.h"

namespace vorlent::cli {

// The bytes of a file or of standard input, in one block of memory that the
// lines and numbers are read from in place.
class InputText {
public:
    InputText() = default;
    ~InputText();
    InputText(InputText&& other) noexcept;
    InputText& operator=(InputText&& other) noexcept;

    // The bytes as read (DecodeInput makes them text).
    std::string_view bytes() const;

private:
    friend InputText ReadInput(const std::string& path, std::size_t budget);
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// The input's text, decoded as the windows decode an opened file
// (DecodeInput); a view into `bytes` for UTF-8 without a byte-order mark.
// Throws UsageError naming the input when the bytes are not text in any of
// those encodings.
DecodedInput DecodedText(std::string_view bytes, const std::string& path);

// How many input bytes a run takes on: a quarter of the memory the process
// may use (physical memory, or less under ulimit -v / -d), since the values
// and the result need up to three times the input besides.
std::size_t InputBudget();

// The whole content of a file, or of standard input for "-". Throws
// UsageError naming the file when it cannot be opened or read (a missing
// file, a folder, no permission), std::bad_alloc when it holds more than
// `budget` bytes.
InputText ReadInput(const std::string& path, std::size_t budget);

}  // namespace vorlent::cli
