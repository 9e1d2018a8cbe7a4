#include "data/network/WebPage.h"

#include "data/network/HtmlElements.h"
#include "platform/core/Json.h"

#include <QStringView>

namespace ornivel {

namespace {

// Past any byte order mark and white space from at.
qsizetype pastBlanks(QStringView text, qsizetype at)
{
    while (at < text.size() && (text.at(at).isSpace() || text.at(at) == QChar(0xFEFF))) ++at;
    return at;
}

// Where the first markup of a text starts: past blanks, comments and an XML prolog or other
// processing instructions. An unclosed comment or prolog is where it starts.
qsizetype firstMarkup(QStringView text)
{
    qsizetype at = pastBlanks(text, 0);
    for (;;) {
        const QStringView rest = text.mid(at);
        QStringView close;
        if (rest.startsWith(u"<!--")) close = u"-->";
        else if (rest.startsWith(u"<?")) close = u"?>";
        else return at;
        const qsizetype closed = rest.indexOf(close, 2);
        if (closed < 0) return at;
        at = pastBlanks(text, at + closed + close.size());
    }
}

// The name of the tag that markup starts with ("<name", "</name") and where it ends, for names
// made of the given characters; empty when markup starts with no tag.
template <typename NameChar>
QStringView tagName(QStringView markup, qsizetype nameStart, NameChar isNameChar, qsizetype* after)
{
    qsizetype end = nameStart;
    while (end < markup.size() && isNameChar(markup.at(end))) ++end;
    *after = end;
    const QStringView name = markup.mid(nameStart, end - nameStart);
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_')) return {};
    // A name ends at the tag's end, at a space before its attributes or at "/>".
    if (end < markup.size() && markup.at(end) != u'>' && markup.at(end) != u'/' && !markup.at(end).isSpace()) return {};
    if (markup.indexOf(u'>', end) < 0) return {};
    return name;
}

bool isHtmlNameChar(QChar c)
{
    return c.isLetterOrNumber() && c.unicode() < 0x80;
}

bool isXmlNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u':' || c == u'-' || c == u'_' || c == u'.';
}

// Whether the markup at the start is a tag of an HTML element that a page would begin with: a
// start or end tag, closed by '>', of an element that is void, that only a whole document has
// (html, head, body), whose end tag may be left out (p, li, td, ...) or whose end tag follows.
// "<a cat>" or "<header> of a cat" is a prompt.
bool startsWithElement(QStringView markup)
{
    if (!markup.startsWith(u'<')) return false;
    const bool endTag = markup.startsWith(u"</");
    qsizetype after = 0;
    const QStringView name = tagName(markup, endTag ? 2 : 1, isHtmlNameChar, &after);
    if (name.isEmpty()) return false;
    const unsigned traits = HtmlElements::traits(name);
    if (!(traits & HtmlElements::Known)) return false;
    if (endTag || (traits & (HtmlElements::Void | HtmlElements::Document | HtmlElements::EndOptional))) return true;
    return markup.indexOf(QStringLiteral("</") + name.toString(), after, Qt::CaseInsensitive) >= 0;
}

// Whether the markup at the start is a tag that only a page's frame has: a void element (a rule,
// a line break, a meta) or a document's own (html, head, body). Inline words ("<b>reached</b>")
// are how a service may stress its own text.
bool startsWithFrameElement(QStringView markup)
{
    if (!startsWithElement(markup)) return false;
    qsizetype after = 0;
    const QStringView name = tagName(markup, markup.startsWith(u"</") ? 2 : 1, isHtmlNameChar, &after);
    return HtmlElements::traits(name) & (HtmlElements::Void | HtmlElements::Document);
}

// An XML document: one that declares itself so, or whose first element is closed at its end.
bool isXmlDocument(QStringView text, QStringView markup)
{
    if (text.mid(pastBlanks(text, 0)).startsWith(u"<?xml", Qt::CaseInsensitive)) return true;
    if (!markup.startsWith(u'<')) return false;
    qsizetype after = 0;
    const QStringView name = tagName(markup, 1, isXmlNameChar, &after);
    if (name.isEmpty()) return false;
    QStringView rest = markup.mid(after).trimmed();
    if (!rest.endsWith(u'>')) return false;
    rest.chop(1);
    rest = rest.trimmed();
    return rest.endsWith(QStringLiteral("</") + name.toString());
}

bool typeIsMarkup(const QByteArray& contentType)
{
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type == "text/html" || type == "application/xhtml+xml" || type == "text/xml" || type == "application/xml"
        || type.endsWith("+xml");
}

// Whether a tag, a comment or a declaration is anywhere in the text.
bool holdsMarkup(QStringView text)
{
    for (qsizetype at = text.indexOf(u'<'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'<', at + 1)) {
        const QChar next = text.at(at + 1);
        if (!(next.isLetter() || next == u'/' || next == u'!' || next == u'?')) continue;
        if (text.indexOf(u'>', at + 2) >= 0) return true;
        return false; // no '>' after this '<', so none after a later one
    }
    return false;
}

// Whether a tag of a page's frame stands anywhere among the text's first tags: a proxy's page may
// start with its words ("502 Bad Gateway<br><hr>nginx") and say nothing of its type. Looking at the
// first tags only keeps a text full of brackets quick.
bool holdsElement(QStringView text)
{
    constexpr int tagsLookedAt = 64;
    int looked = 0;
    for (qsizetype at = text.indexOf(u'<'); at >= 0 && looked < tagsLookedAt; at = text.indexOf(u'<', at + 1), ++looked)
        if (startsWithFrameElement(text.mid(at))) return true;
    return false;
}

// The service's own numbered errors are JSON, whatever type a proxy on the way gave them.
bool isJson(const QString& text)
{
    const auto parsed = json::parse(text.toUtf8());
    return parsed && (parsed.value().is_object() || parsed.value().is_array());
}

} // namespace

bool WebPage::isPage(const QByteArray& contentType, const QString& text)
{
    const QStringView start = QStringView(text).mid(pastBlanks(text, 0));
    // No message of the service starts with a comment, closed or not.
    if (start.startsWith(u"<!--")) return true;
    const QStringView markup = QStringView(text).mid(firstMarkup(text));
    if (markup.startsWith(u"<!doctype html", Qt::CaseInsensitive) || startsWithElement(markup)) return true;
    if (isXmlDocument(text, markup)) return true;
    // Some servers name every text HTML: one without markup is still the service's text.
    if (typeIsMarkup(contentType) && holdsMarkup(text)) return !isJson(text);
    return holdsElement(text) && !isJson(text);
}

} // namespace ornivel
