#include "data/api/PageTagFeed.h"

#include "data/api/HtmlCharacterReferences.h"
#include "data/network/HtmlElements.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace ornivel {

namespace {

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

// Past the end tag of name when it comes right at `at` ("</p>", "</P >"); null otherwise.
const char* emptyElementEnd(const char* at, const char* end, const std::string& name)
{
    if (end - at < qsizetype(name.size()) + 3 || at[0] != '<' || at[1] != '/') return nullptr;
    const char* p = at + 2;
    for (const char c : name)
        if ((*p++ | 0x20) != c) return nullptr;
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f')) ++p;
    return p < end && *p == '>' ? p + 1 : nullptr;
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

void PageTagFeed::push(const char* begin, const char* end)
{
    if (end <= begin) return;
    m_lastTag.clear();
    htmlParseChunk(m_context, begin, int(end - begin), 0);
}

void PageTagFeed::pushText(const char* begin, const char* end)
{
    const std::string_view text(begin, std::size_t(end - begin));
    if (text.empty()) return;
    // Blanks after a block change nothing outside a pre; held, they do not part two like tags.
    if (m_lastTagBlock && !m_lastTag.empty() && text.find_first_not_of(" \t\r\n\f") == std::string_view::npos
        && m_open.count("pre") == 0) {
        m_heldBlanks = text;
        return;
    }
    pushHeldBlanks();
    if (HtmlCharacterReferences::rewrite(text, m_text)) push(m_text);
    else push(begin, end);
}

void PageTagFeed::pushHeldBlanks()
{
    const std::string_view blanks = std::exchange(m_heldBlanks, {});
    if (!blanks.empty()) push(blanks);
}

void PageTagFeed::handOnRepeatable(const std::string& unit, const std::string& name, unsigned traits,
                                   const std::function<void()>& handOn)
{
    // What comes right after the same thing, once seen to change nothing, changes nothing again:
    // a second <p> closes the first and opens another; <div/>, <b></b> or a break opens and closes.
    const bool repeated = unit == m_lastTag;
    if (repeated && m_unchanging.count(unit)) {
        m_heldBlanks = {};
        return;
    }
    pushHeldBlanks();
    const int depth = m_open.depth;
    const int count = m_open.count(name);
    handOn();
    if (repeated && !(traits & HtmlElements::LineBreak) && m_open.depth == depth && m_open.count(name) == count)
        m_unchanging.insert(unit);
    m_lastTag = unit;
    m_lastTagBlock = traits & HtmlElements::Block;
}

void PageTagFeed::pushTag(const std::string& tag, const std::string& name, unsigned traits)
{
    handOnRepeatable(tag, name, traits, [&] { push(tag); });
}

void PageTagFeed::emptyElement(const std::string& name, unsigned traits)
{
    handOnRepeatable("<" + name + "></" + name + ">", name, traits, [&] {
        startTag(name, traits, false);
        endTag(name, traits);
    });
}

void PageTagFeed::pushBreak()
{
    static const std::string kBreak = "<hr>";
    pushTag(kBreak, "hr", HtmlElements::traits("hr"));
}

void PageTagFeed::startTag(const std::string& name, unsigned traits, bool selfClosing)
{
    if ((traits & HtmlElements::Document) && m_open.count(name) > 0) {
        ++m_discarded[name];
        return;
    }
    if (m_open.depth >= m_maxDepth && !(traits & HtmlElements::Void) && !selfClosing) {
        ++m_unopened[name];
        if (traits & HtmlElements::Block) pushBreak();
        return;
    }
    pushTag("<" + name + (selfClosing ? "/>" : ">"), name, traits);
}

void PageTagFeed::endTag(const std::string& name, unsigned traits)
{
    if (auto it = m_discarded.find(name); it != m_discarded.end() && it->second > 0) {
        --it->second;
        return;
    }
    if (auto it = m_unopened.find(name); it != m_unopened.end() && it->second > 0) {
        --it->second;
        if (traits & HtmlElements::Block) pushBreak();
        return;
    }
    if (m_open.count(name) > 0 || ((traits & HtmlElements::OpensItself) && m_uncertain-- > 0)) {
        pushHeldBlanks();
        push("</" + name + ">");
    }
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
            if (close >= end) break; // cut off by the end of the page: left to the parser
            pushText(unsent, lt);
            pushHeldBlanks();
            push(lt, close + 1);
            unsent = at = close + 1;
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
        pushText(unsent, lt);
        unsent = at = gt + 1;
        const unsigned traits = HtmlElements::traits(name);
        if (closing) {
            endTag(name, traits);
            continue;
        }
        const bool selfClosing = gt > nameAt && gt[-1] == '/';
        if (!selfClosing && !(traits & (HtmlElements::Void | HtmlElements::Document | HtmlElements::RawText))) {
            if (const char* pastEnd = emptyElementEnd(at, end, name)) {
                emptyElement(name, traits);
                unsent = at = pastEnd;
                continue;
            }
        }
        const int before = m_open.count(name);
        startTag(name, traits, selfClosing);
        if ((traits & HtmlElements::RawText) && !selfClosing && m_open.count(name) > before) {
            // Its content is text to the parser, whatever it looks like.
            const char* rawEnd = rawTextEnd(at, end, name);
            push(at, rawEnd);
            unsent = at = rawEnd;
        }
    }
    pushText(unsent, end);
    pushHeldBlanks();
    htmlParseChunk(m_context, nullptr, 0, 1);
}

} // namespace ornivel
