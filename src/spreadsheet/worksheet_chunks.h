#pragma once
// A worksheet part parsed a piece at a time as it is unpacked, instead of
// whole: openpyxl's XML for a class is nine times the same cells as CSV.
//
// liborcus's parser reads a whole text, so the part is cut into chunks of
// whole rows, each made a document of its own by the start tags of the
// elements still open where it begins (<worksheet …><sheetData>, their
// namespaces with them) and the end tags of those open where it ends. A
// handler that reacts to none of those elements sees the same calls, row
// after row, as from the part whole. A chunk is cut only after a row's end
// tag, when no row, cell, text or value element is open, and never once the
// root element has closed (the parser reads nothing after it). A chunk the
// parser finds fault with ends the reading: what came before the fault is
// kept.
//   <worksheet><sheetData><row>…</row>|<row>…</row></sheetData></worksheet>
//   -> <worksheet><sheetData><row>…</row></sheetData></worksheet>
//      <worksheet><sheetData><row>…</row></sheetData></worksheet>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlent {

class WorksheetChunks {
public:
    // `parse` reads one chunk, a document, and says whether it read it to
    // its end; a chunk is cut once it holds `chunkBytes` of the part.
    using Parse = std::function<bool(std::string_view document)>;
    explicit WorksheetChunks(Parse parse, std::size_t chunkBytes = std::size_t{1} << 20)
        : parse_(std::move(parse)), chunkBytes_(chunkBytes) {}

    // The part's bytes, piece by piece, in order.
    void See(std::string_view piece);
    // After the last piece: parses what is left.
    void Finish();

private:
    // Where the part's bytes are, as liborcus's parser reads them (as
    // XmlPartCheck follows it).
    enum class At {
        kText,
        kTextEntity,  // after '&' in an element's text, up to ';'
        kLess,
        kBang,  // after "<!"
        kStartTag,
        kEndTag,
        kValue,
        kValueEntity,  // after '&' in a value, up to ';'
        kOther,        // a declaration <?…?>, or <!…> other than a comment or CDATA section
        kComment,
        kCdata,
    };

    void EndOfStartTag();
    void EndOfEndTag();
    void Cut();

    Parse parse_;
    std::size_t chunkBytes_;
    bool stopped_ = false;  // the parser found fault with a chunk
    std::string prefix_;    // the start tags of the elements open where the chunk begins
    std::string chunk_;     // the part's bytes since
    At at_ = At::kText;
    char quote_ = 0;
    std::string tag_;  // the tag being read, from its '<'
    // What is open: each element's start tag, its name, and whether a chunk
    // may not be cut inside it.
    struct OpenElement {
        std::string tag, name;
        bool held;
    };
    std::vector<OpenElement> open_;
    std::size_t heldElements_ = 0;  // open elements a chunk may not be cut inside
    bool cutHere_ = false;          // the end tag just read closed a row
    bool rootClosed_ = false;
    std::string matched_;  // the last bytes of a comment or CDATA section
};

}  // namespace vorlent
