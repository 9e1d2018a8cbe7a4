/*
 * Holds the table of named character references against that of libxml2 and checks how rewrite()
 * prepares a text for its parser.
 */
#include "data/api/HtmlCharacterReferences.h"

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>

using ornivel::HtmlCharacterReferences;

// The reader rewrites named references itself, so its table must be the parser's, name for name.
TEST(HtmlCharacterReferences, TheNamedReferencesAreThoseOfTheParser)
{
    int names = 0;
    for (unsigned value = 1; value < 0x10000; ++value) {
        const htmlEntityDesc* entity = htmlEntityValueLookup(value);
        if (!entity) continue;
        ++names;
        EXPECT_EQ(HtmlCharacterReferences::named(reinterpret_cast<const char*>(entity->name)), char32_t(entity->value))
            << entity->name;
    }
    EXPECT_EQ(names, 253);
    EXPECT_EQ(HtmlCharacterReferences::named("bogus"), 0u);
    EXPECT_EQ(HtmlCharacterReferences::named("AMP"), 0u);

    std::string out;
    EXPECT_FALSE(HtmlCharacterReferences::rewrite("a &amp; &#65; &lt;b&gt;", out)) << "read without complaint as they are";
    // References to 0 and to 110000 hex, past the last Unicode code point, vanish, as does the
    // unfinished one at the end. The 65 gains its semicolon, unknown names and bare ampersands are
    // escaped, and diams becomes 9830.
    ASSERT_TRUE(HtmlCharacterReferences::rewrite("&#0;&#65&bogus;& &diams;&#x110000;&#", out));
    EXPECT_EQ(out, "&#65;&amp;bogus;&amp; &#9830;");
}
