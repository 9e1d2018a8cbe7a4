#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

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

    // Where the run given again stands: its number (another for each run found), its length
    // (0 when none is given again, or text is held) and the place of the piece it expects next.
    struct Place {
        long run = 0;
        int length = 0;
        int phase = 0;
    };
    Place place() const;
    // The nth piece of the run given again, which stays where it is while that run lasts.
    std::string_view piece(int n) const;
    // While place() gives a length: gives text and the expected piece after it, as hand() would
    // give the two, when the text goes to the handler past the parser (as plain text does);
    // false, with nothing done, otherwise.
    bool giveAgain(std::string_view textBefore);

    // Names, tags and pieces are a few bytes: compared a word at a time, without a call.
    static bool same(std::string_view a, std::string_view b)
    {
        const std::size_t n = a.size();
        if (n != b.size()) return false;
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8)
                if (word<std::uint64_t>(a, i) != word<std::uint64_t>(b, i)) return false;
            return word<std::uint64_t>(a, n - 8) == word<std::uint64_t>(b, n - 8);
        }
        // The first and the last four, two or one bytes, which overlap on a shorter piece.
        if (n >= 4) return word<std::uint32_t>(a, 0) == word<std::uint32_t>(b, 0) && word<std::uint32_t>(a, n - 4) == word<std::uint32_t>(b, n - 4);
        if (n >= 2) return word<std::uint16_t>(a, 0) == word<std::uint16_t>(b, 0) && a[n - 1] == b[n - 1];
        return n == 0 || a[0] == b[0];
    }

private:
    template <typename Word>
    static Word word(std::string_view bytes, std::size_t at)
    {
        Word w;
        std::memcpy(&w, bytes.data() + at, sizeof w);
        return w;
    }

    struct Replay;
    std::unique_ptr<Replay> m_replay;
};

} // namespace ornivel
