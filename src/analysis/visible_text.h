#pragma once
// Outside text with the characters a reader cannot see written out.

#include <string>
#include <string_view>

namespace vorlent {

// `text` (UTF-8) with each character that shows as nothing, as a blank or
// as a line break written as its code point in "<U+XXXX>": zero-width
// characters (U+200B–U+200F, U+2060, U+FEFF), no-break spaces (U+00A0,
// U+2007, U+202F), the other format characters (U+00AD, the direction marks
// and isolates, the tags), control characters (tab, LF and CR among them)
// and the line and paragraph separators. Everything else, bytes that are
// no UTF-8 included, stays as it is.
//   "8\u200B0" -> "8<U+200B>0"     "80\u00A0" -> "80<U+00A0>"
//   "佐藤\n太郎" -> "佐藤<U+000A>太郎"     "８０ 点" -> "８０ 点"
std::string VisibleText(std::string_view text);

}  // namespace vorlent
