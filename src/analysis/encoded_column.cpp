#include "analysis/encoded_column.h"

#include <new>

namespace vorlent {
namespace {

constexpr std::uint8_t kConvertedElsewhere = 0xFF;
constexpr unsigned kNegative = 0x40;
constexpr unsigned kFirstSlotBits = 10;

std::uint64_t HashOf(std::uint64_t number, unsigned fraction) {
    return (number ^ (std::uint64_t{fraction} << 58)) * 0x9E3779B97F4A7C15ULL;
}

}  // namespace

EncodedPart::EncodedPart(std::size_t lines)
    : index_(nullptr, {pmr::get_default_resource(), lines}),
      slots_(std::size_t{1} << kFirstSlotBits),
      shift_(64 - kFirstSlotBits) {
    if (lines > SIZE_MAX / sizeof(std::uint32_t)) throw std::bad_alloc();
    index_.reset(static_cast<std::uint32_t*>(
        index_.get_deleter().resource->allocate(lines * sizeof(std::uint32_t), alignof(std::uint32_t))));
}

std::uint32_t EncodedPart::NewEntry(Extended v) {
    if (values_.size() >= UINT32_MAX - 1) throw std::bad_alloc();
    values_.push_back(v);
    counts_.push_back(0);
    return static_cast<std::uint32_t>(values_.size() - 1);
}

void EncodedPart::Grow() {
    const unsigned bits = 64 - shift_ + 1;
    pmr::vector<std::uint32_t> grown(std::size_t{1} << bits);
    const std::size_t mask = grown.size() - 1;
    for (const std::uint32_t slot : slots_) {
        if (slot == 0) continue;
        std::size_t s = HashOf(numbers_[slot - 1], fractions_[slot - 1]) >> (64 - bits);
        while (grown[s] != 0) s = (s + 1) & mask;
        grown[s] = slot;
    }
    slots_ = std::move(grown);
    shift_ = 64 - bits;
}

void EncodedPart::AddDecimal(const scan::Decimal& d) {
    const unsigned fraction = d.wholeDigits < 0 ? 0 : static_cast<unsigned>(d.digits - d.wholeDigits);
    // The sign joins the fraction length: "-5" and "5" are different entries.
    const unsigned key = fraction | (d.negative ? kNegative : 0U);
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = HashOf(d.number, key) >> shift_;
    for (;;) {
        const std::uint32_t slot = slots_[s];
        if (slot == 0) break;
        if (numbers_[slot - 1] == d.number && fractions_[slot - 1] == key) {
            ++counts_[slot - 1];
            index_[size_++] = slot - 1;
            return;
        }
        s = (s + 1) & mask;
    }
    const std::uint32_t entry = NewEntry(d.Value());
    numbers_.push_back(d.number);
    fractions_.push_back(static_cast<std::uint8_t>(key));
    slots_[s] = entry + 1;
    ++counts_[entry];
    index_[size_++] = entry;
    if (values_.size() * 2 > slots_.size()) Grow();
}

void EncodedPart::AddValue(Extended v) {
    // Rare (long digit strings): each gets an entry of its own, outside the
    // decimal texts' table.
    const std::uint32_t entry = NewEntry(v);
    numbers_.push_back(0);
    fractions_.push_back(kConvertedElsewhere);
    ++counts_[entry];
    index_[size_++] = entry;
}

std::optional<DecimalDigits> EncodedPart::Digits(std::size_t entry) const {
    const std::uint8_t key = fractions_[entry];
    if (key == kConvertedElsewhere) return std::nullopt;
    return DecimalDigits{numbers_[entry], static_cast<int>(key & ~kNegative), (key & kNegative) != 0};
}

ValueCounts EncodedColumn::Distinct() const {
    ValueCounts distinct;
    std::size_t entries = 0;
    for (const EncodedPart& p : parts) entries += p.values().size();
    distinct.reserve(entries);
    for (const EncodedPart& p : parts)
        for (std::size_t i = 0; i < p.values().size(); ++i)
            if (p.counts()[i] > 0) distinct.push_back({p.values()[i], p.counts()[i]});
    return distinct;
}

}  // namespace vorlent
