#pragma once
// The errors that end a running command. Each carries the message the user
// sees (UTF-8); the error report adds the closing full stop (ErrorReportText).

#include <stdexcept>
#include <string>
#include <string_view>

namespace vorlent {

class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& message) : std::runtime_error(message) {}
};

// The message of a ConversionError for `text`.
//   "1.2.3" -> "'1.2.3' は浮動小数点数ではありません"
std::string ConversionMessage(std::string_view text);

// A text that ParseNumber rejects; the message quotes the whole text.
class ConversionError : public CommandError {
public:
    explicit ConversionError(const std::string& text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// 0/0, the root of a negative number, a rounding outside the signed 64-bit range.
class InvalidOperationError : public CommandError {
public:
    InvalidOperationError();
};

// A non-zero number divided by zero.
class ZeroDivideError : public CommandError {
public:
    ZeroDivideError();
};

// A result beyond the range of Extended.
class OverflowError : public CommandError {
public:
    OverflowError();
};

// The message as the error report shows it: a full stop is appended when the
// message is not empty and its last character sorts after "." (every
// non-ASCII character does).
//   "不正な浮動小数点数演算命令" -> "不正な浮動小数点数演算命令."
//   "disk full." -> "disk full."     "" -> ""
std::string ErrorReportText(const std::string& message);

}  // namespace vorlent
