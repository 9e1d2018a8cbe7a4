#pragma once

#include <QStringView>

#include <string_view>

namespace ornivel {

// What the program knows of HTML's elements: which names are elements at all, and how the ones
// that matter to reading a page's text behave.
class HtmlElements {
public:
    enum Trait : unsigned {
        Known = 1,           // an element of HTML
        Void = 2,            // never holds content
        Block = 4,           // starts and ends a line of its own in the text
        Hidden = 8,          // its content is no text of the page
        Document = 16,       // html, head, body: one of each in a document
        OpensItself = 32,    // the parser opens it where it is missing
        LineBreak = 64,      // br
        Preformatted = 128,  // pre: white space as written
        RawText = 256,       // script, style: content that is never markup
        EndOptional = 512,   // p, li, td, ...: its end tag may be left out
    };

    // The traits of an element by its lower-case name; 0 for a name that is no element.
    static unsigned traits(std::string_view lowerName);
    // The same for a name in any letter case.
    static unsigned traits(QStringView name);
};

} // namespace ornivel
