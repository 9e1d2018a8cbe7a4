#pragma once

#include <QByteArray>
#include <QString>

namespace ornivel {

// How a reply's text is known for a page (a proxy's or a web server's error page, an XML error
// document, a SOAP fault) rather than a message of the service: its markup means nothing to the
// user. Text that only holds angle brackets ("<a cat> in the snow", "<lora:fox:0.8>") is no page.
class WebPage {
public:
    // Whether text that came with that Content-Type is a page: one that says it is HTML or XML
    // and holds markup anywhere (unless it is JSON), one that begins with a comment, a doctype or
    // an element that a page begins with (past a byte order mark, blanks, comments and a
    // prolog), an XML document (a prolog, or a root element closed at the end of the text), or,
    // whatever its type, text (not JSON) that holds such an element further on ("<br>", "<hr>").
    static bool isPage(const QByteArray& contentType, const QString& text);
};

} // namespace ornivel
