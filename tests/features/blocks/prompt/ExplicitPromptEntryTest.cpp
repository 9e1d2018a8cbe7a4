/*
 * Tests how banned words in a prompt are refused, from the Done button of the entry screen down to
 * the word filter, and how the warning links to the guidelines. Word lists arrive as JSON through
 * activate, and replacing one in the middle of a test shows whether the filter follows the change.
 * The last test first checks the linked text as data, then taps the link in a shown view.
 */
#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "features/blocks/prompt/PromptCommunityGuidelineView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptScreens.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/blocks/prompt/PromptScreenFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/TextColours.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/UIColor.h"
#include "ui/views/HyperlinkLabel.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Adds a known guidelines address to the shared Settings; the last test expects a tap on the
// warning's link to deliver it.
class ExplicitPromptTest : public PromptScreenFixture {
protected:
    void SetUp() override
    {
        PromptScreenFixture::SetUp();
        Settings settings = Settings::shared();
        settings.communityGuidelinesURL = QStringLiteral("https://example.org/guidelines");
        Settings::setShared(settings);
    }
};

} // namespace

// The entry made by identifier refuses a banned word from the remote list and marks only the
// stretch the check matched; a changed list takes effect at the next Done.
TEST_F(ExplicitPromptTest, DoneRefusesRemoteBannedWordsAndMarksEveryOccurrence)
{
    // Read as patterns, "(a+)+" nests one repeat in another and "[oops" never closes its bracket.
    // The prompt contains neither text literally, and "cat" must still be found with both in the
    // list.
    activate(R"({"profanity_list": {"banned_words": ["cat", "(a+)+", "[oops"]}})");
    auto entry = Storyboard(PromptViewController::kStoryboard).instantiate<PromptViewController>(PromptViewController::kIdentifier);
    ASSERT_NE(entry, nullptr);
    auto nav = std::make_shared<NavigationController>(entry);
    root->present(nav, false);
    scope->advance(0);
    PromptCustomTextView* box = entry->promptCustomTextView();
    box->setPrompt(QStringLiteral("Catalog of the cat"));
    ASSERT_TRUE(KitDriver::tap(entry->doneButton()));
    // A refused prompt keeps the entry on screen, so the root still presents the same navigation
    // controller.
    EXPECT_EQ(root->presentedViewController(), nav.get());
    EXPECT_EQ(entry->explicitDetectedWords, QStringList{"cat"});
    EXPECT_TRUE(box->isNsfw());
    const QColor error = UIColor::orNeutral(UIColor::error()).resolved(box->promptTextView());
    // The check refuses the word on its own; the marks show every occurrence, "Cat" of "Catalog" too.
    EXPECT_EQ(foregroundAt(box->promptTextView(), 1), error);
    // In "Catalog of the cat" the first mark covers positions 0 to 2, so 4, the "l", keeps its
    // normal colour. The final "cat" spans 15 to 17, and 16 is its middle letter.
    EXPECT_NE(foregroundAt(box->promptTextView(), 4), error);
    EXPECT_EQ(foregroundAt(box->promptTextView(), 16), error);
    screenshot(QStringLiteral("prompt-entry-explicit"), "Enter Prompt");

    // The prompt is left untouched: only the list changes, and the same text now passes. Dismissal
    // is waited for rather than expected at once, and the words found earlier must be gone
    // afterwards.
    activate(R"({"profanity_list": {"banned_words": ["dog"]}})");
    ASSERT_TRUE(KitDriver::tap(entry->doneButton()));
    EXPECT_TRUE(runUntil([&] { return root->presentedViewController() == nullptr; }));
    EXPECT_TRUE(entry->explicitDetectedWords.isEmpty());
}

TEST_F(ExplicitPromptTest, RemoteListReadAfreshAndCompiledOncePerList)
{
    // Has to come before the first activate in this test, as it covers the state without a
    // profanity list.
    EXPECT_FALSE(ExplicitWordFilter::checkPrompt(QStringLiteral("bad")).found) << "no configuration: everything passes";
    activate(R"({"profanity_list": {"banned_words": ["bad"]}})");
    const auto first = ExplicitWordFilter::current();
    // Matching ignores case, and the reported word keeps the prompt's spelling, "BAD", not the
    // list's "bad".
    EXPECT_EQ(ExplicitWordFilter::checkPrompt(QStringLiteral("so BAD")).words, QStringList{"BAD"});
    EXPECT_EQ(ExplicitWordFilter::current(), first) << "the same list keeps its compiled patterns";
    // A string stands where an array belongs. The earlier list must not linger either, or "bad"
    // would still be found.
    activate(R"({"profanity_list": {"banned_words": "bad"}})");
    EXPECT_FALSE(ExplicitWordFilter::checkPrompt(QStringLiteral("bad")).found) << "an undecodable list is empty";
    activate(R"({"profanity_list": {}})");
    EXPECT_FALSE(ExplicitWordFilter::checkPrompt(QStringLiteral("bad")).found);
}

TEST_F(ExplicitPromptTest, GuidelineWarningLinksTheGuidelines)
{
    // This address differs from the one in Settings, so the checks here depend on the argument
    // alone, while the tap at the end depends on the view's own link.
    const AttributedText text = PromptCommunityGuidelineView::linkedText(
        PromptCommunityGuidelineView::makeGuidelineText(), {{QStringLiteral("Community Guidelines"), QUrl("https://example.org/g")}});
    EXPECT_EQ(text.string(), "Some content in your prompt does not meet our Community Guidelines. Please try again with appropriate prompt content.");
    // "Community" starts at position 46, the first character of the link. Position 0 lies in the
    // plain text before it and must carry no link attribute.
    const qsizetype link = text.string().indexOf("Community");
    EXPECT_EQ(text.attribute(hyperlinkAttributeKey, link).toUrl(), QUrl("https://example.org/g"));
    EXPECT_TRUE(text.attributes(link).fontUnderline());
    EXPECT_FALSE(text.attribute(hyperlinkAttributeKey, 0).isValid());

    // An address that may not be opened stays plain; a text without the placeholder gets no link.
    const AttributedText unsafe = PromptCommunityGuidelineView::linkedText("see %0$@.", {{"here", QUrl("file:///etc/passwd")}});
    // The title replaces the placeholder even when its address is turned down; only the link
    // attribute is left out. Position 4 is the "h" of "here", right after "see ".
    EXPECT_EQ(unsafe.string(), "see here.");
    EXPECT_FALSE(unsafe.attribute(hyperlinkAttributeKey, 4).isValid());
    EXPECT_EQ(PromptCommunityGuidelineView::linkedText("no link", {{"here", QUrl("https://x.org")}}).string(), "no link");

    auto host = std::make_shared<ViewController>();
    auto* column = new QVBoxLayout(host->view());
    column->setContentsMargins(20, 120, 20, 20);
    auto* warning = new PromptCommunityGuidelineView(host->view());
    column->addWidget(warning);
    column->addStretch(1);
    scope->show(host);
    QList<QUrl> opened;
    warning->linkLabel()->didTapOnURL = [&](const QUrl& url) { opened << url; };
    // The tap point further down is worked out from laid-out text, so the warning has to be on
    // screen first.
    ASSERT_TRUE(runUntil([&] { return warning->isVisible(); }));
    screenshot(QStringLiteral("community-guideline"));

    // A tap on the link's words hands over the guidelines' address.
    const auto document = warning->linkLabel()->makeTextStorage();
    ASSERT_NE(document, nullptr);
    // This is a position in the whole text, as findBlock expects. The block's layout counts from
    // the start of its own block, hence the subtraction of block.position() in the calls that
    // follow.
    const int at = int(warning->linkLabel()->attributedText()->string().indexOf("Guidelines"));
    const QTextBlock block = document->findBlock(at);
    const QTextLine line = block.layout()->lineForTextPosition(at - block.position());
    // Adds the block's offset in the document to a spot 4 units right of the left edge of "G" and
    // halfway down its line, so the tap lands inside the word and not on its border.
    const QPointF point = block.layout()->position() + QPointF(line.cursorToX(at - block.position()) + 4, line.y() + line.height() / 2);
    ASSERT_TRUE(KitDriver::tapAt(warning->linkLabel(), point));
    // Exactly one call is expected, with the address that SetUp put into Settings.
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.org/guidelines")});
}
