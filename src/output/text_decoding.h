#pragma once
// Recognising the encoding of a text file from its bytes and turning it into
// UTF-8 with LF line ends, for the input box.

#include <optional>
#include <string>
#include <string_view>

namespace vorlent {

enum class TextEncoding { kUtf8, kShiftJis, kUtf16Le, kUtf16Be };

struct DecodedText {
    std::string utf8;  // line ends LF, no byte-order mark
    TextEncoding encoding;
};

// In this order: a byte-order mark decides (UTF-8, UTF-16 LE or BE); without
// one, bytes that are valid UTF-8 are UTF-8, otherwise they are read as
// Shift-JIS (code page 932). CR LF and a lone CR become LF.
// Returns nullopt for what is not text: a byte sequence the encoding cannot
// read, or a control character other than tab, line feed, form feed and
// carriage return (a NUL in particular).
//   "45\r\n60"          -> "45\n60", UTF-8
//   EF BB BF "1,2"      -> "1,2", UTF-8
//   82 54 82 4F "\r"    -> "５０\n", Shift-JIS
//   FF FE 31 00 0A 00   -> "1\n", UTF-16 LE
//   "1\0""2", FF FE 00 D8 -> nullopt
std::optional<DecodedText> DecodeTextFile(std::string_view bytes);

}  // namespace vorlent
