/*
 * Checks three pieces of prompt logic without putting a screen up: the draw of a random prompt,
 * the height of the text box, and the tip texts. The first two run tables of cases through a
 * single call, and each row's name is printed on a failure. Random prompt lists are decoded from
 * JSON, so these cases cover decoding together with choosing. A scripted draw makes the choice
 * predictable, and the system draw is sampled separately.
 */
#include "features/blocks/prompt/PromptHeightFit.h"
#include "features/blocks/prompt/PromptTip.h"
#include "features/blocks/prompt/RandomPromptChooser.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace ornivel;

namespace {

// Yields no list when decoding fails, so malformed JSON reaches the chooser in the same form as a
// list that was never there.
std::optional<RandomPromptList> list(const char* json)
{
    auto decoded = json::decode<RandomPromptList>(QByteArray(json));
    if (!decoded) return std::nullopt;
    return std::move(decoded).value();
}

} // namespace

TEST(RandomPromptChooserTest, ChoosesAsTheListAllows)
{
    struct Case {
        const char* name;
        std::optional<RandomPromptList> list;
        qsizetype drawn;
        // No value means no prompt is offered, while an engaged empty string is a prompt whose
        // text is empty; the last row depends on that difference.
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"no list", std::nullopt, 0, std::nullopt},
        {"no paragraphs, testOne carried", list(R"({"testOne": 3})"), 0, std::nullopt},
        {"null paragraphs", list(R"({"paragraphs": null})"), 0, std::nullopt},
        {"empty paragraphs", list(R"({"paragraphs": []})"), 0, std::nullopt},
        {"one entry", list(R"({"paragraphs": [{"text": "a fox"}]})"), 0, QStringLiteral("a fox")},
        {"text kept as it is", list(R"({"paragraphs": [{"text": " a fox  "}]})"), 0, QStringLiteral(" a fox  ")},
        {"drawn entry", list(R"({"paragraphs": [{"text": "one"}, {"text": "two"}, {"text": "three"}]})"), 2,
         QStringLiteral("three")},
        {"drawn entry without text: no second draw", list(R"({"paragraphs": [{"text": "one"}, {}]})"), 1, std::nullopt},
        {"empty text is a prompt", list(R"({"paragraphs": [{"text": ""}]})"), 0, QString()},
    };
    for (const Case& c : cases) {
        // Starts at -1, which no list size can equal, so a chooser that never asks for a draw
        // fails the count check below.
        qsizetype askedCount = -1;
        const auto chosen = RandomPromptChooser::choose(c.list, [&](qsizetype count) {
            askedCount = count;
            return c.drawn;
        });
        EXPECT_EQ(chosen, c.expected) << c.name;
        // The list is dereferenced only in rows that expect a prompt, and those all have
        // paragraphs.
        if (c.expected) EXPECT_EQ(askedCount, c.list->paragraphs->size()) << c.name;
    }
}

TEST(RandomPromptChooserTest, WrongTypedTextSpoilsTheWholeListAndTheSystemDrawStaysInRange)
{
    EXPECT_FALSE(list(R"({"paragraphs": [{"text": "ok"}, {"text": 7}]})").has_value());
    EXPECT_FALSE(list(R"({"paragraphs": {"text": "ok"}})").has_value());

    // One entry always yields it, so the same prompt may come twice in a row.
    const auto single = list(R"({"paragraphs": [{"text": "only"}]})");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RandomPromptChooser::choose(single), QStringLiteral("only"));
    const auto draw = RandomPromptChooser::systemDraw();
    QSet<qsizetype> seen;
    // If the three indices are equally likely, the chance that one is missing after 200 draws is
    // about 3 × (2/3)^200, below 10^-34, so the check on the set is stable.
    for (int i = 0; i < 200; ++i) {
        const qsizetype index = draw(3);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 3) << "every entry can come up";
}

TEST(PromptHeightFitTest, ContentBetweenTheLinesUnlessTheScreenRunsOut)
{
    using In = PromptHeightFit::Input;
    using Out = PromptHeightFit::Output;
    struct Case {
        const char* name;
        In in;
        Out expected;
    };
    // A 844-point window, no keyboard, the text view 40 from the box's top, 2 to 6 lines of 20.
    auto in = [](double current, double content, double keyboard = 0, double screen = 844) {
        // The lambda takes the values that vary first, but Input is filled by position, so the
        // order here must follow its fields.
        return In{screen, keyboard, 40, current, content, 76, 156};
    };
    // The overflow rows fit room = screen - keyboard - 40 - current - 135, where 135 follows from
    // the expected values. At 700 the room is 844 - 0 - 40 - 700 - 135 = -31, so the height drops
    // to 669; with the 550 keyboard it is -37, so 156 becomes 119. At 668.9 the room is 0.1 and
    // the content height of 96 stands.
    const Case cases[] = {
        {"one line grows to the minimum", in(76, 56), {76, false}},
        {"three lines as they are", in(76, 96), {96, false}},
        {"ten lines stop at the maximum", in(96, 236), {156, false}},
        {"room just above zero", in(668.9, 96), {96, false}},
        {"no room: gives up the overflow", in(700, 236), {669, true}},
        {"a keyboard takes room", in(156, 156, 550), {119, true}},
        {"never below the minimum", in(100, 236, 800), {76, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(PromptHeightFit::fit(c.in), c.expected) << c.name;
}

TEST(PromptTipTest, FourTipsWithTheirTexts)
{
    for (const QString& id : {PromptTip::kPromptGenerator, PromptTip::kRandomPrompt, PromptTip::kTagKeywords}) {
        const auto tip = PromptTip::forFeature(id);
        ASSERT_TRUE(tip) << id.toStdString();
        EXPECT_FALSE(tip->heading.isEmpty());
        EXPECT_TRUE(tip->listItems.isEmpty());
    }
    // Dereferenced without a check because the loop above has already asserted that this tip
    // exists.
    EXPECT_EQ(PromptTip::forFeature(PromptTip::kRandomPrompt)->info,
              "Tap to get random prompts that you can use as a head start or as an example to generate awesome AI artworks.");
    const auto features = PromptTip::forFeature(PromptTip::kPromptFeatures);
    ASSERT_TRUE(features);
    EXPECT_EQ(features->heading, "Prompt Features");
    ASSERT_EQ(features->listItems.size(), 1);
    EXPECT_EQ(features->listItems[0].value("name"), "Access your prompt history");
    EXPECT_EQ(features->listItems[0].value("icon"), "historyPlain");
    EXPECT_FALSE(PromptTip::forFeature(QStringLiteral("Seed")));
}
