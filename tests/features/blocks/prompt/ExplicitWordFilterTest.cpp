/*
 * Checks how ExplicitWordFilter finds list entries in a prompt and how it reports them. A table of
 * prompts runs through a freshly built filter per row, comparing the matched words, the found flag
 * and the ranges. A second test mixes entries that compile with ones that don't and adds slow
 * patterns. A third calls the static findExplicitWords and checks that its callback has run by the
 * time it returns.
 */
#include "features/blocks/prompt/ExplicitWordFilter.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

QString repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

} // namespace

TEST(ExplicitWordFilterTest, EdgeCases)
{
    // Expected words carry the spelling found in the prompt, one per list entry that matches,
    // while ranges hold start and length of each occurrence. Both are compared in order, so a row
    // also fixes the order of the report.
    struct Case {
        const char* name;
        QStringList list;
        QString prompt;
        QStringList words;
        QList<TextRange> ranges;
    };
    // The filler is 15 characters long, so 4000 copies put "bad" at 60000, and the match must come
    // out as {60000, 3}.
    const QString longPrompt = repeated(QStringLiteral("a quiet meadow "), 4000) + QStringLiteral("bad");
    // Offsets count UTF-16 units from 0. In "very  bad, very bad" the first phrase has two blanks
    // and fails; the second starts at 11 and is 8 long. The emoji takes two units and the blank
    // one, which puts "bad" at 3. Sixty a's, a "b" and a blank put "ugly" at 62.
    const Case cases[] = {
        {"empty list", {}, QStringLiteral("bad"), {}, {}},
        {"empty prompt", {"bad"}, QString(), {}, {}},
        {"case of the prompt kept", {"bad"}, QStringLiteral("Bad."), {"Bad"}, {{0, 3}}},
        {"inside words and after _", {"bad"}, QStringLiteral("badly bad_idea abad"), {}, {}},
        {"punctuation is a boundary", {"bad"}, QStringLiteral("#bad bad-idea"), {"bad"}, {{1, 3}, {5, 3}}},
        {"first occurrence only, every one marked", {"bad"}, QStringLiteral("bad BAD bad"), {"bad"}, {{0, 3}, {4, 3}, {8, 3}}},
        {"two entries, same text", {"bad", "BAD"}, QStringLiteral("so bad"), {"bad", "bad"}, {{3, 3}, {3, 3}}},
        {"list order, not text order", {"bad", "ugly"}, QStringLiteral("ugly and bad"), {"bad", "ugly"}, {{9, 3}, {0, 4}}},
        {"phrase with its spacing", {"very bad"}, QStringLiteral("very  bad, very bad"), {"very bad"}, {{11, 8}}},
        {"pattern syntax acts as pattern", {"b.d"}, QStringLiteral("a bid"), {"bid"}, {{2, 3}}},
        {"cat leaves Catalog alone", {"cat"}, QStringLiteral("Catalog of a cat"), {"cat"}, {{13, 3}}},
        {"accented letters are word characters", {"bad"}, QStringLiteral("ébadé"), {}, {}},
        {"combining mark is part of the word", {"bad"}, QStringLiteral("bad\u0301"), {}, {}},
        {"non-ASCII entry, any case", {"über"}, QStringLiteral("ÜBER alles"), {"ÜBER"}, {{0, 4}}},
        {"Cyrillic", {"плохо"}, QStringLiteral("очень ПЛОХО!"), {"ПЛОХО"}, {{6, 5}}},
        {"Greek inside a longer word", {"κακό"}, QStringLiteral("κακόβουλος"), {}, {}},
        {"CJK between spaces", {"坏"}, QStringLiteral("很 坏 的"), {"坏"}, {{2, 1}}},
        {"emoji counted in UTF-16 units", {"bad"}, QStringLiteral("\U0001F600 bad"), {"bad"}, {{3, 3}}},
        {"invalid entry skipped, the rest still work", {"(bad", "ugly"}, QStringLiteral("(bad ugly"), {"ugly"}, {{5, 4}}},
        {"open bracket does not reach the boundaries", {"[ugly"}, QStringLiteral("so ugly"), {}, {}},
        {"entry matching only empty text", {"", "x*"}, QStringLiteral("yes"), {}, {}},
        {"plain word at the end of a long prompt", {"bad"}, longPrompt, {"bad"}, {{longPrompt.size() - 3, 3}}},
        {"backtracking entry is capped, later entries still match", {"(a+)+", "ugly"},
         repeated(QStringLiteral("a"), 60) + QStringLiteral("b ugly"), {"ugly"}, {{62, 4}}},
        {"backtracking entry still matches short text", {"(a+)+"}, QStringLiteral("aaa"), {"aaa"}, {{0, 3}}},
    };
    for (const Case& c : cases) {
        const ExplicitWordFilter filter(c.list);
        const ExplicitWordMatch match = filter.check(c.prompt);
        EXPECT_EQ(match.words, c.words) << c.name;
        EXPECT_EQ(match.found, !c.words.isEmpty()) << c.name;
        EXPECT_EQ(match.ranges, c.ranges) << c.name;
    }
}

TEST(ExplicitWordFilterTest, SkipsWhatDoesNotCompileAndKeepsTheListAsStored)
{
    const QStringList list{QStringLiteral(" bad"), QStringLiteral("[ugly"), QStringLiteral("bad"), QStringLiteral("(?<x")};
    const ExplicitWordFilter filter(list);
    EXPECT_EQ(filter.bannedWords(), list) << "no trimming, no de-duplication";
    EXPECT_EQ(filter.skippedEntries(), (QStringList{"[ugly", "(?<x"}));
    // The leading blank is part of the entry.
    EXPECT_EQ(filter.check(QStringLiteral("so, bad")).words, (QStringList{" bad", "bad"}));
    // Here the blank of " bad" follows the letter o, so that entry has no boundary before it and
    // just "bad" matches. Above, the comma gives it one.
    EXPECT_EQ(filter.check(QStringLiteral("so bad")).words, QStringList{"bad"});
    // A quote left open stays inside the entry.
    EXPECT_EQ(ExplicitWordFilter({QStringLiteral("\\Qa.b")}).check(QStringLiteral("a.b axb a.bc")).ranges, (QList<TextRange>{{0, 3}}));

    // Many backtracking entries over a long prompt still come back (each search is capped).
    QStringList hostile;
    // The prompt below holds no x, so none of these 20 patterns can match, and the nested repeats
    // give a search many ways to split the words before it gives up.
    for (int i = 0; i < 20; ++i) hostile << QStringLiteral("(\\w+\\s?)+$x%1").arg(i);
    const ExplicitWordFilter slow(hostile + QStringList{QStringLiteral("end")});
    const ExplicitWordMatch match = slow.check(repeated(QStringLiteral("word "), 400) + QStringLiteral("! end"));
    EXPECT_EQ(match.words, QStringList{"end"});
}

TEST(ExplicitWordFilterTest, CompletionRunsOnceBeforeReturning)
{
    int calls = 0;
    // Starts as true so that the false checked below must come from the callback.
    bool found = true;
    // No configuration: every text passes.
    ExplicitWordFilter::findExplicitWords(QStringLiteral("bad"), [&](bool f, const QStringList& words) {
        ++calls;
        found = f;
        EXPECT_TRUE(words.isEmpty());
    });
    // No event loop runs in between, so a callback that was put off would leave the count at 0.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(found);
}
