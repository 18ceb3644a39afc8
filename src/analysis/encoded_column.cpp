/*
 * Each distinct decimal text becomes one entry in parallel vectors, and each line stores just its
 * entry's number. A hash table of slots finds an entry again by its digits and its fraction key. A
 * new entry passes through NewEntry, which may widen the index, and its decimal is then recorded
 * before the slot table may grow. Values converted elsewhere take entries too, but never a slot.
 */
#include "analysis/encoded_column.h"

#include <algorithm>
#include <bit>
#include <new>

namespace vorlent {
namespace {

// Cannot equal a decimal's key: at most 19 fraction digits with the sign bit 0x40 give at most
// 0x53.
constexpr std::uint8_t kConvertedElsewhere = 0xFF;
constexpr unsigned kFirstSlotBits = 10;
constexpr std::size_t kNarrowEntries = std::size_t{1} << 16;

// Room for this many entries from the start, so that a few thousand
// distinct texts of a small input grow no table.
constexpr std::size_t kFirstEntries = std::size_t{1} << 12;

// The slots start at least twice the expected entries: 600 lines give bit_width(1200) = 11, so
// 2048 slots.
unsigned FirstSlotBits(std::size_t lines) {
    return std::max(kFirstSlotBits,
                    static_cast<unsigned>(std::bit_width(2 * std::min(lines, kFirstEntries))));
}

}  // namespace

EncodedPart::EncodedPart(std::size_t lines)
    : index_(nullptr, {pmr::get_default_resource(), 0}),
      lines_(lines),
      slots_(std::size_t{1} << FirstSlotBits(lines)),
      shift_(64 - FirstSlotBits(lines)) {
    // Checked for 4 bytes a line although the index starts with 2, so that the size computed in
    // Widen cannot overflow either.
    if (lines > SIZE_MAX / sizeof(std::uint32_t)) throw std::bad_alloc();
    const std::size_t entries = std::min(lines, kFirstEntries);
    values_.reserve(entries);
    counts_.reserve(entries);
    numbers_.reserve(entries);
    fractions_.reserve(entries);
    IndexRelease& release = index_.get_deleter();
    release.bytes = lines * sizeof(std::uint16_t);
    index_.reset(static_cast<std::byte*>(release.resource->allocate(release.bytes, alignof(std::uint32_t))));
}

// Leaves numbers_ and fractions_ to the caller, which must append to both to keep the vectors
// parallel. Widening comes first, as entry 65,536 would be cut to 0 in 2 bytes.
std::uint32_t EncodedPart::NewEntry(Extended v) {
    if (values_.size() >= UINT32_MAX - 1) throw std::bad_alloc();
    if (values_.size() == kNarrowEntries && !wide_) Widen();
    values_.push_back(v);
    counts_.push_back(0);
    return static_cast<std::uint32_t>(values_.size() - 1);
}

// The index from 2 bytes a line to 4, for the entry that no longer fits 2.
void EncodedPart::Widen() {
    pmr::memory_resource* const resource = index_.get_deleter().resource;
    const std::size_t bytes = lines_ * sizeof(std::uint32_t);
    std::unique_ptr<std::byte[], IndexRelease> wide(
        static_cast<std::byte*>(resource->allocate(bytes, alignof(std::uint32_t))), {resource, bytes});
    const std::uint16_t* narrow = Index<std::uint16_t>();
    auto* entries = reinterpret_cast<std::uint32_t*>(wide.get());
    for (std::size_t i = 0; i < size_; ++i) entries[i] = narrow[i];
    // The move frees the narrow block with its own size before taking over the new deleter, so
    // `narrow` dangles from here on.
    index_ = std::move(wide);
    wide_ = true;
}

// Doubles the slots and places each entry anew, since one more hash bit now chooses its slot.
// Entries are already distinct, so no texts are compared.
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

void EncodedPart::AddNewDecimal(const scan::Decimal& d, unsigned key, std::size_t slot) {
    const std::uint32_t entry = NewEntry(d.Value());
    numbers_.push_back(d.number);
    fractions_.push_back(static_cast<std::uint8_t>(key));
    slots_[slot] = entry + 1;
    ++counts_[entry];
    SetIndex(entry);
    // Last, because growing rehashes from numbers_ and fractions_ and makes `slot` stale. At least
    // half the slots stay free, which ends the probing in AddDecimal.
    if (values_.size() * 2 > slots_.size()) Grow();
}

void EncodedPart::AddValue(Extended v) {
    // Rare (long digit strings): each gets an entry of its own, outside the
    // decimal texts' table.
    const std::uint32_t entry = NewEntry(v);
    numbers_.push_back(0);
    fractions_.push_back(kConvertedElsewhere);
    ++counts_[entry];
    SetIndex(entry);
}

std::optional<DecimalDigits> EncodedPart::Digits(std::size_t entry) const {
    const std::uint8_t key = fractions_[entry];
    if (key == kConvertedElsewhere) return std::nullopt;
    // "-5.25" was stored as 525 with key 0x42, which gives back fraction 2 and negative.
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
