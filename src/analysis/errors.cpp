/*
 * Each error type fixes its fault code and log text here, while the data for a user's message
 * travels in separate fields.
 */
#include "analysis/errors.h"

namespace vorlent {

ConversionError::ConversionError(const std::string& text)
    : CommandError(ComputationFault::kConversion, "not a number"), text_(text) {}

InvalidOperationError::InvalidOperationError()
    : CommandError(ComputationFault::kInvalidOperation, "invalid floating-point operation") {}

ZeroDivideError::ZeroDivideError() : CommandError(ComputationFault::kZeroDivide, "division by zero") {}

OverflowError::OverflowError() : CommandError(ComputationFault::kOverflow, "floating-point overflow") {}

TableTextError::TableTextError(TableTextFault fault, std::size_t line, std::size_t column, char32_t character)
    : std::runtime_error(fault == TableTextFault::kUnclosedQuote ? "unclosed quote in table text"
                                                                 : "control character in table text"),
      fault_(fault),
      line_(line),
      column_(column),
      character_(character) {}

// Only the first byte of the last character is compared, so "disk full" gains a stop but "Stop!"
// does not, as "!" sorts before ".".
std::string ErrorReportText(const std::string& message) {
    if (message.empty()) return message;
    // Step back over UTF-8 continuation bytes to the first byte of the last character.
    std::size_t last = message.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(message[last]) & 0xC0) == 0x80) --last;
    // Unsigned, because where char is signed a non-ASCII byte would be negative and sort before
    // the full stop.
    const auto first = static_cast<unsigned char>(message[last]);
    return first > static_cast<unsigned char>('.') ? message + "." : message;
}

}  // namespace vorlent
