#pragma once
// Reading one XML part of a spreadsheet archive with liborcus's namespace-
// aware SAX parser, for the cells liborcus 0.17's import leaves out.

#include <exception>
#include <new>
#include <orcus/sax_ns_parser.hpp>
#include <orcus/xml_namespace.hpp>
#include <string_view>

namespace vorlent::spreadsheet_import {

// The handler methods liborcus's SAX parser calls, doing nothing; a reader
// overrides what it needs. The parser reports an element's attributes
// before the element itself, so a reader keeps the attributes it needs
// until the element comes.
struct IgnoringHandler {
    void doctype(const orcus::sax::doctype_declaration&) {}
    void start_declaration(std::string_view) {}
    void end_declaration(std::string_view) {}
    void attribute(std::string_view, std::string_view) {}
    void attribute(const orcus::sax_ns_parser_attribute&) {}
    void start_element(const orcus::sax_ns_parser_element&) {}
    void end_element(const orcus::sax_ns_parser_element&) {}
    void characters(std::string_view, bool) {}
};

// Parses `xml` into `handler`; whether it read to the end. A part that is
// not well-formed keeps what was read before the fault: liborcus reports
// the fault on its own reading.
template <typename Handler>
bool ParseXmlPart(std::string_view xml, Handler& handler) {
    orcus::xmlns_repository repository;
    orcus::xmlns_context context = repository.create_context();
    orcus::sax_ns_parser<Handler> parser(xml.data(), xml.size(), context, handler);
    try {
        parser.parse();
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // orcus::parse_error, or std::invalid_argument for a bad namespace
        // (found by fuzzing).
        return false;
    }
}

}  // namespace vorlent::spreadsheet_import
