/*
 * Converts UTF-8 to CP932 with iconv, writing "?" where it cannot. Append lets iconv run until it
 * stops, deals with the cause and resumes at the same place; characters replaced on the way gather
 * in unsaved_, which CharactersOutsideShiftJis reads from an encoder of its own.
 */
#include "output/encoding/cp932_encoder.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "output/encoding/well_formed_utf8.h"

namespace vorlent {

Cp932Encoder::Cp932Encoder() : descriptor_(iconv_open("CP932", "UTF-8")) {
    // Throwing here means the destructor does not run, so iconv_close is not given the failed
    // descriptor.
    if (descriptor_ == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert UTF-8 to CP932");
}

Cp932Encoder::~Cp932Encoder() { iconv_close(descriptor_); }

void Cp932Encoder::Append(std::string_view utf8, std::string& out) {
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    std::size_t used = out.size();
    // A CP932 character never takes more bytes than its UTF-8 form, so one
    // growth is enough unless iconv thinks otherwise.
    out.resize(used + inLeft);
    while (inLeft > 0) {
        char* to = out.data() + used;
        std::size_t toLeft = out.size() - used;
        const std::size_t rc = iconv(descriptor_, &in, &inLeft, &to, &toLeft);
        // iconv advances its pointers and counts even when it fails, so what it wrote before
        // stopping is kept.
        used = out.size() - toLeft;
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() + inLeft + 16);
            continue;
        }
        // EILSEQ or EINVAL: a character CP932 lacks, or bytes that are not UTF-8.
        const auto* p = reinterpret_cast<const unsigned char*>(in);
        std::size_t skip = WellFormedUtf8Length(p, p + inLeft);
        // Zero means no well-formed character starts here: one byte is skipped and not recorded.
        // "€" skips its three bytes for one "?".
        if (skip == 0) {
            skip = 1;
        } else if (const std::string_view character(in, skip);
                   std::find(unsaved_.begin(), unsaved_.end(), character) == unsaved_.end()) {
            unsaved_.emplace_back(character);
        }
        if (used == out.size()) out.resize(out.size() + inLeft + 16);
        out[used++] = '?';
        in += skip;
        inLeft -= skip;
    }
    out.resize(used);
    // Puts the descriptor back in its initial state for the next Append.
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
}

std::vector<std::string> CharactersOutsideShiftJis(std::string_view utf8) {
    Cp932Encoder encoder;
    std::string bytes;
    encoder.Append(utf8, bytes);
    return encoder.Unsaved();
}

}  // namespace vorlent
