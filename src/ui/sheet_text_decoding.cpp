/*
 * Tries the decoders in turn: a UTF-16 mark settles the choice and a failure there is final, while
 * unmarked bytes must fail as UTF-8 before Shift-JIS is tried.
 */
#include "sheet_text_decoding.h"

#include <QStringDecoder>

namespace vorlent {

namespace {

std::optional<QString> Decode(QStringDecoder decoder, const QByteArray& bytes) {
    if (!decoder.isValid()) return std::nullopt;
    // decode() returns a lazy object and the conversion to QString does the work, so hasError()
    // means something only after this line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar(u'\0'))) return std::nullopt;
    return text;
}

}  // namespace

std::optional<QString> DecodeTableBytes(const QByteArray& bytes) {
    // The UTF-8 decoder drops its own byte-order mark.
    if (bytes.startsWith("\xFF\xFE")) return Decode(QStringDecoder(QStringConverter::Utf16LE), bytes);
    if (bytes.startsWith("\xFE\xFF")) return Decode(QStringDecoder(QStringConverter::Utf16BE), bytes);
    if (std::optional<QString> text = Decode(QStringDecoder(QStringConverter::Utf8), bytes)) return text;
    return Decode(QStringDecoder("Shift_JIS"), bytes);
}

}  // namespace vorlent
