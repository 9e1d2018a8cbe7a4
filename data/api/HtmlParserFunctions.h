#pragma once

#include <libxml/HTMLparser.h>

class QString;

namespace ornivel {

// The functions of libxml2's HTML push parser that the page readers call. libxml2 comes with a
// module of its own (html/), loaded with the first page read rather than with the program.
struct HtmlParserFunctions {
    decltype(&::htmlCreatePushParserCtxt) htmlCreatePushParserCtxt;
    decltype(&::htmlCtxtUseOptions) htmlCtxtUseOptions;
    decltype(&::htmlParseChunk) htmlParseChunk;
    decltype(&::htmlFreeParserCtxt) htmlFreeParserCtxt;

    static constexpr const char* moduleName = "ornivel_api_html";
    static constexpr const char* tableSymbol = "ornivel_html_parser_functions";

    // The functions, or null with why in error when the module cannot be loaded.
    static const HtmlParserFunctions* load(QString* error);
    // The functions where a parser context is at hand: the module that made it is there to load.
    static const HtmlParserFunctions& loaded();
};

} // namespace ornivel
