#include "data/api/PageTagFeed.h"

#include "data/api/HtmlCharacterReferences.h"
#include "data/network/HtmlElements.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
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
    int* count = nullptr; // of the element opened or closed, in OpenElements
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
    if (in->end > in->cur) state.unread.assign(reinterpret_cast<const char*>(in->cur), std::size_t(in->end - in->cur));
    else state.unread.clear();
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

// What a byte of text is to the parser reading an element's content: a character it gives back
// as it is (a blank or not), or one that may not be (a reference, a tag, a character it drops
// or changes, the start of U+FFFE or U+FFFF, which are no characters to it).
enum class TextByte : unsigned char { Plain, Blank, Other };

constexpr std::array<TextByte, 256> kTextBytes = [] {
    std::array<TextByte, 256> bytes{};
    for (int c = 0; c < 0x20; ++c) bytes[std::size_t(c)] = TextByte::Other;
    bytes[' '] = bytes['\t'] = bytes['\n'] = TextByte::Blank;
    bytes['&'] = bytes['<'] = bytes[0xEF] = TextByte::Other;
    return bytes;
}();

// Whether the parser, reading in an element's content, would give the text back as characters
// and nothing else, each of its references as the character it stands for: the text has a
// letter that is not a blank, no tag, no reference but the plain four and no character the
// parser would drop or change. If so, out holds the text as the parser gives it (its references
// read) and the result is a view of it, or of text itself where it has no reference.
std::optional<std::string_view> asItStands(std::string_view text, std::string& out)
{
    bool blank = true;
    bool referenced = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const TextByte kind = kTextBytes[c];
        if (kind == TextByte::Plain) {
            blank = false;
        } else if (kind == TextByte::Other) {
            if (c == '&') {
                const std::size_t length = plainReference(text.substr(i)).second;
                if (!length) return std::nullopt;
                referenced = true;
                blank = false;
                i += length - 1;
            } else if (c == 0xEF) {
                if (i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF
                    && (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE)
                    return std::nullopt;
                blank = false;
            } else {
                return std::nullopt;
            }
        }
    }
    if (blank) return std::nullopt;
    if (!referenced) return text;
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        const auto [character, length] = plainReference(text.substr(amp));
        out += character;
        i = amp + length;
    }
    return std::string_view(out);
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

    void hand(const char* begin, const char* end, bool tagless)
    {
        std::string_view piece(begin, std::size_t(end - begin));
        // Text the parser would give back as it stands goes to the handler at once: the parser
        // is left as it was, and the tags around it can repeat as a run (<p>7<p>8, a page of
        // lines).
        if (textPastTheParser && tagless && held.empty() && sink.characters && readsContent(parserState())) {
            if (const std::optional<std::string_view> text = asItStands(piece, decoded)) {
                sink.characters(sinkData, reinterpret_cast<const xmlChar*>(text->data()), int(text->size()));
                return;
            }
        }
        // Text is read only once the '<' after it comes: held, it goes with that piece, which
        // spares the parser a call and makes <p>x one piece.
        if (tagless && context->instate == XML_PARSER_CONTENT) {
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

    // Whether the parser, in that state, reads on in an element's content and holds nothing
    // unread, the element one whose text is plain: not html or head, where text would open a
    // paragraph, nor script or style. The verdict on the last element is kept: a dense page
    // reads text in the same element over and over.
    bool readsContent(const ParserState& state)
    {
        if (state.instate != XML_PARSER_CONTENT || !state.unread.empty() || state.token || state.disableSax || state.searched
            || !state.current)
            return false;
        if (state.current != plainElement.name) {
            const char* name = reinterpret_cast<const char*>(state.current);
            plainElement = {state.current, true};
            for (const char* open : {"html", "head", "script", "style"})
                if (std::strcmp(name, open) == 0) plainElement.plain = false;
        }
        return plainElement.plain;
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
                open.opened(*e.count);
                if (sink.startElement) sink.startElement(sinkData, e.name, nullptr);
                break;
            case Event::End:
                open.closed(*e.count);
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
        int& count = open.opened(reinterpret_cast<const char*>(name));
        if (recording) {
            recording->events.push_back({Event::Start, name, 0, 0, &count});
            if (attributes) recording->repeatable = false;
        }
        if (sink.startElement) sink.startElement(sinkData, name, attributes);
    }

    void ended(const xmlChar* name)
    {
        if (muted) return;
        int& count = open.closed(reinterpret_cast<const char*>(name));
        if (recording) recording->events.push_back({Event::End, name, 0, 0, &count});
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
    struct {
        const xmlChar* name = nullptr; // the parser's copy of the last element text was read in,
        bool plain = false;            // and whether its text is plain
    } plainElement;
};

int* OpenElements::find(std::string_view name) const
{
    for (int i = 0; i < 2; ++i) {
        if (m_recent[i].count && m_recent[i].name == name) {
            if (i == 1) std::swap(m_recent[0], m_recent[1]);
            return m_recent[0].count;
        }
    }
    const auto it = counts.find(name);
    if (it == counts.end()) return nullptr;
    m_recent[1] = m_recent[0];
    m_recent[0] = {it->first, const_cast<int*>(&it->second)};
    return m_recent[0].count;
}

int& OpenElements::opened(std::string_view name)
{
    int* count = find(name);
    if (!count) count = &counts.emplace(std::string(name), 0).first->second;
    opened(*count);
    return *count;
}

int& OpenElements::closed(std::string_view name)
{
    int* count = find(name);
    if (!count) count = &counts.emplace(std::string(name), 0).first->second;
    closed(*count);
    return *count;
}

int OpenElements::count(std::string_view name) const
{
    const int* count = find(name);
    return count ? *count : 0;
}

PageTagFeed::PageTagFeed(_xmlParserCtxt* context, int maxDepth, bool textPastTheParser)
    : m_runs(std::make_unique<Runs>(context, m_open, textPastTheParser)), m_maxDepth(maxDepth)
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
    if (m_lastTagBlock && m_lastTagKept && text.find_first_not_of(" \t\r\n\f") == std::string_view::npos
        && m_open.count("pre") == 0) {
        m_heldBlanks = text;
        return;
    }
    pushHeldBlanks();
    if (HtmlCharacterReferences::rewrite(text, m_text)) push(m_text, angle);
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
    const bool repeated = m_lastTagKept && unit == m_lastTag;
    if (repeated && m_unchanging.count(std::string(unit))) {
        m_heldBlanks = {};
        return;
    }
    pushHeldBlanks();
    const int depth = m_open.depth;
    const int count = repeated ? m_open.count(name) : 0;
    handOn();
    if (repeated && !(traits & HtmlElements::LineBreak) && m_open.depth == depth && m_open.count(name) == count)
        m_unchanging.emplace(unit);
    if (unit != m_lastTag) m_lastTag.assign(unit);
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
    const char* const start = at;
    bool upper = false;
    for (; at < end && isNameChar(*at); ++at) upper = upper || (*at >= 'A' && *at <= 'Z');
    std::string_view name(start, std::size_t(at - start));
    if (upper) {
        m_lowered.assign(name);
        for (char& c : m_lowered) c = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        name = m_lowered;
    }
    if (name == m_element.name) return;
    m_element.name.assign(name);
    m_element.traits = HtmlElements::traits(name);
    m_element.start.assign("<").append(name).append(">");
    m_element.selfClosing.assign("<").append(name).append("/>");
    m_element.end.assign("</").append(name).append(">");
    m_element.empty.assign(m_element.start).append(m_element.end);
}

void PageTagFeed::feed(const QByteArray& page)
{
    const char* at = page.constData();
    const char* const end = at + page.size();
    const char* unsent = at; // text not handed on yet
    Angle angle = Angle::None; // whether it holds a '<'
    while (at < end) {
        const char* lt = static_cast<const char*>(std::memchr(at, '<', std::size_t(end - at)));
        if (!lt || lt + 1 >= end) break;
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
        pushText(unsent, lt, angle);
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
