#include "data/api/GoogleResultPage.h"

#include "platform/core/Diagnostics.h"

#include <nlohmann/json.hpp>

#include <libxml/HTMLparser.h>

#include <cstring>
#include <string>
#include <string_view>

namespace ornivel {

namespace {

// The page is read with libxml2's HTML parser as a stream of events: no document tree is built,
// nothing the page names is loaded, and the time grows with the length of the page. What is read
// is bounded: a longer page is read up to the limit, a deeper nesting ends the reading there.
constexpr qsizetype kMaxPageBytes = 4 * 1024 * 1024;
constexpr int kMaxDepth = 256;

bool named(const xmlChar* name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (std::strcmp(reinterpret_cast<const char*>(name), candidate) == 0) return true;
    return false;
}

// Elements that start and end a line of their own in the plain text.
bool isBlock(const xmlChar* name)
{
    return named(name, {"p", "div", "li", "ul", "ol", "dl", "dt", "dd", "h1", "h2", "h3", "h4", "h5", "h6",
                        "blockquote", "pre", "center", "address", "table", "tr", "td", "th", "caption",
                        "thead", "tbody", "tfoot", "hr", "section", "article", "header", "footer", "nav",
                        "aside", "main", "figure", "figcaption", "form", "fieldset", "body", "html"});
}

// Elements whose content is no text of the page.
bool isHidden(const xmlChar* name)
{
    return named(name, {"head", "title", "script", "style", "template"});
}

// Builds the text as a reader sees it: runs of white space shown as one space, block elements on
// lines of their own, <br> a line break, <pre> as written, non-breaking spaces as spaces.
class PlainTextCollector {
public:
    explicit PlainTextCollector(htmlParserCtxtPtr* context) : m_context(context) {}

    std::string text;
    bool truncated = false;

    void start(const xmlChar* name)
    {
        if (++m_depth > kMaxDepth) return stop();
        if (m_hidden > 0 || isHidden(name)) {
            ++m_hidden;
            return;
        }
        if (named(name, {"br"})) {
            text += '\n';
            m_space = false;
            m_lineStart = true;
        } else if (isBlock(name)) {
            breakLine();
            if (named(name, {"pre"})) ++m_pre;
        }
    }

    void end(const xmlChar* name)
    {
        if (m_depth > 0) --m_depth;
        if (m_hidden > 0) {
            --m_hidden;
            return;
        }
        if (isBlock(name)) {
            breakLine();
            if (m_pre > 0 && named(name, {"pre"})) --m_pre;
        }
    }

    void characters(const xmlChar* bytes, int length)
    {
        if (m_hidden > 0) return;
        const std::string_view chunk(reinterpret_cast<const char*>(bytes), std::size_t(length));
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            const char c = chunk[i];
            if (m_pre > 0 && c == '\n') {
                text += '\n';
                m_lineStart = true;
                m_pendingBreak = false;
                continue;
            }
            if (m_pre == 0 && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')) {
                m_space = true;
                continue;
            }
            if (m_pendingBreak) {
                if (!text.empty() && text.back() != '\n') text += '\n';
                m_pendingBreak = false;
                m_lineStart = true;
                m_space = false;
            }
            if (m_space && !m_lineStart) text += ' ';
            m_space = false;
            m_lineStart = false;
            if (c == '\xC2' && i + 1 < chunk.size() && chunk[i + 1] == '\xA0') {
                text += ' ';
                ++i;
            } else {
                text += c;
            }
        }
    }

private:
    void breakLine()
    {
        m_pendingBreak = true;
        m_space = false;
    }

    void stop()
    {
        truncated = true;
        xmlStopParser(*m_context);
    }

    htmlParserCtxtPtr* m_context;
    int m_depth = 0;
    int m_hidden = 0;
    int m_pre = 0;
    bool m_space = false;
    bool m_lineStart = true;
    bool m_pendingBreak = false;
};

PlainTextCollector& collector(void* userData)
{
    return *static_cast<PlainTextCollector*>(userData);
}

std::string readText(const QByteArray& page)
{
    if (page.isEmpty()) return {};
    // Bytes that are no UTF-8 become replacement characters, as anywhere else a text is read;
    // the parser would otherwise read the rest of the page as Latin-1.
    const QByteArray html = QString::fromUtf8(page.first(qMin(page.size(), kMaxPageBytes))).toUtf8();
    htmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = [](void* ctx, const xmlChar* name, const xmlChar**) { collector(ctx).start(name); };
    handler.endElement = [](void* ctx, const xmlChar* name) { collector(ctx).end(name); };
    handler.characters = [](void* ctx, const xmlChar* bytes, int length) { collector(ctx).characters(bytes, length); };
    handler.cdataBlock = handler.characters;
    handler.ignorableWhitespace = handler.characters;

    htmlParserCtxtPtr context = nullptr;
    PlainTextCollector text(&context);
    context = htmlCreatePushParserCtxt(&handler, &text, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    if (!context) return {};
    htmlCtxtUseOptions(context, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET
                                    | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC);
    htmlParseChunk(context, html.constData(), int(html.size()), 1);
    htmlFreeParserCtxt(context);

    if (text.truncated || page.size() > kMaxPageBytes)
        Diagnostics::log(QStringLiteral("searchGoogle"), QStringLiteral("The page is longer or deeper than is read; the rest is left out."));
    return std::move(text.text);
}

} // namespace

QString GoogleResultPage::plainText(const QByteArray& html)
{
    return QString::fromStdString(readText(html));
}

QList<GoogleAsset> GoogleResultPage::records(const QByteArray& html)
{
    const std::string text = readText(html);
    // Every line but the first and the last: between the first and the last line feed.
    const std::size_t first = text.find('\n');
    const std::size_t last = text.rfind('\n');
    if (first == std::string::npos || first == last) return {};

    QList<GoogleAsset> assets;
    for (std::size_t begin = first + 1; begin <= last;) {
        const std::size_t end = text.find('\n', begin);
        const std::string_view line(text.data() + begin, end - begin);
        begin = end + 1;
        nlohmann::json parsed = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
        if (parsed.is_discarded()) {
            Diagnostics::log(QStringLiteral("searchGoogle"),
                             QStringLiteral("The data couldn't be read because it isn't in the correct format."));
            continue;
        }
        if (parsed.is_object()) assets.append(GoogleAsset::fromDictionary(parsed));
    }
    return assets;
}

} // namespace ornivel
