#include "data/api/ParserRuns.h"

#include "data/api/HtmlParserFunctions.h"
#include "data/api/OpenElements.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ornivel {

namespace {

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

enum class Verdict : unsigned char { Unknown, Yes, No };

// One piece handed to the parser, the events it gave and the state it left.
struct Step {
    std::string piece;
    std::size_t pieceHash = 0;
    std::vector<Event> events;
    std::string text;
    ParserState after;
    bool repeatable = false;
    Verdict readsContent = Verdict::Unknown; // of the parser in the state after, once asked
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
[[gnu::always_inline]] inline std::optional<std::string_view> asItStands(std::string_view text, std::string& out)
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
struct ParserRuns::Replay {
    Replay(xmlParserCtxt* context, OpenElements& open, bool textPastTheParser)
        : context(context), html(HtmlParserFunctions::loaded()), open(open), sink(*context->sax),
          sinkData(context->userData), ring(kStepsKept), textPastTheParser(textPastTheParser)
    {
        htmlSAXHandler& handler = *context->sax;
        handler.startElement = [](void* self, const xmlChar* name, const xmlChar** attributes) {
            static_cast<Replay*>(self)->started(name, attributes);
        };
        handler.endElement = [](void* self, const xmlChar* name) { static_cast<Replay*>(self)->ended(name); };
        if (sink.characters)
            handler.characters = [](void* self, const xmlChar* bytes, int length) {
                static_cast<Replay*>(self)->text(Event::Characters, bytes, length);
            };
        if (sink.cdataBlock)
            handler.cdataBlock = [](void* self, const xmlChar* bytes, int length) {
                static_cast<Replay*>(self)->text(Event::Cdata, bytes, length);
            };
        if (sink.ignorableWhitespace)
            handler.ignorableWhitespace = [](void* self, const xmlChar* bytes, int length) {
                static_cast<Replay*>(self)->text(Event::Blanks, bytes, length);
            };
        context->userData = this;
    }

    ~Replay()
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
        if (tagless && giveAsItStands(piece)) return;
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
            if (ParserRuns::same(piece, next.piece)) {
                giveExpected();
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
            html.htmlParseChunk(context, piece.data(), int(piece.size()), 0);
            return;
        }
        current.piece.assign(piece);
        current.events.clear();
        current.text.clear();
        current.readsContent = Verdict::Unknown;
        recording = &current;
        const int depth = context->nameNr;
        html.htmlParseChunk(context, piece.data(), int(piece.size()), 0);
        recording = nullptr;
        // The parser drops an element without an end event where a start tag is cut short.
        if (context->nameNr - depth != stackChange(current)) current.repeatable = false;
        current.repeatable = current.repeatable && capture(*context, current.after);
        ++steps;
        findRun();
    }

    Place place() { return {runNumber, held.empty() ? runLength : 0, phase}; }
    std::string_view piece(int n) { return step(runStart + n).piece; }

    [[gnu::always_inline]] void giveExpected()
    {
        giveAgain(step(runStart + phase));
        if (++phase == runLength) phase = 0;
    }

    // Inlined into the feed's walk, which calls it for every tag of a run given again.
    [[gnu::always_inline]] bool giveAgain(std::string_view textBefore)
    {
        if (!textBefore.empty()) {
            if (!textPastTheParser || !sink.characters) return false;
            // Where the last piece given again left the parser, whose verdict is kept with it.
            Step& last = step(runStart + (phase == 0 ? runLength - 1 : phase - 1));
            if (last.readsContent == Verdict::Unknown) last.readsContent = readsContent(last.after) ? Verdict::Yes : Verdict::No;
            if (last.readsContent == Verdict::No) return false;
            const std::optional<std::string_view> text = asItStands(textBefore, decoded);
            if (!text) return false;
            sink.characters(sinkData, reinterpret_cast<const xmlChar*>(text->data()), int(text->size()));
        }
        giveExpected();
        return true;
    }

    bool giveAsItStands(std::string_view piece)
    {
        if (!textPastTheParser || !held.empty() || !sink.characters || !readsContent(parserState())) return false;
        const std::optional<std::string_view> text = asItStands(piece, decoded);
        if (!text) return false;
        sink.characters(sinkData, reinterpret_cast<const xmlChar*>(text->data()), int(text->size()));
        return true;
    }

    void finish()
    {
        if (runLength > 0) catchUp();
        if (!held.empty()) html.htmlParseChunk(context, held.data(), int(held.size()), 0);
        html.htmlParseChunk(context, nullptr, 0, 1);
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
                ++runNumber;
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

    [[gnu::always_inline]] void giveAgain(const Step& s)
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
            html.htmlParseChunk(context, piece.data(), int(piece.size()), 0);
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
    const HtmlParserFunctions& html;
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
    long runNumber = 0;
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

ParserRuns::ParserRuns(_xmlParserCtxt* context, OpenElements& open, bool textPastTheParser)
    : m_replay(std::make_unique<Replay>(context, open, textPastTheParser))
{
}

ParserRuns::~ParserRuns() = default;

void ParserRuns::hand(const char* begin, const char* end, bool tagless)
{
    m_replay->hand(begin, end, tagless);
}

void ParserRuns::finish()
{
    m_replay->finish();
}

ParserRuns::Place ParserRuns::place() const
{
    return m_replay->place();
}

std::string_view ParserRuns::piece(int n) const
{
    return m_replay->piece(n);
}

// The feed calls this for every tag of a run given again: where the two are built together, it
// goes into the feed's walk.
[[gnu::always_inline]] bool ParserRuns::giveAgain(std::string_view textBefore)
{
    return m_replay->giveAgain(textBefore);
}

} // namespace ornivel
