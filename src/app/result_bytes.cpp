#include "result_bytes.h"

namespace vorlent {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 18;

}  // namespace

LineBytes::LineBytes(LineBytesForm form, std::function<void(std::string_view)> deliver)
    : form_(form), deliver_(std::move(deliver)) {
    chunk_.reserve(kChunkBytes + 256);
    if (form_ == LineBytesForm::kShiftJisCrLf) encoder_.emplace();
}

const std::vector<std::string>& LineBytes::Unsaved() const {
    static const std::vector<std::string> kNone;
    return encoder_ ? encoder_->Unsaved() : kNone;
}

void LineBytes::Line(std::string_view line, std::size_t times) {
    const std::string_view lineEnd = form_ == LineBytesForm::kUtf8Lf ? "\n" : "\r\n";
    for (std::size_t i = 0; i < times; ++i) {
        chunk_ += line;
        chunk_ += lineEnd;
        if (chunk_.size() >= kChunkBytes) Deliver();
    }
}

void LineBytes::Deliver() {
    if (chunk_.empty()) return;
    if (encoder_) {
        encoded_.clear();
        encoder_->Append(chunk_, encoded_);
        deliver_(encoded_);
    } else {
        deliver_(chunk_);
    }
    chunk_.clear();
}

void LineBytes::Finish() { Deliver(); }

namespace {

template <class ForEachLine>
std::string BytesOf(ForEachLine&& forEachLine, LineBytesForm form, std::vector<std::string>* unsaved) {
    std::string bytes;
    LineBytes encoder(form, [&bytes](std::string_view piece) { bytes += piece; });
    forEachLine(encoder);
    encoder.Finish();
    if (unsaved != nullptr) *unsaved = encoder.Unsaved();
    return bytes;
}

}  // namespace

std::string ResultLinesBytes(const CommandResult& result, LineBytesForm form,
                             std::vector<std::string>* unsaved) {
    return BytesOf(
        [&](LineBytes& encoder) {
            result.ForEachLine([&](std::string_view line, std::size_t times) { encoder.Line(line, times); });
        },
        form, unsaved);
}

std::string ResultLinesBytes(const std::vector<std::string>& lines, LineBytesForm form,
                             std::vector<std::string>* unsaved) {
    return BytesOf(
        [&](LineBytes& encoder) {
            for (const std::string& line : lines) encoder.Line(line);
        },
        form, unsaved);
}

}  // namespace vorlent
