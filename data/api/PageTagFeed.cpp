#include "data/api/PageTagFeed.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace ornivel {

namespace {

bool among(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that never hold content.
bool isVoid(std::string_view name)
{
    return among(name, {"area", "base", "basefont", "br", "col", "embed", "frame", "hr", "img", "input", "isindex", "link",
                        "meta", "param", "source", "track", "wbr"});
}

// The parser opens these by itself (around text, before a body's content), so an end tag of one
// may close an element whose opening it has not reported yet.
bool opensItself(std::string_view name)
{
    return among(name, {"html", "head", "body", "p", "br"});
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '-' || c == '_' || c == '.';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string lowerName(const char*& at, const char* end)
{
    std::string name;
    for (; at < end && isNameChar(*at); ++at) name += char(*at >= 'A' && *at <= 'Z' ? *at + ('a' - 'A') : *at);
    return name;
}

// The '>' that ends a tag whose name ends at `at`, quoted attribute values skipped; end when none.
const char* tagEnd(const char* at, const char* end)
{
    char quote = 0;
    for (; at < end; ++at) {
        if (quote) {
            if (*at == quote) quote = 0;
        } else if (*at == '"' || *at == '\'') {
            quote = *at;
        } else if (*at == '>') {
            return at;
        }
    }
    return end;
}

const char* find(const char* at, const char* end, std::string_view what)
{
    return std::search(at, end, what.begin(), what.end());
}

// The start of the end tag that ends a script or style, in any letter case; end when none.
const char* rawTextEnd(const char* at, const char* end, const std::string& name)
{
    for (const char* lt = at; (lt = static_cast<const char*>(std::memchr(lt, '<', std::size_t(end - lt)))); ++lt) {
        if (lt + 2 + qsizetype(name.size()) > end) return end;
        if (lt[1] != '/') continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = (lt[2 + i] | 0x20) == name[i];
        if (same) return lt;
    }
    return end;
}

} // namespace

void OpenElements::opened(std::string_view name)
{
    ++counts[std::string(name)];
    ++depth;
}

void OpenElements::closed(std::string_view name)
{
    auto it = counts.find(std::string(name));
    if (it != counts.end() && it->second > 0) --it->second;
    if (depth > 0) --depth;
}

int OpenElements::count(std::string_view name) const
{
    const auto it = counts.find(std::string(name));
    return it == counts.end() ? 0 : it->second;
}

bool PageTagFeed::isBlock(std::string_view name)
{
    return among(name, {"p", "div", "li", "ul", "ol", "dl", "dt", "dd", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre",
                        "center", "address", "table", "tr", "td", "th", "caption", "thead", "tbody", "tfoot", "hr", "section",
                        "article", "header", "footer", "nav", "aside", "main", "figure", "figcaption", "form", "fieldset", "body",
                        "html"});
}

void PageTagFeed::push(const char* begin, const char* end)
{
    if (end > begin) htmlParseChunk(m_context, begin, int(end - begin), 0);
}

void PageTagFeed::startTag(const std::string& name, bool selfClosing)
{
    if (among(name, {"html", "head", "body"}) && m_open.count(name) > 0) {
        ++m_discarded[name];
        return;
    }
    if (m_open.depth >= m_maxDepth && !isVoid(name) && !selfClosing) {
        ++m_unopened[name];
        if (isBlock(name)) push("<hr>");
        return;
    }
    push("<" + name + (selfClosing ? "/>" : ">"));
}

void PageTagFeed::endTag(const std::string& name)
{
    if (auto it = m_discarded.find(name); it != m_discarded.end() && it->second > 0) {
        --it->second;
        return;
    }
    if (auto it = m_unopened.find(name); it != m_unopened.end() && it->second > 0) {
        --it->second;
        if (isBlock(name)) push("<hr>");
        return;
    }
    if (m_open.count(name) > 0 || (opensItself(name) && m_uncertain-- > 0)) push("</" + name + ">");
}

void PageTagFeed::feed(const QByteArray& page)
{
    const char* at = page.constData();
    const char* const end = at + page.size();
    const char* unsent = at; // text not handed on yet
    while (at < end) {
        const char* lt = static_cast<const char*>(std::memchr(at, '<', std::size_t(end - at)));
        if (!lt || lt + 1 >= end) break;
        const char next = lt[1];
        if (next == '!' || next == '?') {
            // Comments, declarations and processing instructions go on as they are.
            const char* close = (lt + 3 < end && lt[2] == '-' && lt[3] == '-') ? find(lt + 4, end, "-->") : tagEnd(lt + 2, end);
            at = close >= end ? end : close + 1;
            continue;
        }
        const bool closing = next == '/';
        const char* nameAt = lt + (closing ? 2 : 1);
        if (nameAt >= end || !isLetter(*nameAt)) {
            at = lt + 1; // a '<' of the text
            continue;
        }
        std::string name = lowerName(nameAt, end);
        const char* gt = tagEnd(nameAt, end);
        if (gt >= end) break; // a tag cut off by the end of the page: left to the parser
        push(unsent, lt);
        unsent = at = gt + 1;
        if (closing) {
            endTag(name);
            continue;
        }
        const bool selfClosing = gt > nameAt && gt[-1] == '/';
        const int before = m_open.count(name);
        startTag(name, selfClosing);
        if ((name == "script" || name == "style") && !selfClosing && m_open.count(name) > before) {
            // Its content is text to the parser, whatever it looks like.
            const char* rawEnd = rawTextEnd(at, end, name);
            push(at, rawEnd);
            unsent = at = rawEnd;
        }
    }
    push(unsent, end);
    htmlParseChunk(m_context, nullptr, 0, 1);
}

} // namespace ornivel
