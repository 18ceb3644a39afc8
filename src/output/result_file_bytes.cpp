#include "result_file_bytes.h"

#include "cp932_encoder.h"

namespace vorlent {
namespace {

// Lines are gathered into chunks of about this many UTF-8 bytes, so that a
// million short lines take a few dozen iconv calls rather than a million.
constexpr std::size_t kChunkBytes = 1 << 20;

}  // namespace

std::string ResultFileBytes(const std::vector<std::string>& lines, std::vector<std::string>* unsaved) {
    std::string bytes;
    if (unsaved != nullptr) unsaved->clear();
    if (lines.empty()) return bytes;

    std::size_t utf8Size = 0;
    for (const auto& line : lines) utf8Size += line.size() + 2;
    bytes.reserve(utf8Size);

    Cp932Encoder encoder;
    std::string chunk;
    chunk.reserve(kChunkBytes + 256);
    for (const auto& line : lines) {
        chunk += line;
        chunk += "\r\n";
        if (chunk.size() >= kChunkBytes) {
            encoder.Append(chunk, bytes);
            chunk.clear();
        }
    }
    encoder.Append(chunk, bytes);
    if (unsaved != nullptr) *unsaved = encoder.Unsaved();
    return bytes;
}

}  // namespace vorlent
