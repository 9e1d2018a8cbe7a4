#pragma once

#include "data/api/OpenElements.h"
#include "data/api/ParserRuns.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct _xmlParserCtxt;

namespace ornivel {

// Hands a page to libxml2's push parser one tag at a time, so that the parser's work stays in
// proportion to the page whatever its shape. The parser searches its open elements for every end
// tag and formats an error for each one that closes nothing, and compares every attribute of a
// tag with every other; here an end tag that closes nothing open is never handed on, attributes
// are left out (nothing reads them), a second html, head or body start tag is dropped as the
// parser would drop it, and elements past maxDepth are not opened: their text is read as part of
// the element around them, a block among them still breaking the line. A tag that repeats with
// nothing but blanks between is handed on only until it is seen to change nothing (a run of
// <p>, of empty elements, of breaks). The parser also formats an error for every character reference it finds fault with;
// the text's references reach it in the form it reads without one (HtmlCharacterReferences).
// Script and style content goes on as it is. Once a run of pieces leaves the parser as it found
// it (its open elements, its mode, its unread input), the same run again would give the same
// events: those are given again without the parser (a page of <p>x, of <br>, of <b>x</b>). Text
// goes on with the piece after it, as the parser reads it only once the next '<' has come.
// Text the parser would give back as it stands (plain text in an element's content, no
// references) goes to the handler without it, so the tags around it can repeat as a run.
// The feed stands between the parser and the context's own event handler, which sees the events
// as the parser would give them (text perhaps in other pieces).
class PageTagFeed {
public:
    // textPastTheParser false: all text goes through the parser, as the page itself would, and
    // every tag through every step of the feed.
    PageTagFeed(_xmlParserCtxt* context, int maxDepth, bool textPastTheParser = true);
    ~PageTagFeed();

    // Feeds the whole page and ends the parse.
    void feed(const QByteArray& page);

private:
    // Whether a piece holds a '<': the feed knows of most pieces, and spares a search.
    enum class Angle : unsigned char { None, Some, Unknown };
    void push(const char* begin, const char* end, Angle angle);
    void push(std::string_view text, Angle angle) { push(text.data(), text.data() + text.size(), angle); }
    void pushText(const char* begin, const char* end, Angle angle);
    void pushHeldBlanks();
    template <typename HandOn>
    void handOnRepeatable(std::string_view unit, std::string_view name, unsigned traits, HandOn handOn);
    void pushTag(std::string_view tag, std::string_view name, unsigned traits);
    void pushBreak();
    void learnRun(const ParserRuns::Place& place);
    const char* giveRunAgain(const char* at, const char* end);
    void readName(const char*& at, const char* end);
    void emptyElement();
    void startTag(bool selfClosing);
    void endTag();
    static bool takeOne(std::unordered_map<std::string, int>& tags, int& total, const std::string& name);

    OpenElements m_open;
    std::unique_ptr<ParserRuns> m_runs; // hands pieces on to the parser, or its events again
    const int m_maxDepth;
    const bool m_givesAgainAtOnce; // a tag its run expects, taken without the steps of feed()
    std::unordered_map<std::string, int> m_unopened;  // start tags past the depth, by name
    std::unordered_map<std::string, int> m_discarded; // second html, head and body start tags
    int m_unopenedTotal = 0;                          // of each, so that an end tag looks only
    int m_discardedTotal = 0;                         // when there is one to find
    int m_uncertain = 256; // end tags of elements the parser opens by itself, handed on unseen
    std::string m_lastTag;      // the tag last handed on,
    bool m_lastTagKept = false; // when nothing else was since
    bool m_lastTagBlock = false;
    enum class Unchanging : unsigned char { Unknown, Yes, No };
    Unchanging m_lastTagUnchanging = Unchanging::Unknown; // whether it is among m_unchanging
    std::string_view m_heldBlanks;             // blanks after a block, not handed on yet
    std::unordered_set<std::string> m_unchanging; // tags seen to change nothing when repeated
    // The pieces of the run given again, as tags, learnt once a run.
    struct RunTag {
        std::string_view piece;
        bool simple = false; // <name> or </name>, handed on as it stands
        bool start = false;
        std::string name;
        unsigned traits = 0;
        const int* open = nullptr; // how many of name are open
    };
    struct {
        long number = -1;
        std::vector<RunTag> tags;
    } m_run;
    std::string m_text;                         // text with its references rewritten
    std::string m_lowered;                      // a name read in upper case, lowered
    // The element of the tag being read, and its tags as the parser reads them: made again only
    // when the name changes, as dense pages repeat one tag.
    struct {
        std::string name; // lower case
        unsigned traits = 0;
        std::string start, selfClosing, end, empty; // <p>, <p/>, </p> and <p></p>
    } m_element;
};

} // namespace ornivel
