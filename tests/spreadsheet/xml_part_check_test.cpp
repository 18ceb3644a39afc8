// Which XML parts liborcus's parser can read without running off their end.

#include "spreadsheet/xml_part_check.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlent {
namespace {

using namespace std::string_literals;

TEST(XmlPartCheck, RefusesPartsThatEndInsideMarkupOrNameNoCharacter) {
    const struct {
        const char* what;
        std::string xml;
        bool readable;
    } cases[] = {
        {"a whole part", R"(<?xml version="1.0"?><a b='1'>x &amp; y<c/></a>)", true},
        {"trailing whitespace", "<a>x</a>\r\n\t ", true},
        {"empty", "", true},
        {"whitespace alone", " \n", true},
        // The parser refuses at once a part that opens with neither whitespace nor '<'.
        {"UTF-16", "\xFF\xFE<\0a\0 \0b\0=\0\"\0"s, true},
        {"blanks before the first tag", R"(  <a b="&amp;>)", false},
        {"a byte-order mark before the first tag", "\xEF\xBB\xBF<a><b", false},
        {"fewer than four bytes", "<a", false},
        {"quotes and '<' inside a comment and CDATA", R"(<r><!-- "<a' --><![CDATA[ " < ]]]></r>)", true},
        {"entities before the root element are not read", "&<r/>", true},
        {"nothing after the root element is read", R"(<r/>x<a b=">)", true},
        {"an element's text ends in '>'", "<r>&lt;&gt;>", true},
        {"character references", "<r>&#65;&#x10FFFF;&#0065;</r>", true},
        {"an empty comment with a byte after it", "<!---->\n", true},
        // The parser takes a NUL for any other byte: only where it stands matters.
        {"a NUL inside", "<r>a\0b</r>"s, true},

        {"inside a tag", R"(<a><b c="1")", false},
        {"inside a closing tag", "<a>x</a", false},
        {"after an entity in text", "<a>x &amp;&amp;", false},
        {"a value left open holding an entity takes the last '>'", R"(<a b="&amp;>)", false},
        {"an entity runs to ';' through the quote", R"(<a b="&x"y;>)", false},
        {"an entity in text runs to ';' through markup", R"(<r>&x<a b=";<c d="&e;>)", false},
        {"inside a comment", "<r><!-- x >", false},
        {"inside CDATA", "<r><![CDATA[ab>", false},
        {"a NUL after the last '>'", "<r/>\0"s, false},
        {"a part of NULs", "\0\0"s, false},
        {"an empty comment last", "<r><!---->", false},
        {"an empty CDATA section last", "<r><![CDATA[]]>", false},
        {"a character past U+10FFFF", "<r>&#1114112;</r>", false},
        {"a hexadecimal one past U+10FFFF", "<r a='&#x110000;'/>", false},
        {"a character reference without digits", "<r>&#x;</r>", false},
        {"a signed character reference", "<r>&#-5;</r>", false},
        // Found by fuzzing: the parser passes over the first '"' as the end of
        // a keyword, so the CDATA section is left open.
        {"a document type declaration", R"(<r><!DOCTYPE G"""><![CDATA[">D>)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(XmlPartReadable(c.xml), c.readable);
        // The archive check hands a part over in pieces: any cut gives the same.
        for (std::size_t size = 1; size <= 3; ++size) {
            XmlPartCheck check;
            for (std::size_t at = 0; at < c.xml.size(); at += size)
                check.See(std::string_view(c.xml).substr(at, size));
            EXPECT_EQ(check.Readable(), c.readable) << "pieces of " << size;
        }
    }
}

}  // namespace
}  // namespace vorlent
