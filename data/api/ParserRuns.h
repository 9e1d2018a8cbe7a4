#pragma once

#include <memory>

struct _xmlParserCtxt;

namespace ornivel {

struct OpenElements;

// Stands between libxml2's push parser and the context's own event handler, which it takes over
// while it lives: hands the parser one piece at a time, follows the open elements through the
// events, and once a run of pieces has left the parser as it found it (its open elements, its
// mode, its unread input), gives that run's events again without the parser while the same run
// comes again. Text the parser would give back as it stands goes to the handler without it.
class ParserRuns {
public:
    // textPastTheParser false: all text goes through the parser, as the page itself would.
    ParserRuns(_xmlParserCtxt* context, OpenElements& open, bool textPastTheParser);
    ~ParserRuns();

    // A piece of the page; tagless when it holds no '<'.
    void hand(const char* begin, const char* end, bool tagless);
    // Hands on what is held and ends the parse.
    void finish();

private:
    struct Replay;
    std::unique_ptr<Replay> m_replay;
};

} // namespace ornivel
