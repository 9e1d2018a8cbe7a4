// libxml2's HTML parser for the page readers, built as a module they load with the first page.
#include "data/api/HtmlParserFunctions.h"

extern "C" __attribute__((visibility("default"))) const ornivel::HtmlParserFunctions* ornivel_html_parser_functions()
{
    static constexpr ornivel::HtmlParserFunctions functions{
        .htmlCreatePushParserCtxt = &htmlCreatePushParserCtxt,
        .htmlCtxtUseOptions = &htmlCtxtUseOptions,
        .htmlParseChunk = &htmlParseChunk,
        .htmlFreeParserCtxt = &htmlFreeParserCtxt,
    };
    return &functions;
}
