#include "data/api/PageTagFeed.h"

#include "data/api/HtmlCharacterReferences.h"
#include "data/api/ParserRuns.h"
#include "data/network/HtmlElements.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace ornivel {

namespace {

constexpr std::array<bool, 256> kNameBytes = [] {
    std::array<bool, 256> bytes{};
    for (int c = 0; c < 256; ++c)
        bytes[std::size_t(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '-' || c == '_' || c == '.';
    return bytes;
}();

bool isNameChar(char c)
{
    return kNameBytes[static_cast<unsigned char>(c)];
}

bool same(std::string_view a, std::string_view b)
{
    return ParserRuns::same(a, b);
}

// The first `c` from `at`, end when none: dense pages have one a few bytes on, which a short
// look finds without a call.
const char* findByte(const char* at, const char* end, char c)
{
    for (const char* near = std::min(end, at + 16); at < near; ++at)
        if (*at == c) return at;
    if (at >= end) return end;
    const void* found = std::memchr(at, c, std::size_t(end - at));
    return found ? static_cast<const char*>(found) : end;
}

bool allBlank(std::string_view text)
{
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f') return false;
    return true;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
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

PageTagFeed::PageTagFeed(_xmlParserCtxt* context, int maxDepth, bool textPastTheParser)
    : m_runs(std::make_unique<ParserRuns>(context, m_open, textPastTheParser)), m_maxDepth(maxDepth),
      m_givesAgainAtOnce(textPastTheParser)
{
}

PageTagFeed::~PageTagFeed() = default;

void PageTagFeed::push(const char* begin, const char* end, Angle angle)
{
    if (end <= begin) return;
    m_lastTagKept = false;
    const bool tagless = angle == Angle::Unknown ? !std::memchr(begin, '<', std::size_t(end - begin)) : angle == Angle::None;
    m_runs->hand(begin, end, tagless);
}

// Rewriting its references writes no '<': the text holds one where it did.
void PageTagFeed::pushText(const char* begin, const char* end, Angle angle)
{
    const std::string_view text(begin, std::size_t(end - begin));
    if (text.empty()) return;
    // Blanks after a block change nothing outside a pre; held, they do not part two like tags.
    if (m_lastTagBlock && m_lastTagKept && allBlank(text)
        && m_open.count("pre") == 0) {
        m_heldBlanks = text;
        return;
    }
    pushHeldBlanks();
    if (findByte(begin, end, '&') != end && HtmlCharacterReferences::rewrite(text, m_text)) push(m_text, angle);
    else push(begin, end, angle);
}

void PageTagFeed::pushHeldBlanks()
{
    const std::string_view blanks = std::exchange(m_heldBlanks, {});
    if (!blanks.empty()) push(blanks, Angle::None);
}

template <typename HandOn>
void PageTagFeed::handOnRepeatable(std::string_view unit, std::string_view name, unsigned traits, HandOn handOn)
{
    // What comes right after the same thing, once seen to change nothing, changes nothing again:
    // a second <p> closes the first and opens another; <div/>, <b></b> or a break opens and closes.
    const bool repeated = m_lastTagKept && same(unit, m_lastTag);
    if (repeated && m_lastTagUnchanging == Unchanging::Unknown)
        m_lastTagUnchanging = m_unchanging.count(m_lastTag) ? Unchanging::Yes : Unchanging::No;
    if (repeated && m_lastTagUnchanging == Unchanging::Yes) {
        m_heldBlanks = {};
        return;
    }
    pushHeldBlanks();
    const int depth = m_open.depth;
    const int count = repeated ? m_open.count(name) : 0;
    handOn();
    if (repeated && !(traits & HtmlElements::LineBreak) && m_open.depth == depth && m_open.count(name) == count) {
        m_unchanging.emplace(unit);
        m_lastTagUnchanging = Unchanging::Yes;
    }
    if (!repeated && !same(unit, m_lastTag)) {
        m_lastTag.assign(unit);
        m_lastTagUnchanging = Unchanging::Unknown;
    }
    m_lastTagKept = true;
    m_lastTagBlock = traits & HtmlElements::Block;
}

void PageTagFeed::pushTag(std::string_view tag, std::string_view name, unsigned traits)
{
    handOnRepeatable(tag, name, traits, [&] { push(tag, Angle::Some); });
}

void PageTagFeed::emptyElement()
{
    handOnRepeatable(m_element.empty, m_element.name, m_element.traits, [&] {
        startTag(false);
        endTag();
    });
}

void PageTagFeed::pushBreak()
{
    static const unsigned kTraits = HtmlElements::traits(std::string_view("hr"));
    pushTag("<hr>", "hr", kTraits);
}

bool PageTagFeed::takeOne(std::unordered_map<std::string, int>& tags, int& total, const std::string& name)
{
    if (total == 0) return false;
    const auto it = tags.find(name);
    if (it == tags.end() || it->second == 0) return false;
    --it->second;
    --total;
    return true;
}

void PageTagFeed::startTag(bool selfClosing)
{
    const std::string& name = m_element.name;
    const unsigned traits = m_element.traits;
    if ((traits & HtmlElements::Document) && m_open.count(name) > 0) {
        ++m_discarded[name];
        ++m_discardedTotal;
        return;
    }
    if (m_open.depth >= m_maxDepth && !(traits & HtmlElements::Void) && !selfClosing) {
        ++m_unopened[name];
        ++m_unopenedTotal;
        if (traits & HtmlElements::Block) pushBreak();
        return;
    }
    pushTag(selfClosing ? m_element.selfClosing : m_element.start, name, traits);
}

void PageTagFeed::endTag()
{
    const std::string& name = m_element.name;
    if (takeOne(m_discarded, m_discardedTotal, name)) return;
    if (takeOne(m_unopened, m_unopenedTotal, name)) {
        if (m_element.traits & HtmlElements::Block) pushBreak();
        return;
    }
    if (m_open.count(name) > 0 || ((m_element.traits & HtmlElements::OpensItself) && m_uncertain-- > 0)) {
        pushHeldBlanks();
        push(m_element.end, Angle::Some);
    }
}

// The name at `at` becomes the element read, its tags made when it is another; `at` is left
// past it.
void PageTagFeed::readName(const char*& at, const char* end)
{
    // The name of the element read last, as dense pages repeat it: known without reading it.
    const std::size_t last = m_element.name.size();
    if (last && std::size_t(end - at) > last && same(std::string_view(at, last), m_element.name) && !isNameChar(at[last])) {
        at += last;
        return;
    }
    const char* const start = at;
    const char* past = at;
    bool upper = false;
    for (; past < end && isNameChar(*past); ++past) upper = upper || (*past >= 'A' && *past <= 'Z');
    at = past;
    std::string_view name(start, std::size_t(past - start));
    if (upper) {
        m_lowered.assign(name);
        for (char& c : m_lowered) c = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        name = m_lowered;
    }
    if (same(name, m_element.name)) return;
    m_element.name.assign(name);
    m_element.traits = HtmlElements::traits(name);
    m_element.start.assign("<").append(name).append(">");
    m_element.selfClosing.assign("<").append(name).append("/>");
    m_element.end.assign("</").append(name).append(">");
    m_element.empty.assign(m_element.start).append(m_element.end);
}

// The run's pieces as tags: what the steps of feed() need to know of each to tell that they
// would hand on just that piece.
void PageTagFeed::learnRun(const ParserRuns::Place& place)
{
    m_run.number = place.run;
    m_run.tags.resize(std::size_t(place.length));
    for (int n = 0; n < place.length; ++n) {
        RunTag& tag = m_run.tags[std::size_t(n)];
        tag.piece = m_runs->piece(n);
        tag.simple = false;
        const std::string_view piece = tag.piece;
        if (piece.size() < 3 || piece.front() != '<' || piece.back() != '>') continue;
        tag.start = piece[1] != '/';
        const std::string_view name = piece.substr(tag.start ? 1 : 2, piece.size() - (tag.start ? 2 : 3));
        if (name.empty() || !isLetter(name.front())) continue;
        if (!std::all_of(name.begin(), name.end(), [](char c) { return isNameChar(c) && !(c >= 'A' && c <= 'Z'); })) continue;
        tag.name.assign(name);
        tag.traits = HtmlElements::traits(name);
        if (tag.start && (tag.traits & (HtmlElements::Document | HtmlElements::RawText))) continue;
        tag.open = &m_open.countOf(name);
        tag.simple = true;
    }
}

// While the page goes on with the tags its run expects, each after plain text or none, the feed
// gives their events again at once: its steps would hand on just that text and those pieces,
// and change nothing of their own but the tag last handed on. A page of tags around changing
// text (<b>7</b><b>8</b>) so costs little more than the search for its '<'. Returns where the
// steps take over again: at, when they do at once.
const char* PageTagFeed::giveRunAgain(const char* at, const char* end)
{
    if (!m_heldBlanks.empty() || m_discardedTotal > 0 || m_unopenedTotal > 0) return at;
    const ParserRuns::Place place = m_runs->place();
    if (place.length == 0) return at;
    if (place.run != m_run.number) learnRun(place);
    ParserRuns& runs = *m_runs;
    int phase = place.phase;
    bool kept = m_lastTagKept;
    const RunTag* lastStart = nullptr; // given here
    std::string_view lastTag = m_lastTag;
    for (;;) {
        const RunTag& tag = m_run.tags[std::size_t(phase)];
        if (!tag.simple) break;
        // References are rewritten by the steps: text with one is left to them.
        const char* lt = at;
        while (lt < end && *lt != '<' && *lt != '&') ++lt;
        if (std::size_t(end - lt) < tag.piece.size() || !same(std::string_view(lt, tag.piece.size()), tag.piece)) break;
        const char* const past = lt + tag.piece.size();
        if (tag.start) {
            if (!(tag.traits & HtmlElements::Void)
                && (m_open.depth >= m_maxDepth || (past < end && *past == '<' && emptyElementEnd(past, end, tag.name))))
                break;
            // A tag right after itself may change nothing; a break always goes on.
            if (lt == at && kept && same(tag.piece, lastTag) && !(tag.traits & HtmlElements::LineBreak)) break;
        } else if (*tag.open == 0) {
            break;
        }
        if (!runs.giveAgain(std::string_view(at, std::size_t(lt - at)))) break;
        kept = tag.start;
        if (tag.start) {
            lastStart = &tag;
            lastTag = tag.piece;
        }
        at = past;
        if (++phase == place.length) phase = 0;
    }
    m_lastTagKept = kept;
    if (lastStart) {
        if (!same(lastStart->piece, m_lastTag)) {
            m_lastTag.assign(lastStart->piece);
            m_lastTagUnchanging = Unchanging::Unknown;
        }
        m_lastTagBlock = lastStart->traits & HtmlElements::Block;
    }
    return at;
}

void PageTagFeed::feed(const QByteArray& page)
{
    const char* at = page.constData();
    const char* const end = at + page.size();
    const char* unsent = at; // text not handed on yet
    Angle angle = Angle::None; // whether it holds a '<'
    while (at < end) {
        // A tag kept that changes nothing is most likely to come again, which the steps skip.
        if (m_givesAgainAtOnce && unsent == at && !(m_lastTagKept && m_lastTagUnchanging == Unchanging::Yes)) {
            if (const char* past = giveRunAgain(at, end); past != at) {
                unsent = at = past;
                continue;
            }
        }
        const char* lt = findByte(at, end, '<');
        if (lt + 1 >= end) break;
        const char next = lt[1];
        if (next == '!' || next == '?') {
            // Comments, declarations and processing instructions go on as they are.
            const char* close = (lt + 3 < end && lt[2] == '-' && lt[3] == '-') ? find(lt + 4, end, "-->") : tagEnd(lt + 2, end);
            if (close >= end) break; // cut off by the end of the page: left to the parser
            pushText(unsent, lt, angle);
            pushHeldBlanks();
            push(lt, close + 1, Angle::Some);
            angle = Angle::None;
            unsent = at = close + 1;
            continue;
        }
        const bool closing = next == '/';
        const char* nameAt = lt + (closing ? 2 : 1);
        if (nameAt >= end || !isLetter(*nameAt)) {
            at = lt + 1; // a '<' of the text
            angle = Angle::Some;
            continue;
        }
        readName(nameAt, end);
        const char* gt = tagEnd(nameAt, end);
        if (gt >= end) break; // a tag cut off by the end of the page: left to the parser
        if (lt > unsent) pushText(unsent, lt, angle);
        angle = Angle::None;
        unsent = at = gt + 1;
        const std::string& name = m_element.name;
        const unsigned traits = m_element.traits;
        if (closing) {
            endTag();
            continue;
        }
        const bool selfClosing = gt > nameAt && gt[-1] == '/';
        if (!selfClosing && !(traits & (HtmlElements::Void | HtmlElements::Document | HtmlElements::RawText))) {
            if (const char* pastEnd = emptyElementEnd(at, end, name)) {
                emptyElement();
                unsent = at = pastEnd;
                continue;
            }
        }
        const bool raw = (traits & HtmlElements::RawText) && !selfClosing;
        const int before = raw ? m_open.count(name) : 0;
        startTag(selfClosing);
        if (raw && m_open.count(name) > before) {
            // Its content is text to the parser, whatever it looks like.
            const char* rawEnd = rawTextEnd(at, end, name);
            push(at, rawEnd, Angle::Unknown);
            unsent = at = rawEnd;
        }
    }
    // What is left may hold a tag cut off by the end of the page.
    pushText(unsent, end, Angle::Unknown);
    pushHeldBlanks();
    m_runs->finish();
}

} // namespace ornivel
