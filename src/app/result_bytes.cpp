/*
 * Gathers lines in one fixed chunk and hands it on when the next line no longer fits, encoded
 * first when the form is Shift-JIS. Pieces end at line ends, so a character is not split between
 * two encoder calls. Finish must come last: nothing is delivered on destruction, and Unsaved is
 * complete only after it. Both ResultLinesBytes overloads follow that order through BytesOf.
 */
#include "app/result_bytes.h"

namespace vorlent {

LineBytes::LineBytes(LineBytesForm form, std::function<void(std::string_view)> deliver)
    : lineEnd_(form == LineBytesForm::kUtf8Lf ? "\n" : "\r\n"),
      deliver_(std::move(deliver)),
      chunk_(new char[kChunkBytes]) {
    if (form == LineBytesForm::kShiftJisCrLf) encoder_.emplace();
}

const std::vector<std::string>& LineBytes::Unsaved() const {
    static const std::vector<std::string> kNone;
    return encoder_ ? encoder_->Unsaved() : kNone;
}

void LineBytes::Deliver() {
    // Nothing held means no call, so an empty result delivers no bytes and a second Finish does
    // nothing.
    if (used_ == 0) return;
    const std::string_view chunk(chunk_.get(), used_);
    if (encoder_) {
        encoded_.clear();
        encoder_->Append(chunk, encoded_);
        deliver_(encoded_);
    } else {
        deliver_(chunk);
    }
    used_ = 0;
}

// A line longer than a chunk, after the chunk was delivered: on its own.
void LineBytes::LongLine(std::string_view line) {
    // With a one-byte line end, a line of 262143 bytes still fills an empty chunk exactly; one of
    // 262144 comes here.
    std::string whole(line);
    whole += lineEnd_;
    if (encoder_) {
        encoded_.clear();
        encoder_->Append(whole, encoded_);
        deliver_(encoded_);
    } else {
        deliver_(whole);
    }
}

void LineBytes::Finish() { Deliver(); }

namespace {

template <class ForEachLine>
std::string BytesOf(ForEachLine&& forEachLine, LineBytesForm form, std::vector<std::string>* unsaved) {
    std::string bytes;
    LineBytes encoder(form, [&bytes](std::string_view piece) { bytes += piece; });
    forEachLine(encoder);
    encoder.Finish();
    // Copied after Finish, since the last chunk is encoded there.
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
