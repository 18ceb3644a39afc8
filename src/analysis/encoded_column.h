#pragma once
// A column of numbers read from text, kept as one small index per line into
// a table of the column's distinct numbers: measurements repeat a lot, so a
// ten-million-line column of scores takes 2 bytes a line instead of 16 (4
// from 65,537 distinct texts on), and each distinct text is converted once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/pmr.h"
#include "analysis/text_scan.h"
#include "analysis/value_counts.h"

namespace vorlent {

// The decimal text a value was read from: the value is the Extended nearest
// to number / 10^fraction, negated when `negative`.
struct DecimalDigits {
    std::uint64_t number;
    int fraction;
    bool negative;
};

// One part of a column (the lines of one half of the text), filled in line
// order by one runner of a half. Each part is on cache lines of its own: the
// two threads fill the two parts of a column side by side, and parts that
// shared a line took five times as long.
class alignas(64) EncodedPart {
public:
    explicit EncodedPart(std::size_t lines);

    // The next line's number, as a [-]digits[.digits] text of at most 19
    // digits (scan::Decimal::Usable), or as a value converted otherwise.
    void AddDecimal(const scan::Decimal& d) {
        // The sign joins the fraction length: "-5" and "5" are different entries.
        const unsigned fraction = d.wholeDigits < 0 ? 0 : static_cast<unsigned>(d.digits - d.wholeDigits);
        const unsigned key = fraction | (d.negative ? kNegative : 0U);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = HashOf(d.number, key) >> shift_;; s = (s + 1) & mask) {
            const std::uint32_t slot = slots_[s];
            if (slot == 0) {
                AddNewDecimal(d, key, s);
                return;
            }
            if (numbers_[slot - 1] == d.number && fractions_[slot - 1] == key) {
                ++counts_[slot - 1];
                SetIndex(slot - 1);
                return;
            }
        }
    }
    void AddValue(Extended v);

    std::size_t size() const { return size_; }
    Extended operator[](std::size_t line) const {
        return values_[wide_ ? Index<std::uint32_t>()[line] : Index<std::uint16_t>()[line]];
    }
    // f(index), where index[line] is each line's entry (2 or 4 bytes each).
    template <class F>
    void WithIndex(F&& f) const {
        if (wide_)
            f(Index<std::uint32_t>());
        else
            f(Index<std::uint16_t>());
    }
    // Each entry of the table once with how often it was added. Equal values
    // written differently ("5", "5.0") have entries of their own.
    const pmr::vector<Extended>& values() const { return values_; }
    const pmr::vector<std::size_t>& counts() const { return counts_; }
    // The decimal an entry was read from; nullopt for one added by AddValue.
    std::optional<DecimalDigits> Digits(std::size_t entry) const;

private:
    static constexpr unsigned kNegative = 0x40;

    static std::uint64_t HashOf(std::uint64_t number, unsigned fraction) {
        return (number ^ (std::uint64_t{fraction} << 58)) * 0x9E3779B97F4A7C15ULL;
    }
    void AddNewDecimal(const scan::Decimal& d, unsigned key, std::size_t slot);
    std::uint32_t NewEntry(Extended v);
    void Grow();
    void Widen();

    template <class T>
    const T* Index() const {
        return reinterpret_cast<const T*>(index_.get());
    }
    void SetIndex(std::uint32_t entry) {
        if (wide_)
            reinterpret_cast<std::uint32_t*>(index_.get())[size_++] = entry;
        else
            reinterpret_cast<std::uint16_t*>(index_.get())[size_++] = static_cast<std::uint16_t>(entry);
    }

    // Returns a block of the index to the memory resource it came from.
    struct IndexRelease {
        pmr::memory_resource* resource;
        std::size_t bytes;
        void operator()(std::byte* index) const {
            resource->deallocate(index, bytes, alignof(std::uint32_t));
        }
    };

    // Per line: its entry, in 2 bytes while every entry fits them, then in 4.
    // Left unset until the line is added, since it is the largest block of a
    // column.
    std::unique_ptr<std::byte[], IndexRelease> index_;
    bool wide_ = false;
    std::size_t lines_ = 0;
    std::size_t size_ = 0;
    pmr::vector<Extended> values_;
    pmr::vector<std::size_t> counts_;
    // The decimal texts' table: per entry its digits and fraction length
    // (0xFF for a value added by AddValue); slots hold 1 + an entry, 0 when free.
    pmr::vector<std::uint64_t> numbers_;
    pmr::vector<std::uint8_t> fractions_;
    pmr::vector<std::uint32_t> slots_;
    unsigned shift_ = 0;
};

// The column: its parts in input order.
struct EncodedColumn {
    std::vector<EncodedPart> parts;

    std::size_t size() const {
        std::size_t n = 0;
        for (const EncodedPart& p : parts) n += p.size();
        return n;
    }
    // Every value of the table with how often it occurs; a value may stand
    // more than once.
    ValueCounts Distinct() const;

    // f(x) for every value, in input order.
    template <class F>
    void ForEach(F&& f) const {
        for (const EncodedPart& p : parts)
            p.WithIndex([&](const auto* index) {
                for (std::size_t i = 0; i < p.size(); ++i) f(p.values()[index[i]]);
            });
    }
};

}  // namespace vorlent
