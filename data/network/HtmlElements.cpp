/*
 * Answers what traits an element name has, from one table built at the first lookup. The table is
 * filled from lists of names, one list per trait, and a name in several lists collects the bits of
 * them all. The overload for names in any letter case folds them to lower case in a small buffer
 * and then asks the lower-case overload, so both read the same table.
 */
#include "data/network/HtmlElements.h"

#include <initializer_list>
#include <unordered_map>

namespace ornivel {

namespace {

using Traits = std::unordered_map<std::string_view, unsigned>;

// The keys are views that own no text. That holds because the names are string literals, which
// live as long as the program; a name from a temporary string would dangle.
Traits makeTraits()
{
    using T = HtmlElements::Trait;
    Traits traits;
    const auto add = [&traits](std::initializer_list<std::string_view> names, unsigned trait) {
        // A new name starts at 0 and gets Known with whatever trait is added, so a result of 0 can
        // only mean that the name is not in the table.
        for (const std::string_view name : names) traits[name] |= trait | T::Known;
    };
    // This list adds no trait but Known, which is all that names such as "span" have. Names must
    // be lower case, as lookups are exact.
    add({"a", "abbr", "acronym", "address", "applet", "area", "article", "aside", "audio", "b", "base", "basefont",
         "bdi", "bdo", "big", "blockquote", "body", "br", "button", "canvas", "caption", "center", "cite", "code", "col",
         "colgroup", "data", "datalist", "dd", "del", "details", "dfn", "dialog", "dir", "div", "dl", "dt", "em", "embed",
         "fieldset", "figcaption", "figure", "font", "footer", "form", "frame", "frameset", "h1", "h2", "h3", "h4", "h5",
         "h6", "head", "header", "hgroup", "hr", "html", "i", "iframe", "img", "input", "ins", "isindex", "kbd", "label",
         "legend", "li", "link", "main", "map", "mark", "marquee", "menu", "meta", "meter", "nav", "nobr", "noframes",
         "noscript", "object", "ol", "optgroup", "option", "output", "p", "param", "picture", "pre", "progress", "q",
         "rp", "rt", "ruby", "s", "samp", "script", "search", "section", "select", "small", "source", "span", "strike",
         "strong", "style", "sub", "summary", "sup", "svg", "table", "tbody", "td", "template", "textarea", "tfoot",
         "th", "thead", "time", "title", "tr", "track", "tt", "u", "ul", "var", "video", "wbr"},
        0);
    add({"area", "base", "basefont", "br", "col", "embed", "frame", "hr", "img", "input", "isindex", "link", "meta",
         "param", "source", "track", "wbr"},
        T::Void);
    add({"p", "div", "li", "ul", "ol", "dl", "dt", "dd", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre", "center",
         "address", "table", "tr", "td", "th", "caption", "thead", "tbody", "tfoot", "hr", "section", "article", "header",
         "footer", "nav", "aside", "main", "figure", "figcaption", "form", "fieldset", "body", "html"},
        T::Block);
    add({"head", "title", "script", "style", "template"}, T::Hidden);
    add({"html", "head", "body"}, T::Document);
    add({"html", "head", "body", "p", "br"}, T::OpensItself);
    // After this list "p" holds Known, Block, OpensItself and EndOptional: 1 + 4 + 32 + 512 = 549.
    add({"p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th", "thead", "tbody", "tfoot", "colgroup", "caption",
         "rp", "rt"},
        T::EndOptional);
    add({"br"}, T::LineBreak);
    add({"pre"}, T::Preformatted);
    add({"script", "style"}, T::RawText);
    return traits;
}

const Traits& allTraits()
{
    static const Traits traits = makeTraits();
    return traits;
}

} // namespace

unsigned HtmlElements::traits(std::string_view lowerName)
{
    const Traits& traits = allTraits();
    const auto it = traits.find(lowerName);
    return it == traits.end() ? 0 : it->second;
}

unsigned HtmlElements::traits(QStringView name)
{
    // The length of "blockquote" and "figcaption", the longest names in the table. Adding a longer
    // one means raising this, or this overload will not find it.
    constexpr qsizetype kLongestName = 10;
    if (name.isEmpty() || name.size() > kLongestName) return 0;
    char lower[kLongestName];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // Must come before the narrowing to char, which would cut U+0161 down to 0x61, the letter
        // "a", and could make a foreign name match an element.
        if (c >= 0x80) return 0;
        lower[i] = char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
    // The buffer has no terminating NUL, so the length goes along.
    return traits(std::string_view(lower, std::size_t(name.size())));
}

} // namespace ornivel
