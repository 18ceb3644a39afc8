#include "spreadsheet/xml_part_check.h"

#include <algorithm>
#include <cstring>

#include "analysis/byte_order_mark.h"

namespace vorlent {
namespace {

constexpr std::string_view kCdataOpening = "CDATA[";
constexpr std::uint32_t kLastCharacter = 0x10FFFF;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes looked for, as a table: a table lookup a byte is what keeps the
// check to about a millisecond a megabyte.
struct ByteSet {
    bool has[256] = {};
    constexpr explicit ByteSet(std::string_view bytes) {
        for (const char c : bytes) has[static_cast<unsigned char>(c)] = true;
    }
};
constexpr ByteSet kTextStops("<&"), kTagStops(">\"'"), kDoubleQuotedStops("\"&"), kSingleQuotedStops("'&");

// The first byte of `set` in piece from `from`, or piece.size().
std::size_t FindAny(std::string_view piece, std::size_t from, const ByteSet& set) {
    while (from < piece.size() && !set.has[static_cast<unsigned char>(piece[from])]) ++from;
    return from;
}

std::size_t Find(std::string_view piece, std::size_t from, char c) {
    const void* found = std::memchr(piece.data() + from, c, piece.size() - from);
    return found == nullptr ? piece.size()
                            : static_cast<std::size_t>(static_cast<const char*>(found) - piece.data());
}

}  // namespace

void XmlPartCheck::See(std::string_view piece) {
    const auto last = std::find_if_not(piece.rbegin(), piece.rend(), IsXmlSpace);
    if (last != piece.rend()) {
        lastNonSpace_ = *last;
        anyNonSpace_ = true;
    }

    std::size_t i = 0;
    while (i < piece.size()) {
        switch (at_) {
            case At::kText: {
                // Before the root element the parser skips all but '<'.
                i = depth_ == 0 ? Find(piece, i, '<') : FindAny(piece, i, kTextStops);
                if (i == piece.size()) break;
                at_ = piece[i++] == '<' ? At::kLess : At::kTextEntity;
                entityLength_ = 0;
                break;
            }
            case At::kTextEntity:
            case At::kValueEntity:
                for (; i < piece.size() && (at_ == At::kTextEntity || at_ == At::kValueEntity); ++i)
                    EntityByte(piece[i]);
                break;
            case At::kLess: {
                const char c = piece[i++];
                at_ = At::kTag;
                lastTagByte_ = c;
                if (c == '/')
                    tag_ = Tag::kClose;
                else if (c == '?')
                    tag_ = Tag::kOther;
                else if (c == '!')
                    at_ = At::kBang;
                else
                    tag_ = Tag::kOpen;
                break;
            }
            case At::kTag: {
                const std::size_t from = i;
                i = FindAny(piece, i, kTagStops);
                if (i > from) lastTagByte_ = piece[i - 1];
                if (i == piece.size()) break;
                const char c = piece[i++];
                if (c == '>') {
                    EndTag();
                } else {
                    quote_ = c;
                    at_ = At::kValue;
                }
                break;
            }
            case At::kValue:
                i = FindAny(piece, i, quote_ == '"' ? kDoubleQuotedStops : kSingleQuotedStops);
                if (i == piece.size()) break;
                at_ = piece[i++] == quote_ ? At::kTag : At::kValueEntity;
                lastTagByte_ = quote_;
                entityLength_ = 0;
                break;
            case At::kBang: {
                // "<!--", "<![CDATA[" or "<!DOCTYPE". The parser reads a
                // document type declaration in its own way (it passes over the
                // byte where PUBLIC or SYSTEM ends, whatever it is), and no
                // spreadsheet part has one: such a part is refused. The parser
                // refuses anything else, which is read on as a tag.
                const char c = piece[i++];
                matched_ = 0;
                if (c == '-') {
                    at_ = At::kCommentOpen;
                } else if (c == '[') {
                    at_ = At::kCdataOpen;
                } else {
                    at_ = At::kTag;
                    tag_ = Tag::kOther;
                    lastTagByte_ = c;
                    unreadable_ = unreadable_ || c == 'D';
                }
                break;
            }
            case At::kCommentOpen:
                at_ = piece[i] == '-' ? At::kComment : At::kTag;
                tag_ = Tag::kOther;
                if (at_ == At::kComment) sectionAt_ = seen_ + ++i;
                break;
            case At::kCdataOpen:
                if (piece[i] != kCdataOpening[matched_]) {
                    at_ = At::kTag;
                    tag_ = Tag::kOther;
                    break;
                }
                ++i;
                if (++matched_ == kCdataOpening.size()) {
                    at_ = At::kCdata;
                    matched_ = 0;
                    sectionAt_ = seen_ + i;
                }
                break;
            case At::kComment:
            case At::kCdata: {
                // Up to "-->" or "]]>".
                const char run = at_ == At::kComment ? '-' : ']';
                for (; i < piece.size(); ++i) {
                    const char c = piece[i];
                    if (c == run) {
                        ++matched_;
                    } else if (c == '>' && matched_ >= 2) {
                        ++i;
                        at_ = At::kText;
                        break;
                    } else {
                        matched_ = 0;
                    }
                }
                break;
            }
            case At::kDone:
                i = piece.size();
                break;
        }
    }
    if (head_.size() < 4) head_ += piece.substr(0, 4 - head_.size());
    seen_ += piece.size();
}

void XmlPartCheck::EntityByte(char c) {
    const std::size_t at = entityLength_++;
    if (c == ';') {
        // "&#;", "&#x;" and values past U+10FFFF name no character.
        const std::size_t digits = at - std::min<std::size_t>(at, hexadecimal_ ? 2 : 1);
        if (characterReference_ && at > 0 && (digits == 0 || character_ > kLastCharacter)) unreadable_ = true;
        at_ = at_ == At::kTextEntity ? At::kText : At::kValue;
        return;
    }
    if (at == 0) {
        characterReference_ = c == '#';
        hexadecimal_ = false;
        character_ = 0;
        return;
    }
    if (!characterReference_) return;  // a name: the parser keeps an unknown one as it stands
    if (at == 1 && c == 'x') {
        hexadecimal_ = true;
        return;
    }
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (hexadecimal_ && c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (hexadecimal_ && c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    if (digit < 0) {
        unreadable_ = true;
        return;
    }
    character_ = std::min<std::uint32_t>(
        character_ * (hexadecimal_ ? 16 : 10) + static_cast<std::uint32_t>(digit), kLastCharacter + 1);
}

void XmlPartCheck::EndTag() {
    at_ = At::kText;
    if (tag_ == Tag::kOpen) deepest_ = std::max(deepest_, depth_ + 1);
    if (tag_ == Tag::kOpen && lastTagByte_ != '/') {
        ++depth_;
    } else if ((tag_ == Tag::kOpen && depth_ == 0) || (tag_ == Tag::kClose && depth_ <= 1)) {
        // The root element closed (or a closing tag came before it, which
        // the parser refuses): it stops there.
        at_ = At::kDone;
    } else if (tag_ == Tag::kClose) {
        --depth_;
    }
}

bool XmlPartCheck::Readable() const {
    // From four bytes on, the parser refuses at once a part that begins
    // with neither whitespace nor '<' (after a UTF-8 byte-order mark): a part
    // in UTF-16, or one that is no XML at all.
    if (seen_ >= 4 && !IsXmlSpace(head_[0]) && head_[0] != '<' &&
        !(head_.starts_with(kUtf8ByteOrderMark) && head_[kUtf8ByteOrderMark.size()] == '<'))
        return true;
    // The parser asserts that a comment or CDATA section has more than
    // three bytes after its opening, its closing included: <!----> at the
    // very end stops it.
    if (unreadable_ || (sectionAt_ > 0 && seen_ - sectionAt_ <= 3)) return false;
    // A part of whitespace alone (LibreOffice writes some empty parts) is
    // refused by the parser at its first byte.
    if (!anyNonSpace_) return true;
    return (at_ == At::kText || at_ == At::kDone) && lastNonSpace_ == '>';
}

bool XmlPartReadable(std::string_view xml) {
    XmlPartCheck end;
    end.See(xml);
    return end.Readable();
}

}  // namespace vorlent
