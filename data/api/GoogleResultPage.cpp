#include "data/api/GoogleResultPage.h"

#include "data/api/HtmlParserFunctions.h"
#include "data/api/PageTagFeed.h"
#include "data/network/HtmlElements.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace ornivel {

namespace {

// The page is read with libxml2's HTML parser as a stream of events: no document tree is built,
// nothing the page names is loaded, and the time grows with the length of the page whatever its
// shape (PageTagFeed). A longer page is read up to the limit; elements nested deeper than the
// bound are read as part of the ones around them.
constexpr qsizetype kMaxPageBytes = 4 * 1024 * 1024;
constexpr int kMaxDepth = 256;
constexpr qsizetype kMostUnreadableLinesShown = 10;

// Whether a line can be JSON at all, from its first character: the parser's own verdict on one
// that cannot costs it a formatted error message.
bool mayBeJson(std::string_view line)
{
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t' || line[start] == '\r' || line[start] == '\n')) ++start;
    if (start == line.size()) return false;
    const char c = line[start];
    return c == '{' || c == '[' || c == '"' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n';
}

// The line feed at or after `begin`, which there is: a page of short lines has it a few bytes
// on, found without a call.
std::size_t lineEnd(const std::string& text, std::size_t begin)
{
    for (const std::size_t near = std::min(text.size(), begin + 16); begin < near; ++begin)
        if (text[begin] == '\n') return begin;
    return text.find('\n', begin);
}

// Whether a line is a whole number and nothing else (blanks aside), short enough to be exact:
// valid JSON that is no record, known so without the parser, which spends more on setting out
// than a short line costs to read (a page of numbered paragraphs).
bool isShortWholeNumber(std::string_view line)
{
    std::size_t i = 0;
    const auto blank = [&](std::size_t at) { return line[at] == ' ' || line[at] == '\t' || line[at] == '\r'; };
    while (i < line.size() && blank(i)) ++i;
    if (i < line.size() && line[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    const std::size_t count = i - digits;
    if (count == 0 || count > 18 || (count > 1 && line[digits] == '0')) return false;
    while (i < line.size() && blank(i)) ++i;
    return i == line.size();
}

// The traits of the names of one parse. The parser keeps one copy of each name for as long as
// it runs, so the last two names looked up are known by their address: dense pages open and
// close the same elements over and over.
class NameTraits {
public:
    unsigned operator()(const xmlChar* name)
    {
        for (int i = 0; i < 2; ++i)
            if (m_names[i] == name) return m_traits[i];
        m_names[1] = m_names[0];
        m_traits[1] = m_traits[0];
        m_names[0] = name;
        m_traits[0] = HtmlElements::traits(std::string_view(reinterpret_cast<const char*>(name)));
        return m_traits[0];
    }

private:
    const xmlChar* m_names[2] = {nullptr, nullptr};
    unsigned m_traits[2] = {0, 0};
};

// The bytes of text that are not taken as they are: blanks (outside a pre) or a line break (in
// one), and the first byte of a non-breaking space.
constexpr std::array<bool, 256> specialBytes(bool pre)
{
    std::array<bool, 256> bytes{};
    for (const unsigned char c : pre ? std::string_view("\n\xC2") : std::string_view(" \t\n\r\f\xC2")) bytes[c] = true;
    return bytes;
}
constexpr std::array<bool, 256> kSpecialOutsidePre = specialBytes(false);
constexpr std::array<bool, 256> kSpecialInPre = specialBytes(true);

// Builds the text as a reader sees it: runs of white space shown as one space, block elements on
// lines of their own, <br> a line break, <pre> as written, non-breaking spaces as spaces.
class PlainTextCollector {
public:
    std::string text;

    void start(const xmlChar* name)
    {
        const unsigned kind = m_traitsOf(name);
        if (m_hidden > 0 || (kind & HtmlElements::Hidden)) {
            ++m_hidden;
            return;
        }
        if (kind & HtmlElements::LineBreak) {
            text += '\n';
            m_space = false;
            m_lineStart = true;
        } else if (kind & HtmlElements::Block) {
            breakLine();
            if (kind & HtmlElements::Preformatted) ++m_pre;
        }
    }

    void end(const xmlChar* name)
    {
        if (m_hidden > 0) {
            --m_hidden;
            return;
        }
        const unsigned kind = m_traitsOf(name);
        if (kind & HtmlElements::Block) {
            breakLine();
            if (m_pre > 0 && (kind & HtmlElements::Preformatted)) --m_pre;
        }
    }

    void characters(const xmlChar* bytes, int length)
    {
        if (m_hidden > 0) return;
        const std::string_view chunk(reinterpret_cast<const char*>(bytes), std::size_t(length));
        // A short chunk of nothing but characters taken as they are, as dense pages give them
        // between their tags, goes on whole.
        if (m_pre == 0 && !chunk.empty() && chunk.size() <= 16
            && std::none_of(chunk.begin(), chunk.end(), [](char c) { return kSpecialOutsidePre[static_cast<unsigned char>(c)]; })) {
            startCharacters();
            for (const char c : chunk) text.push_back(c);
            return;
        }
        for (std::size_t i = 0; i < chunk.size();) {
            const char c = chunk[i];
            if (m_pre > 0 && c == '\n') {
                text += '\n';
                m_lineStart = true;
                m_pendingBreak = false;
                ++i;
                continue;
            }
            if (m_pre == 0 && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')) {
                m_space = true;
                ++i;
                continue;
            }
            startCharacters();
            if (c == '\xC2' && i + 1 < chunk.size() && chunk[i + 1] == '\xA0') {
                text += ' ';
                i += 2;
                continue;
            }
            // The characters up to the next one that is not taken as it is go on at once; the
            // parser hands a character reference's character on alone.
            std::size_t next = i + 1;
            if (next < chunk.size()) {
                const auto& special = m_pre > 0 ? kSpecialInPre : kSpecialOutsidePre;
                while (next < chunk.size() && !special[static_cast<unsigned char>(chunk[next])]) ++next;
                text.append(chunk.data() + i, next - i);
            } else {
                text += c;
            }
            i = next;
        }
    }

private:
    // Before characters that are no blanks: the line break or the space they come after.
    [[gnu::always_inline]] void startCharacters()
    {
        if (m_pendingBreak) {
            if (!text.empty() && text.back() != '\n') text += '\n';
            m_pendingBreak = false;
            m_lineStart = true;
            m_space = false;
        }
        if (m_space && !m_lineStart) text += ' ';
        m_space = false;
        m_lineStart = false;
    }

    void breakLine()
    {
        m_pendingBreak = true;
        m_space = false;
    }

    NameTraits m_traitsOf;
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
    QString missing;
    const HtmlParserFunctions* parser = HtmlParserFunctions::load(&missing);
    if (!parser) {
        Diagnostics::log(QStringLiteral("searchGoogle"), missing);
        return {};
    }
    // Bytes that are no UTF-8 become replacement characters, as anywhere else a text is read;
    // the parser would otherwise read the rest of the page as Latin-1.
    // The part read is read where it is, not copied.
    QByteArray html = page.size() > kMaxPageBytes ? QByteArray::fromRawData(page.constData(), kMaxPageBytes) : page;
    if (!QByteArrayView(html).isValidUtf8()) html = QString::fromUtf8(html).toUtf8();
    htmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = [](void* ctx, const xmlChar* name, const xmlChar**) { collector(ctx).start(name); };
    handler.endElement = [](void* ctx, const xmlChar* name) { collector(ctx).end(name); };
    handler.characters = [](void* ctx, const xmlChar* bytes, int length) { collector(ctx).characters(bytes, length); };
    handler.cdataBlock = handler.characters;
    handler.ignorableWhitespace = handler.characters;

    PlainTextCollector text;
    // The text is never much longer than the page; grown piece by piece, a long page copies its
    // text over and over.
    text.text.reserve(std::size_t(html.size()) + 64);
    htmlParserCtxtPtr context = parser->htmlCreatePushParserCtxt(&handler, &text, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    if (!context) return {};
    parser->htmlCtxtUseOptions(context, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET
                                            | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC);
    PageTagFeed(context, kMaxDepth).feed(html);
    parser->htmlFreeParserCtxt(context);

    if (page.size() > kMaxPageBytes)
        Diagnostics::log(QStringLiteral("searchGoogle"), QStringLiteral("The page is longer than is read; the rest is left out."));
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
    // A record is large; counted first, the list is made once instead of copied as it grows.
    assets.reserve(qsizetype(std::count(text.begin() + qsizetype(first) + 1, text.begin() + qsizetype(last), '\n')) + 1);
    qsizetype unreadable = 0;
    for (std::size_t begin = first + 1; begin <= last;) {
        const std::size_t end = lineEnd(text, begin);
        const std::string_view line(text.data() + begin, end - begin);
        begin = end + 1;
        if (!mayBeJson(line)) {
            ++unreadable;
            continue;
        }
        if (isShortWholeNumber(line)) continue;
        const auto parsed = json::parse(QByteArray::fromRawData(line.data(), qsizetype(line.size())));
        if (!parsed) ++unreadable;
        else if (parsed.value().is_object()) assets.append(GoogleAsset::fromDictionary(parsed.value()));
    }
    // A line each, up to a few: a page of nothing else would flood the console.
    for (qsizetype n = 0; n < std::min(unreadable, kMostUnreadableLinesShown); ++n)
        Diagnostics::log(QStringLiteral("searchGoogle"), QStringLiteral("The data couldn't be read because it isn't in the correct format."));
    if (unreadable > kMostUnreadableLinesShown)
        Diagnostics::log(QStringLiteral("searchGoogle"),
                         QStringLiteral("%1 more lines couldn't be read either.").arg(unreadable - kMostUnreadableLinesShown));
    return assets;
}

} // namespace ornivel
