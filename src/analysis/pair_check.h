#pragma once
// Splitting paired lines ("120,34") at their first comma, and their check.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/data_lines.h"

namespace vorlent {

struct PairCheck {
    // The first line is empty, or some y text holds a further comma.
    bool commaFault = false;
    // Exactly one line, or a line without a comma, or a byte outside "-", "."
    // and the digits in an x or y text.
    bool contentFault = false;
    // One entry per line: the text before / after the first comma; both stay
    // empty for a line without a comma. Used only when both faults are clear.
    std::vector<std::string> xTexts;
    std::vector<std::string> yTexts;

    bool Passed() const { return !commaFault && !contentFault; }
};

// Decides both faults over all lines without stopping at the first. An empty
// input sets both.
//   {"1,2", "3,4"} -> no fault    {"1,2,3", "3,4"} -> both    {"1,2"} -> content
//   {",5", "5,"} -> no fault (the conversion rejects the empty texts later)
PairCheck CheckPairedLines(const DataLines& lines);

// The index of the first line either fault points at: a line without a comma
// (an empty one too), with a further comma in its y text, or with a byte
// outside "-", "." and the digits in its x or y text. nullopt when every line
// is right (the check then fails only for having one line, or passes).
//   {"1,2", "3;4", "5,6,7"} -> 1    {"1,2", ""} -> 1    {"1,2"} -> nullopt
std::optional<std::size_t> FirstFaultyPairLine(const DataLines& lines);

}  // namespace vorlent
