// Decoding an opened file's bytes: a refusal or valid UTF-8 with LF line ends
// and no other control character than tab and form feed; UTF-8 input without
// a mark, CR or control characters comes back unchanged. The command line's
// decoding (DecodeInputOrRefuse) gives the text the windows' Open gives.
// Bytes that are refused have their first unreadable byte inside them, on a
// line no later than the line breaks before it allow.

#include <cstdint>
#include <string>

#include "fuzz_require.h"
#include "output/encoding/text_decoding.h"

namespace {

bool Utf8RoundTrips(const std::string& text) {
    // Valid UTF-8 is what the decoder itself returns for it: decoding the
    // output again must give the same text.
    const auto again = vorlent::DecodeTextFile(text);
    return again && again->utf8 == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (const auto opened = vorlent::DecodeTextFile(bytes, vorlent::ControlCharacters::kKept)) {
        const vorlent::DecodedInput input = vorlent::DecodeInputOrRefuse(bytes, "-");
        FUZZ_REQUIRE(input.text() == opened->utf8, "the command line reads another text than Open");
    }
    if (!vorlent::DecodeInput(bytes)) {
        const vorlent::UnreadablePlace place = vorlent::FirstUnreadableByte(bytes);
        FUZZ_REQUIRE(place.offset < size, "unreadable byte %zu past the end %zu", place.offset, size);
        FUZZ_REQUIRE(place.line >= 1 && place.line <= place.offset + 1, "line %zu for byte %zu", place.line,
                     place.offset);
    }
    const auto decoded = vorlent::DecodeTextFile(bytes);
    if (!decoded) return 0;
    for (char c : decoded->utf8) {
        const auto byte = static_cast<unsigned char>(c);
        FUZZ_REQUIRE(byte >= 0x20 || c == '\n' || c == '\t' || c == '\f', "control byte %02x in the text",
                     byte);
        FUZZ_REQUIRE(byte != 0x7F, "DEL in the text");
    }
    // A mark stays out of the text unless it was there twice.
    FUZZ_REQUIRE(decoded->encoding != vorlent::TextEncoding::kUtf8 || decoded->utf8.size() <= bytes.size(),
                 "UTF-8 grew from %zu to %zu bytes", bytes.size(), decoded->utf8.size());
    if (!decoded->utf8.starts_with("\xEF\xBB\xBF") && !decoded->utf8.starts_with("\xFF\xFE") &&
        !decoded->utf8.starts_with("\xFE\xFF"))
        FUZZ_REQUIRE(Utf8RoundTrips(decoded->utf8), "the decoded text does not decode to itself");
    return 0;
}
