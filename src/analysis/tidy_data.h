#pragma once
// データを整える: rewriting pasted or opened data into the form the input
// checks accept, line by line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorlent {

struct TidyCounts {
    std::size_t fullWidthDigits = 0;  // ０…９
    std::size_t fullWidthSigns = 0;   // ．，－ and the minus sign U+2212
    std::size_t tabs = 0;             // a tab between two numbers
    std::size_t blanks = 0;           // runs of blanks (ASCII or U+3000) around a number
    std::size_t emptyLines = 0;       // lines empty or of blanks only
    bool headerRemoved = false;

    bool Any() const {
        return fullWidthDigits + fullWidthSigns + tabs + blanks + emptyLines > 0 || headerRemoved;
    }
};

struct TidyResult {
    std::string text;
    TidyCounts counts;
    // Lines that could not be made into data, left as they were; the index
    // of the first one in `text`.
    std::size_t untidyLines = 0;
    std::optional<std::size_t> firstUntidyLine;
};

// A line made into data: one number, or two joined by a comma, where a number
// is an optional "-", digits and at most one full stop with a digit on one
// side ("5", "-0.5", ".5", "5."). Full-width digits, full stop, comma and
// minus become ASCII; a tab or a comma with blanks between the two numbers
// becomes ","; blanks around the numbers go. nullopt when the line does not
// become data ("1 2", "a,b", "1,2,3", "").
//   "８５" -> "85"    " 1 ,\t2 " -> "1,2"    "3\t4" -> "3,4"    "x\ty" -> nullopt
std::optional<std::string> TidyLine(std::string_view line, TidyCounts* counts = nullptr);

// The first non-blank line when it is not data while a later line is: a
// header such as "身長\t体重".
std::optional<std::string> HeaderLine(std::string_view text);

// Every line (ended by LF, CR LF or CR) tidied with TidyLine where it becomes data and left
// as it is otherwise; empty and blank lines removed; the header removed when
// `removeHeader` and HeaderLine finds one. Lines end with LF; a final line
// break stays.
//   "身長\t体重\n１７０\t６５\n\n172, 70\n", true -> "170,65\n172,70\n"
TidyResult TidyData(std::string_view text, bool removeHeader);

}  // namespace vorlent
