/*
 * Cuts a worksheet's XML, as it arrives in pieces, into documents of whole rows and hands each to
 * parse_. See follows the markup with a state machine and keeps the open elements on a stack; once
 * enough bytes are gathered and a row ends, Cut closes those elements, parses, and begins the next
 * chunk with their start tags. Finish must follow the last piece, or the rows since the last cut
 * are never parsed. After a failed chunk both do nothing more.
 */
#include "spreadsheet/worksheet_chunks.h"

#include <algorithm>
#include <optional>

namespace vorlent {
namespace {

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kNameEnds = " \t\r\n/>";

// "x:row" -> "row"
std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The elements whose start the worksheet reader acts on: one open where a
// chunk begins would be started again.
bool Held(std::string_view name) {
    const std::string_view local = LocalName(name);
    return local == "row" || local == "c" || local == "is" || local == "t" || local == "v" || local == "rPh";
}

// The name of the element whose start tag (from its '<') is `tag`, when it
// is one the parser and XML read alike: letters, digits and "_-.:", up to a
// blank, a '/' or the '>'. Nothing for another.
std::optional<std::string_view> PlainName(std::string_view tag) {
    // Index 0 is the "<". For <x:row r="1"> the loop stops at the blank, index 6, and the name is
    // the five characters from index 1.
    std::size_t end = 1;
    for (; end < tag.size(); ++end) {
        const char c = tag[end];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.' || c == ':'))
            break;
    }
    if (end == 1 || end == tag.size()) return std::nullopt;
    const char next = tag[end];
    if (next != ' ' && next != '\t' && next != '\r' && next != '\n' && next != '/' && next != '>')
        return std::nullopt;
    return tag.substr(1, end - 1);
}

}  // namespace

// The bytes from `from` on are not yet in chunk_; they are added in one go at a cut or at the end
// of the piece, even when that falls inside a tag.
void WorksheetChunks::See(std::string_view piece) {
    if (stopped_) return;
    std::size_t from = 0;
    for (std::size_t i = 0; i < piece.size() && !stopped_; ++i) {
        const char c = piece[i];
        switch (at_) {
            case At::kText: {
                // Before the root element the parser passes over all but '<';
                // within it an entity reference runs to the next ';', tags and all.
                const std::size_t stop = open_.empty() ? piece.find('<', i) : piece.find_first_of("<&", i);
                if (stop == std::string_view::npos) {
                    i = piece.size();
                    break;
                }
                i = stop;
                if (piece[i] == '&') {
                    at_ = At::kTextEntity;
                    break;
                }
                tag_.assign(1, '<');
                at_ = At::kLess;
                break;
            }
            case At::kTextEntity:
            case At::kValueEntity: {
                const std::size_t end = piece.find(';', i);
                if (end == std::string_view::npos) {
                    if (at_ == At::kValueEntity) tag_ += piece.substr(i);
                    i = piece.size();
                    break;
                }
                if (at_ == At::kValueEntity) tag_ += piece.substr(i, end + 1 - i);
                i = end;
                at_ = at_ == At::kTextEntity ? At::kText : At::kValue;
                break;
            }
            case At::kLess:
                tag_ += c;
                at_ = c == '/' ? At::kEndTag : c == '?' ? At::kOther : c == '!' ? At::kBang : At::kStartTag;
                break;
            case At::kBang:
                // "<!--" or "<![CDATA["; anything else is read on as a tag.
                tag_ += c;
                if (tag_ == kCommentOpen || tag_ == kCdataOpen) {
                    at_ = tag_ == kCommentOpen ? At::kComment : At::kCdata;
                    // Starting empty keeps the opening dashes from counting towards the end mark:
                    // in <!--> the ">" alone does not match "-->".
                    matched_.clear();
                } else if (!kCommentOpen.starts_with(tag_) && !kCdataOpen.starts_with(tag_)) {
                    at_ = c == '>' ? At::kText : c == '"' || c == '\'' ? At::kValue : At::kOther;
                    quote_ = c;
                }
                break;
            case At::kStartTag:
                tag_ += c;
                if (c == '"' || c == '\'') {
                    quote_ = c;
                    at_ = At::kValue;
                } else if (c == '>') {
                    EndOfStartTag();
                }
                break;
            case At::kValue:
                tag_ += c;
                // tag_[1] tells which kind of tag the value stands in, so that reading returns to
                // the right state.
                if (c == quote_) at_ = tag_[1] == '?' || tag_[1] == '!' ? At::kOther : At::kStartTag;
                if (c == '&') at_ = At::kValueEntity;
                break;
            case At::kOther:
                tag_ += c;
                if (c == '"' || c == '\'') {
                    quote_ = c;
                    at_ = At::kValue;
                } else if (c == '>') {
                    at_ = At::kText;
                }
                break;
            case At::kEndTag:
                tag_ += c;
                if (c == '>') {
                    EndOfEndTag();
                    // chunk_ holds the bytes of earlier pieces, and i + 1 - from counts those of
                    // this one, the ">" included: with a limit of 1048576, 1000000 and 48576 are
                    // just enough. The limit is a minimum, as a chunk runs on to the end of a row.
                    if (at_ == At::kText && chunk_.size() + (i + 1 - from) >= chunkBytes_ &&
                        heldElements_ == 0 && !open_.empty() && cutHere_) {
                        chunk_.append(piece.substr(from, i + 1 - from));
                        from = i + 1;
                        Cut();
                    }
                }
                break;
            case At::kComment:
            case At::kCdata: {
                matched_ += c;
                // Three bytes are enough to know either end mark, and keeping them in a member
                // finds a mark split between pieces.
                if (matched_.size() > 3) matched_.erase(0, matched_.size() - 3);
                if (matched_ == (at_ == At::kComment ? "-->" : "]]>")) at_ = At::kText;
                break;
            }
        }
    }
    if (!stopped_) chunk_.append(piece.substr(from));
}

void WorksheetChunks::EndOfStartTag() {
    at_ = At::kText;
    std::string_view inside = std::string_view(tag_).substr(1, tag_.size() - 2);
    while (!inside.empty() &&
           (inside.back() == ' ' || inside.back() == '\t' || inside.back() == '\r' || inside.back() == '\n'))
        inside.remove_suffix(1);
    // Such an element never goes on the stack, as no end tag will follow to take it off. With the
    // stack empty it is the root itself, already closed.
    if (inside.ends_with('/')) {  // closes itself
        rootClosed_ = rootClosed_ || open_.empty();
        return;
    }
    // An element the parser might name otherwise could not be closed at a cut.
    const std::optional<std::string_view> name = PlainName(tag_);
    // An element without a plain name counts as held, so no cut happens while it is open and Cut
    // never has to write its empty name.
    const bool held = !name || Held(*name);
    heldElements_ += held;
    open_.push_back({tag_, std::string(name.value_or("")), held});
}

void WorksheetChunks::EndOfEndTag() {
    at_ = At::kText;
    cutHere_ = false;
    if (open_.empty()) {
        rootClosed_ = true;
        return;
    }
    const std::string_view name = std::string_view(tag_).substr(2, tag_.find_first_of(kNameEnds, 2) - 2);
    // Takes back what EndOfStartTag added, so the count is zero again once the held elements have
    // closed.
    heldElements_ -= open_.back().held;
    open_.pop_back();
    rootClosed_ = rootClosed_ || open_.empty();
    cutHere_ = LocalName(name) == "row" && !rootClosed_;
}

// End tags are written innermost first, the reverse of open_. prefix_ is renewed only after the
// document is built: this chunk needs the start tags open where it began, the next one those open
// now.
void WorksheetChunks::Cut() {
    std::string document = prefix_ + chunk_;
    for (auto element = open_.rbegin(); element != open_.rend(); ++element)
        document += "</" + element->name + ">";
    chunk_.clear();
    prefix_.clear();
    for (const OpenElement& element : open_) prefix_ += element.tag;
    if (!parse_(document)) stopped_ = true;
}

void WorksheetChunks::Finish() {
    if (stopped_) return;
    // No end tags are added: the rest holds the part's own, and a part that stops early reaches
    // the parser unclosed. The result is not used, as nothing follows.
    parse_(prefix_ + chunk_);
    stopped_ = true;
}

}  // namespace vorlent
