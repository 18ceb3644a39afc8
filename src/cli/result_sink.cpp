/*
 * Adds the line ends to result lines and passes them on, either straight to standard output or
 * gathered in chunk_, encoded and then written. Finish must come last, since it sends the
 * remaining partial chunk and commits the file.
 */
#include "result_sink.h"

namespace vorlent::cli {
namespace {

// Lines are encoded in chunks of about this many bytes: few iconv calls,
// little memory.
constexpr std::size_t kChunkBytes = std::size_t{1} << 18;

}  // namespace

void StandardOutputLines::Line(std::string_view line, std::size_t times) {
    for (std::size_t i = 0; i < times; ++i) {
        out_.Write(line);
        out_.Put('\n');
    }
}

SavedFileBytes::SavedFileBytes(const std::string& path, OutputStream& standardOutput)
    : standardOutput_(standardOutput) {
    if (path != "-") file_ = std::make_unique<ResultFileWriter>(path, OtherFiles::kWrittenDirectly);
    // A chunk is encoded only once it has reached kChunkBytes, so its last line may run past that;
    // the spare bytes take a short overrun without reallocation.
    chunk_.reserve(kChunkBytes + 256);
}

void SavedFileBytes::Line(std::string_view line, std::size_t times) {
    for (std::size_t i = 0; i < times; ++i) {
        chunk_ += line;
        chunk_ += "\r\n";
        if (chunk_.size() >= kChunkBytes) Encode();
    }
}

void SavedFileBytes::Encode() {
    encoded_.clear();
    encoder_.Append(chunk_, encoded_);
    chunk_.clear();
    if (file_)
        file_->Write(encoded_);
    else
        standardOutput_.Write(encoded_);
}

void SavedFileBytes::Finish() {
    Encode();
    if (file_)
        file_->Commit();
    else
        standardOutput_.Flush();
}

}  // namespace vorlent::cli
