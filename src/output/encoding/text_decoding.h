#pragma once
// Recognising the encoding of a text file from its bytes and turning it into
// UTF-8 with LF line ends, for the input box.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vorlent {

enum class TextEncoding { kUtf8, kShiftJis, kUtf16Le, kUtf16Be };

struct DecodedText {
    std::string utf8;  // line ends LF, no byte-order mark
    TextEncoding encoding;
};

// Input text in UTF-8, as every reader of a table or of data lines takes it:
// the bytes themselves when they are UTF-8 without a byte-order mark (no
// copy), otherwise the text decoded from them.
class DecodedInput {
public:
    std::string_view text() const { return converted_ ? std::string_view(*converted_) : view_; }
    TextEncoding encoding() const { return encoding_; }
    // Whether text() is the decoded bytes themselves, nothing converted.
    bool ViewsBytes() const { return !converted_; }
    // The converted text, moved out; only when text() is not a view.
    std::string TakeConverted() && { return std::move(*converted_); }

private:
    friend std::optional<DecodedInput> DecodeInput(std::string_view bytes);
    friend DecodedInput DecodeInputOrRefuse(std::string_view bytes, const std::string& path);
    std::string_view view_;
    std::optional<std::string> converted_;
    TextEncoding encoding_ = TextEncoding::kUtf8;
};

// In this order: a byte-order mark decides (UTF-8, UTF-16 LE or BE, the mark
// dropped); without one, bytes that are valid UTF-8 are UTF-8 and stay as
// they are (a view into `bytes`, which must outlive the result), otherwise
// they are read as Shift-JIS (code page 932). Line ends and control
// characters are left as they are. Returns nullopt for a byte sequence the
// encoding cannot read.
//   "45\r\n60" -> the same bytes, UTF-8      82 54 82 4F -> "５０", Shift-JIS
std::optional<DecodedInput> DecodeInput(std::string_view bytes);

// Where bytes that DecodeInput refuses stop being text: the offset of the
// first byte that the encoding they are read in cannot read, and its line
// (from 1; LF, CR LF and a lone CR end a line). After a byte-order mark that
// is the mark's encoding; without one, UTF-8 when UTF-8 characters beyond
// ASCII come before the fault, otherwise Shift-JIS.
//   "1\n2\n3\xFF" -> {5, 3}     "名\n\x82" -> {4, 2}
//   "\x82\x54\n\xFF" -> {3, 2}   FF FE "1" 00 0A 00 00 D8 -> {6, 2}
struct UnreadablePlace {
    std::size_t offset;
    std::size_t line;
};
UnreadablePlace FirstUnreadableByte(std::string_view bytes);

// Input that is not text in any of DecodeInput's encodings; what() names it
// and the place of its first unreadable byte (FirstUnreadableByte):
//   "標準入力の3行目（先頭から 57 バイト目）に文字でないバイトがあります（UTF-8、
//   Shift-JIS、バイト順マーク付きの UTF-16 のどれでもありません）"
class NotTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// DecodeInput of a file's bytes with CR LF and a lone CR made LF, as the
// windows open a file (still a view when there is no CR), or NotTextError
// naming `path` ("-" for standard input) and the place of the first byte
// that is not text.
DecodedInput DecodeInputOrRefuse(std::string_view bytes, const std::string& path);

// What DecodeTextFile does with control characters: the data lines refuse
// them with the file; a table keeps them for its reader to name the cell.
enum class ControlCharacters { kRefused, kKept };

// The file's text for the input box: DecodeInput, then CR LF and a lone CR
// become LF.
// Returns nullopt for what is not text: a byte sequence the encoding cannot
// read, or (kRefused) a control character other than tab, line feed, form
// feed and carriage return (a NUL in particular).
//   "45\r\n60"          -> "45\n60", UTF-8
//   EF BB BF "1,2"      -> "1,2", UTF-8
//   82 54 82 4F "\r"    -> "５０\n", Shift-JIS
//   FF FE 31 00 0A 00   -> "1\n", UTF-16 LE
//   "1\0""2", FF FE 00 D8 -> nullopt
std::optional<DecodedText> DecodeTextFile(std::string_view bytes,
                                          ControlCharacters controls = ControlCharacters::kRefused);

}  // namespace vorlent
