#pragma once
// The errors that end a running command. The analyses' errors carry what
// went wrong and the data it needs; the texts the user sees are made from
// them by the message catalog. Errors of other layers (files, spreadsheets)
// bring their message.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorlent {

// What ended a computation.
enum class ComputationFault {
    kConversion,        // a text that ParseNumber rejects
    kInvalidOperation,  // 0/0, the root of a negative number, a rounding outside the signed 64-bit range
    kZeroDivide,        // a non-zero number divided by zero
    kOverflow,          // a result beyond the range of Extended
    kTooFewNumbers,     // a score column with fewer than two numbers
    kNoScoreColumn,     // a table without a column of scores
    kNoSubjectLeft,     // the user's choice of columns left no subject
    kUnknownColumn,     // a chosen column that the table does not have
    kOwnMessage,        // an error of another layer: what() is its message
};

class CommandError : public std::runtime_error {
public:
    // An error whose message is made where it arises.
    explicit CommandError(const std::string& message) : std::runtime_error(message) {}
    ComputationFault fault() const { return fault_; }

protected:
    // what() is a name for logs, not a message for the user.
    CommandError(ComputationFault fault, const char* name) : std::runtime_error(name), fault_(fault) {}

private:
    ComputationFault fault_ = ComputationFault::kOwnMessage;
};

// A text that ParseNumber rejects; the message quotes it.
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

// Table text that cannot be read as a table. It carries what went wrong and
// where; the message is made by whoever shows it.
enum class TableTextFault {
    kUnclosedQuote,     // a quoted cell without its closing quote; `line` is where the quote opened
    kControlCharacter,  // a control character (NUL, U+0001…U+001F but tab and line ends, U+007F…U+009F)
};

class TableTextError : public std::runtime_error {
public:
    TableTextError(TableTextFault fault, std::size_t line, std::size_t column, char32_t character = 0);
    TableTextFault fault() const { return fault_; }
    std::size_t line() const { return line_; }      // from 1
    std::size_t column() const { return column_; }  // from 1
    char32_t character() const { return character_; }

private:
    TableTextFault fault_;
    std::size_t line_;
    std::size_t column_;
    char32_t character_;
};

// The message as the error report shows it: a full stop is appended when the
// message is not empty and its last character sorts after "." (every
// non-ASCII character does).
//   "不正な浮動小数点数演算命令" -> "不正な浮動小数点数演算命令."
//   "disk full." -> "disk full."     "" -> ""
std::string ErrorReportText(const std::string& message);

}  // namespace vorlent
