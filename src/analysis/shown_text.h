#pragma once
// Outside text as messages show it.

#include <string>
#include <string_view>

namespace vorlent {

// The text itself, or its first `limit` characters followed by "…" when it is
// longer; a UTF-8 character is never cut in two.
//   ShownText("12345", 3) -> "123…"
std::string ShownText(std::string_view text, std::size_t limit = 60);

}  // namespace vorlent
