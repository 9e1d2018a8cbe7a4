#pragma once

#include <string>
#include <string_view>

namespace ornivel {

// Character references of page text, put in a form the HTML parser reads quickly and without a
// complaint. The parser formats an error message for every reference it finds fault with (a
// code point that is no character, a name it does not know, a missing ';', a lone '&'), and
// searches its table name by name for most named ones, which costs far more than the reference.
// Each is rewritten to read as the parser would read it: a numeric one as "&#<decimal>;", or
// nothing where the parser drops it; a known name past the first few as its code point; any other
// '&' as "&amp;", so that it and what follows read as the text they are.
class HtmlCharacterReferences {
public:
    // Whether the text has a reference to rewrite; if so, out holds the text rewritten.
    static bool rewrite(std::string_view text, std::string& out);

    // The code point of a named reference ("amp" gives 38), or 0 for a name the parser does not know.
    static char32_t named(std::string_view name);
};

} // namespace ornivel
