#pragma once
// What a deviation or pairs command gives back to whoever shows or delivers
// it: the check's messages, or the result lines and the error that ended them.

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/deviation.h"

namespace vorlent {

struct CommandResult {
    // The input check's messages, in the order they are shown; when there
    // are any, nothing was computed.
    std::vector<std::string> checkMessages;
    std::optional<std::size_t> faultyLine;  // the first line the check objects to, from 0

    // The result lines: the per-value lines (each formed once, written as
    // often as its value occurs), then the summary or the pairs lines.
    PerValueLines perValue;
    std::vector<std::string> lines;
    // The error that ended the command after the lines above; null when the
    // result is complete.
    std::exception_ptr error;

    bool CheckFailed() const { return !checkMessages.empty(); }

    // f(line, times) for every result line in order.
    template <class F>
    void ForEachLine(F&& f) const {
        perValue.ForEach(f);
        for (const std::string& line : lines) f(std::string_view(line), std::size_t{1});
    }

    // Every result line as the result list holds it.
    std::vector<std::string> LineList() const;

    // The error report's text (the message and its full stop); empty when
    // the result is complete.
    std::string ErrorReport() const;
};

}  // namespace vorlent
