#pragma once
// Whether liborcus 0.17's XML parser can read a part without running off
// its end or stopping the process.
//
// The parser reads past the end of its text, or stops on one of its own
// assertions, when a part ends inside markup: inside a tag, a comment or a
// CDATA section, just after an entity reference in an element's text, or
// inside an attribute value that holds an entity reference, even when the
// part's last byte is a '>' (<c r="a&amp;>: the open value takes the '>').
// It also stops on a character reference beyond U+10FFFF (&#2151710;), and
// on a comment or CDATA section that ends within four bytes of where it
// begins when that is the end of the part (<!----> last). A document type
// declaration, which no spreadsheet part has, it reads in its own way: a
// part with one is refused too.
// A well-formed part ends with its root element's closing '>' and then only
// whitespace, and its character references are digits naming a character;
// a part that does not is damaged, and the archive check refuses it before
// the parser sees it.
//
// What counts as markup follows the parser's own reading where it differs
// from XML's: an entity reference runs to the next ';', whatever it holds,
// and the text after the root element is not read at all.
//   <a b="1">x &amp; y</a>\n  -> readable
//   <a b="1">x</a             -> not (inside a tag)
//   <a b="&amp;>              -> not (inside a value)
//   <a>x &amp;&amp;           -> not (does not end with '>')
//   <a>&#x110000;</a>         -> not (no such character)
//   <a><!---->                -> not (an empty comment last)
//   <!DOCTYPE a><a/>          -> not (a document type declaration)
//   (empty, or whitespace)    -> readable: the parser refuses it at once
//   (UTF-16: \xFF\xFE<\0…)    -> readable: so it does a part that opens with
//                                neither whitespace nor '<'

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlent {

class XmlPartCheck {
public:
    // Takes the part's bytes piece by piece, in order.
    void See(std::string_view piece);
    // After the last piece.
    bool Readable() const;
    // The most elements open at once so far: <a><b/><c><d/></c></a> -> 3.
    std::size_t Deepest() const { return deepest_; }

private:
    enum class At {
        kText,         // between tags; entity references counted from the root element on
        kTextEntity,   // after '&' in an element's text, up to ';'
        kLess,         // after '<'
        kTag,          // inside a tag, a declaration <?…?> or <!DOCTYPE…>
        kValue,        // inside a quoted value of such a tag
        kValueEntity,  // after '&' in a value, up to ';'
        kBang,         // after "<!"
        kCommentOpen,  // after "<!-"
        kComment,      // up to "-->"
        kCdataOpen,    // after "<![", reading "CDATA["
        kCdata,        // up to "]]>"
        kDone,         // the root element closed: the parser reads no further
    };
    enum class Tag { kOpen, kClose, kOther };

    void EndTag();
    // One byte of an entity reference after its '&', its ';' included.
    void EntityByte(char c);

    At at_ = At::kText;
    Tag tag_ = Tag::kOpen;
    std::size_t depth_ = 0;    // open elements
    std::size_t deepest_ = 0;  // the most at once, <b/> counted as one
    char quote_ = 0;           // of the value being read
    char lastTagByte_ = 0;     // '/' before the '>' of a tag that closes itself
    std::size_t matched_ = 0;  // of "CDATA[", or the run of '-' or ']' before a closing '>'
    std::string head_;         // the part's first four bytes
    bool anyNonSpace_ = false;
    char lastNonSpace_ = 0;
    // The entity reference being read: its length so far, and for a
    // character reference (&#…; or &#x…;) its value, kept from running over.
    std::size_t entityLength_ = 0;
    bool characterReference_ = false;
    bool hexadecimal_ = false;
    std::uint32_t character_ = 0;
    bool unreadable_ = false;    // a character reference naming no character, or a DOCTYPE
    std::size_t seen_ = 0;       // bytes before the piece being read
    std::size_t sectionAt_ = 0;  // where the last comment's or CDATA section's text begins
};

// The same for a whole part.
bool XmlPartReadable(std::string_view xml);

}  // namespace vorlent
