#include "data/api/PageTagFeed.h"

#include "data/api/HtmlCharacterReferences.h"
#include "data/network/HtmlElements.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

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

// What the parser keeps between two pieces that can decide what it makes of the next: its mode,
// what it knows of head and body, the html, head and body tags it dropped, a character reference
// being read, how far it has searched the unread input, and that input. The open elements are
// followed through the events.
struct ParserState {
    int instate = 0;
    int html = 0;
    int dropped = 0;
    int token = 0;
    int disableSax = 0;
    int inputs = 0;
    long searched = 0;
    int inValue = 0;
    const void* encoder = nullptr;
    const xmlChar* current = nullptr; // the innermost open element, the parser's own copy of its name
    std::string unread;

    bool operator==(const ParserState&) const = default;
};

// Runs of pieces longer than this, or that leave more unread or give more text, are never given again.
constexpr std::size_t kLongestPiece = 256;
constexpr std::size_t kMostRecordedText = 1024;
constexpr int kLongestRun = 8;
constexpr std::size_t kStepsKept = 16; // a power of two past kLongestRun

struct Event {
    enum Kind : unsigned char { Start, End, Characters, Cdata, Blanks } kind;
    const xmlChar* name; // the parser's own copy, kept as long as the context
    std::size_t offset;  // characters, in the step's text
    std::size_t length;
};

// One piece handed to the parser, the events it gave and the state it left.
struct Step {
    std::string piece;
    std::size_t pieceHash = 0;
    std::vector<Event> events;
    std::string text;
    ParserState after;
    bool repeatable = false;
};

bool capture(const xmlParserCtxt& context, ParserState& state)
{
    const xmlParserInput* in = context.input;
    if (!in || !in->buf || !in->cur || in->end - in->cur > std::ptrdiff_t(kLongestPiece)) return false;
    state.instate = context.instate;
    state.html = context.html;
    state.dropped = context.depth;
    state.token = context.token;
    state.disableSax = context.disableSAX;
    state.inputs = context.inputNr;
    const long read = long(in->cur - in->base);
    state.searched = context.checkIndex > read ? context.checkIndex - read : 0;
    state.inValue = state.searched ? (context.hasPErefs & 1) : 0;
    state.encoder = in->buf->encoder;
    state.current = context.name;
    state.unread.assign(reinterpret_cast<const char*>(in->cur), std::size_t(in->end - in->cur));
    return true;
}

// The character of one of the four references every page uses ("&quot;", "&amp;", "&lt;",
// "&gt;") at the start of text, and its length; none for any other.
std::pair<char, std::size_t> plainReference(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kReferences[] = {{"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    for (const auto& [reference, character] : kReferences)
        if (text.substr(0, reference.size()) == reference) return {character, reference.size()};
    return {0, 0};
}

// Whether the parser, in that state, would give the text back as characters and nothing else,
// each of its references as the character it stands for: it reads on in an element's content,
// holds nothing unread, the element is one whose text is plain (not html or head, where it
// would open a paragraph, nor script or style), and the text has a letter that is not a blank,
// no tag, no reference but the plain four and no character the parser would drop or change.
bool readsAsItStands(const ParserState& state, std::string_view text)
{
    if (state.instate != XML_PARSER_CONTENT || !state.unread.empty() || state.token || state.disableSax || state.searched
        || !state.current)
        return false;
    const char* name = reinterpret_cast<const char*>(state.current);
    for (const char* open : {"html", "head", "script", "style"})
        if (std::strcmp(name, open) == 0) return false;
    bool blank = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '&' && !plainReference(text.substr(i)).second) return false;
        if (c == '<' || c == '\r' || (c < 0x20 && c != '\t' && c != '\n')) return false;
        // U+FFFE and U+FFFF are no characters to the parser.
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF
            && (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE)
            return false;
        if (c != ' ' && c != '\t' && c != '\n') blank = false;
    }
    return !blank;
}

bool sameName(const xmlChar* a, const xmlChar* b)
{
    return a == b || std::strcmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b)) == 0;
}

} // namespace

// Stands between the parser and the context's event handler: follows the open elements, and
// gives a run's events again while the same run of pieces comes again.
struct PageTagFeed::Runs {
    Runs(xmlParserCtxt* context, OpenElements& open, bool textPastTheParser)
        : context(context), open(open), sink(*context->sax), sinkData(context->userData), ring(kStepsKept),
          textPastTheParser(textPastTheParser)
    {
        htmlSAXHandler& handler = *context->sax;
        handler.startElement = [](void* self, const xmlChar* name, const xmlChar** attributes) {
            static_cast<Runs*>(self)->started(name, attributes);
        };
        handler.endElement = [](void* self, const xmlChar* name) { static_cast<Runs*>(self)->ended(name); };
        if (sink.characters)
            handler.characters = [](void* self, const xmlChar* bytes, int length) {
                static_cast<Runs*>(self)->text(Event::Characters, bytes, length);
            };
        if (sink.cdataBlock)
            handler.cdataBlock = [](void* self, const xmlChar* bytes, int length) {
                static_cast<Runs*>(self)->text(Event::Cdata, bytes, length);
            };
        if (sink.ignorableWhitespace)
            handler.ignorableWhitespace = [](void* self, const xmlChar* bytes, int length) {
                static_cast<Runs*>(self)->text(Event::Blanks, bytes, length);
            };
        context->userData = this;
    }

    ~Runs()
    {
        *context->sax = sink;
        context->userData = sinkData;
    }

    void hand(const char* begin, const char* end)
    {
        std::string_view piece(begin, std::size_t(end - begin));
        // Text the parser would give back as it stands goes to the handler at once: the parser
        // is left as it was, and the tags around it can repeat as a run (<p>7<p>8, a page of
        // lines).
        if (textPastTheParser && held.empty() && sink.characters && piece.find('<') == std::string_view::npos
            && readsAsItStands(parserState(), piece)) {
            if (piece.find('&') != std::string_view::npos) {
                decoded.clear();
                for (std::size_t i = 0; i < piece.size(); ++i) {
                    const auto [character, length] = piece[i] == '&' ? plainReference(piece.substr(i)) : std::pair<char, std::size_t>{0, 0};
                    decoded += length ? character : piece[i];
                    if (length) i += length - 1;
                }
                piece = decoded;
            }
            sink.characters(sinkData, reinterpret_cast<const xmlChar*>(piece.data()), int(piece.size()));
            return;
        }
        // Text is read only once the '<' after it comes: held, it goes with that piece, which
        // spares the parser a call and makes <p>x one piece.
        if (context->instate == XML_PARSER_CONTENT && piece.find('<') == std::string_view::npos) {
            held.append(piece);
            return;
        }
        if (!held.empty()) {
            held.append(piece);
            joined.swap(held);
            held.clear();
            piece = joined;
        }
        if (runLength > 0) {
            const Step& next = step(runStart + phase);
            if (piece == next.piece) {
                giveAgain(next);
                phase = (phase + 1) % runLength;
                return;
            }
            catchUp();
        }
        // Only a piece seen among the last few can be part of a run: the others are not recorded.
        Step& current = step(steps);
        const bool small = piece.size() <= kLongestPiece;
        current.pieceHash = small ? std::hash<std::string_view>()(piece) : 0;
        current.repeatable = small && seenLately(current.pieceHash);
        if (!current.repeatable) {
            ++steps;
            htmlParseChunk(context, piece.data(), int(piece.size()), 0);
            return;
        }
        current.piece.assign(piece);
        current.events.clear();
        current.text.clear();
        recording = &current;
        const int depth = context->nameNr;
        htmlParseChunk(context, piece.data(), int(piece.size()), 0);
        recording = nullptr;
        // The parser drops an element without an end event where a start tag is cut short.
        if (context->nameNr - depth != stackChange(current)) current.repeatable = false;
        current.repeatable = current.repeatable && capture(*context, current.after);
        ++steps;
        findRun();
    }

    void finish()
    {
        if (runLength > 0) catchUp();
        if (!held.empty()) htmlParseChunk(context, held.data(), int(held.size()), 0);
        htmlParseChunk(context, nullptr, 0, 1);
    }

private:
    Step& step(long n) { return ring[std::size_t(n) & (kStepsKept - 1)]; }

    // Where the parser would be had it read every piece: while a run is given again it has not
    // read the run's pieces so far, and stands where the step before them left it.
    const ParserState& parserState()
    {
        if (runLength > 0) return step(runStart + (phase + runLength - 1) % runLength).after;
        if (!capture(*context, live)) live = ParserState();
        return live;
    }

    bool seenLately(std::size_t pieceHash)
    {
        for (long n = std::max(0L, steps - kLongestRun); n < steps; ++n)
            if (step(n).pieceHash == pieceHash) return true;
        return false;
    }

    static int stackChange(const Step& s)
    {
        int change = 0;
        for (const Event& e : s.events) change += e.kind == Event::Start ? 1 : e.kind == Event::End ? -1 : 0;
        return change;
    }

    // A run ends with the last step when the state after it is the state after the step before
    // the run, and the run's events close only what they open or open again what they close.
    void findRun()
    {
        const Step& last = step(steps - 1);
        if (!last.repeatable) return;
        for (int length = 1; length <= kLongestRun && length < steps; ++length) {
            const Step& before = step(steps - 1 - length);
            if (!before.repeatable || before.pieceHash != last.pieceHash || !allRepeatable(steps - length, length)) continue;
            if (before.piece == last.piece && before.after == last.after && leavesOpenAsFound(steps - length, length)) {
                runStart = steps - length;
                runLength = length;
                phase = 0;
                return;
            }
        }
    }

    bool allRepeatable(long first, int length)
    {
        for (long n = first; n < first + length; ++n)
            if (!step(n).repeatable) return false;
        return true;
    }

    bool leavesOpenAsFound(long first, int length)
    {
        opened.clear();
        closed.clear();
        for (long n = first; n < first + length; ++n) {
            for (const Event& e : step(n).events) {
                if (e.kind == Event::Start) {
                    opened.push_back(e.name);
                } else if (e.kind == Event::End) {
                    if (opened.empty()) closed.push_back(e.name);
                    else if (sameName(opened.back(), e.name)) opened.pop_back();
                    else return false;
                }
            }
        }
        if (opened.size() != closed.size()) return false;
        for (std::size_t i = 0; i < opened.size(); ++i)
            if (!sameName(opened[i], closed[closed.size() - 1 - i])) return false;
        return true;
    }

    void giveAgain(const Step& s)
    {
        for (const Event& e : s.events) {
            const xmlChar* bytes = reinterpret_cast<const xmlChar*>(s.text.data()) + e.offset;
            switch (e.kind) {
            case Event::Start:
                open.opened(reinterpret_cast<const char*>(e.name));
                if (sink.startElement) sink.startElement(sinkData, e.name, nullptr);
                break;
            case Event::End:
                open.closed(reinterpret_cast<const char*>(e.name));
                if (sink.endElement) sink.endElement(sinkData, e.name);
                break;
            case Event::Characters: sink.characters(sinkData, bytes, int(e.length)); break;
            case Event::Cdata: sink.cdataBlock(sinkData, bytes, int(e.length)); break;
            case Event::Blanks: sink.ignorableWhitespace(sinkData, bytes, int(e.length)); break;
            }
        }
    }

    // The parser reads the part of the run whose events were given already, silently, and is
    // where it would have been had it read every piece.
    void catchUp()
    {
        muted = true;
        for (int n = 0; n < phase; ++n) {
            const std::string& piece = step(runStart + n).piece;
            htmlParseChunk(context, piece.data(), int(piece.size()), 0);
        }
        muted = false;
        runLength = 0;
        phase = 0;
        steps = 0;
    }

    void started(const xmlChar* name, const xmlChar** attributes)
    {
        if (muted) return;
        if (recording) {
            recording->events.push_back({Event::Start, name, 0, 0});
            if (attributes) recording->repeatable = false;
        }
        open.opened(reinterpret_cast<const char*>(name));
        if (sink.startElement) sink.startElement(sinkData, name, attributes);
    }

    void ended(const xmlChar* name)
    {
        if (muted) return;
        if (recording) recording->events.push_back({Event::End, name, 0, 0});
        open.closed(reinterpret_cast<const char*>(name));
        if (sink.endElement) sink.endElement(sinkData, name);
    }

    void text(Event::Kind kind, const xmlChar* bytes, int length)
    {
        if (muted) return;
        if (recording && recording->repeatable) {
            if (recording->text.size() + std::size_t(length) > kMostRecordedText) {
                recording->repeatable = false;
            } else {
                recording->events.push_back({kind, nullptr, recording->text.size(), std::size_t(length)});
                recording->text.append(reinterpret_cast<const char*>(bytes), std::size_t(length));
            }
        }
        const auto forward = kind == Event::Characters ? sink.characters : kind == Event::Cdata ? sink.cdataBlock : sink.ignorableWhitespace;
        forward(sinkData, bytes, length);
    }

    xmlParserCtxt* context;
    OpenElements& open;
    const htmlSAXHandler sink;
    void* const sinkData;
    std::vector<Step> ring; // the last steps, by number
    long steps = 0;         // steps recorded since the parser last read on by itself
    std::string held;   // text not handed on yet
    std::string joined; // held text and the piece after it
    Step* recording = nullptr;
    bool muted = false;
    long runStart = 0;
    int runLength = 0; // of the run being given again; 0 when none is
    int phase = 0;
    std::vector<const xmlChar*> opened;
    std::vector<const xmlChar*> closed;
    const bool textPastTheParser;
    ParserState live;    // the parser's state, read when no run is given again
    std::string decoded; // text handed past the parser, its references read
};

void OpenElements::opened(std::string_view name)
{
    if (auto it = counts.find(name); it != counts.end()) ++it->second;
    else counts.emplace(std::string(name), 1);
    ++depth;
}

void OpenElements::closed(std::string_view name)
{
    auto it = counts.find(name);
    if (it != counts.end() && it->second > 0) --it->second;
    if (depth > 0) --depth;
}

int OpenElements::count(std::string_view name) const
{
    const auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

PageTagFeed::PageTagFeed(_xmlParserCtxt* context, int maxDepth, bool textPastTheParser)
    : m_runs(std::make_unique<Runs>(context, m_open, textPastTheParser)), m_maxDepth(maxDepth)
{
}

PageTagFeed::~PageTagFeed() = default;

void PageTagFeed::push(const char* begin, const char* end)
{
    if (end <= begin) return;
    m_lastTag.clear();
    m_runs->hand(begin, end);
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
        if (name != m_tracedName) {
            m_tracedTraits = HtmlElements::traits(name);
            m_tracedName = name;
        }
        const unsigned traits = m_tracedTraits;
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
    m_runs->finish();
}

} // namespace ornivel
