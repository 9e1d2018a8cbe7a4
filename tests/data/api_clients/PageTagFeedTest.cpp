// The result page reader's feed gives the handler the events the parser gives: with text handed
// past the parser (and tags their run expects given again at once) and without, pages of every
// kind of piece give the same elements and text.
#include "data/api/PageTagFeed.h"

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>

#include <QByteArray>
#include <QRandomGenerator>

#include <cstring>
#include <string>
#include <vector>

using namespace ornivel;

namespace {

// Start and end tags by name, and text, a run of text (blanks too) as one event.
struct Events {
    std::vector<std::string> list;

    void add(const std::string& event)
    {
        if (event.rfind("text:", 0) == 0 && !list.empty() && list.back().rfind("text:", 0) == 0) list.back() += event.substr(5);
        else list.push_back(event);
    }
};

Events& events(void* context) { return *static_cast<Events*>(context); }

std::vector<std::string> read(const QByteArray& page, bool textPastTheParser)
{
    htmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = [](void* c, const xmlChar* name, const xmlChar**) {
        events(c).add("<" + std::string(reinterpret_cast<const char*>(name)));
    };
    handler.endElement = [](void* c, const xmlChar* name) { events(c).add("/" + std::string(reinterpret_cast<const char*>(name))); };
    handler.characters = [](void* c, const xmlChar* bytes, int length) {
        events(c).add("text:" + std::string(reinterpret_cast<const char*>(bytes), std::size_t(length)));
    };
    handler.cdataBlock = handler.characters;
    handler.ignorableWhitespace = handler.characters;
    Events seen;
    htmlParserCtxtPtr context = htmlCreatePushParserCtxt(&handler, &seen, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    htmlCtxtUseOptions(context, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET
                                    | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC);
    PageTagFeed(context, 64, textPastTheParser).feed(page);
    htmlFreeParserCtxt(context);
    return seen.list;
}

} // namespace

TEST(PageTagFeed, TextHandedPastTheParserGivesTheEventsTheParserGives)
{
    // Pieces of pages: text of every kind beside tags the parser opens, closes, drops or reads raw.
    const std::vector<QByteArray> pieces = {
        "<p>", "</p>", "<b>", "</b>", "<div>", "</div>", "<br>", "<span>", "</span>", "<ul>", "<li>", "</ul>", "<pre>", "</pre>",
        "<html>", "<head>", "</head>", "<body>", "</body>", "<title>", "</title>", "<table>", "<td>", "<hr/>", "<!-- c -->",
        "<script>var a = 1 < 2;</script>", "<style>p{}</style>", "7", "x", "a line of words", "  ", "\n", " \t", "a < b",
        "&amp;", "&quot;x&quot;", "&#65;", "&lt;b&gt;", "&gt", "&ampx;", "&amp;amp;", "caf\xC3\xA9", "\r\n", "tab\tbed",
        "x\x01y", "\xEF\xBF\xBE", "{\"ou\":\"A\"}", "{&quot;ou&quot;:&quot;B&quot;}",
    };
    QRandomGenerator random(80);
    for (int page = 0; page < 400; ++page) {
        QByteArray html;
        const int length = 1 + int(random.bounded(60));
        for (int i = 0; i < length; ++i) html += pieces[random.bounded(int(pieces.size()))];
        // Runs of one shape, as dense pages have them.
        if (page % 4 == 0) html += (pieces[random.bounded(int(pieces.size()))] + pieces[random.bounded(int(pieces.size()))]).repeated(20);
        // Runs of tags around text that changes from one to the next (<b>7</b><b>8</b>).
        if (page % 4 == 1) {
            const QByteArray before = pieces[random.bounded(int(pieces.size()))], after = pieces[random.bounded(int(pieces.size()))];
            for (int n = 0; n < 20; ++n) html += before + QByteArray::number(n * 7 % 13) + after;
        }
        SCOPED_TRACE(html.toStdString());
        ASSERT_EQ(read(html, true), read(html, false));
    }
}
