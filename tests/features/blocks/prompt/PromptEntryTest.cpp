/*
 * Checks the full-screen prompt entry, presented as a sheet over a plain root screen, and the
 * smaller prompt view used beside results. For the entry, the tests follow a text from the
 * keyboard through Cancel or Done to the update callback, including the stop that explicit words
 * cause. The result view is tested directly, with a delegate that records its calls in order.
 * Screens come from the storyboard registry, so the prompt screens must be registered before one
 * is presented.
 */
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptScreens.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/prompt/ResultPromptTextDelegate.h"
#include "features/blocks/prompt/ResultPromptTextView.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/controls/CancelButton.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Keeps a root screen to present from and gathers what the entry hands back, so a test can check
// after dismissal both the text delivered and how often the view was loaded.
class PromptEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scope.emplace();
        root = std::make_shared<ViewController>();
        scope->show(root);
        registerPromptScreens();
    }
    void TearDown() override
    {
        runPending();
        scope.reset();
        runPending();
    }

    // As the generative-fill and outpaint screens present it.
    std::shared_ptr<PromptViewController> present()
    {
        // Built by identifier, as the app's own screens get it, so the registration in SetUp is
        // tested along the way.
        auto entry = Storyboard(PromptViewController::kStoryboard).instantiate<PromptViewController>(PromptViewController::kIdentifier);
        EXPECT_NE(entry, nullptr);
        // The expectation above does not stop the function, so null is handed on and the tests
        // assert on it.
        if (!entry) return nullptr;
        entry->onTextUpdate = [this](const QString& text) { updates << text; };
        // The entry stores this callback itself. A shared pointer in it would make the entry own
        // itself and stay alive for good, hence the weak one.
        entry->onViewLoaded = [this, weak = std::weak_ptr<PromptViewController>(entry)] {
            ++loads;
            if (auto e = weak.lock()) e->setPlaceholder(QStringLiteral("Type prompt for expanded area (optional)"));
        };
        // Held by the fixture, so the controller and its entry survive the dismissal and can be
        // presented a second time.
        nav = std::make_shared<NavigationController>(entry);
        auto* sheet = nav->sheetPresentationController();
        sheet->setDetents({SheetDetent::large()});
        sheet->setPrefersGrabberVisible(true);
        sheet->setPreferredCornerRadius(20);
        root->present(nav, false);
        scope->advance(0);
        return entry;
    }

    std::optional<KitScope> scope;
    std::shared_ptr<ViewController> root;
    std::shared_ptr<NavigationController> nav;
    QStringList updates;
    int loads = 0;
};

// The colour a word of the box is drawn in.
QColor colourAt(PromptTextView* view, int position)
{
    // Walks the runs of equal format in the paragraph that holds the position, which counts from
    // the start of the document. Where no run contains it, such as in an empty text, the result is
    // an invalid colour.
    const QTextBlock block = view->document()->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(position)) return it.fragment().charFormat().foreground().color();
    return {};
}

// Writes each call down as a code and its value, so that order and content are compared as one
// list of strings.
class ResultRecorder : public ResultPromptTextDelegate {
public:
    void promptTextInLimit(bool inLimit) override { calls << QStringLiteral("0:%1").arg(inLimit ? "true" : "false"); }
    void promptTextDidChange(const QString& text) override { calls << QStringLiteral("1:") + text; }
    void promptTextCleared() override { calls << QStringLiteral("2"); }
    QStringList calls;
};

} // namespace

TEST_F(PromptEntryTest, OpensFocusedWithItsBarAndHandsTheTextBackOnCancel)
{
    auto entry = present();
    ASSERT_NE(entry, nullptr);
    PromptCustomTextView* box = entry->promptCustomTextView();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(runUntil([&] { return box->promptTextView()->isFirstResponder(); })) << "typing can start at once";
    // Counts loads, not appearances: it must still be one after the second presentation at the end
    // of this test.
    EXPECT_EQ(loads, 1);
    auto* title = qobject_cast<Label*>(entry->navigationItem()->titleView());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Enter Prompt");
    EXPECT_EQ(entry->doneButton()->title(), "Done");
    EXPECT_FALSE(box->enterPromptLabel()->isVisibleTo(box));
    EXPECT_TRUE(box->isRandomPromptHidden());
    EXPECT_TRUE(box->isGeneratePromptHidden());
    EXPECT_EQ(box->promptTextView()->placeholderText(), "Type prompt for expanded area (optional)");

    QTest::keyClicks(box->promptTextView(), QStringLiteral("a hot-air balloon"));
    EXPECT_TRUE(Screenshots::keepInLightAndDark(scope->window(), QStringLiteral("prompt-entry-%1"), "Enter Prompt"));

    ASSERT_TRUE(KitDriver::tap(entry->cancelButton()));
    // Dismissal takes a while, so the root is watched until it presents nothing.
    EXPECT_TRUE(runUntil([&] { return root->presentedViewController() == nullptr; }));
    EXPECT_EQ(updates, QStringList{"a hot-air balloon"}) << "Cancel hands the text back too";

    // Shown again, it loads nothing new.
    root->present(nav, false);
    scope->advance(0);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(box->text(), "a hot-air balloon");
}

TEST_F(PromptEntryTest, DoneStaysWhileExplicitWordsAreMarked)
{
    auto entry = present();
    ASSERT_NE(entry, nullptr);
    QStringList checked;
    // Answers before it returns, with a filter that knows one word. The outcome of Done can
    // therefore be checked right after the tap.
    entry->findExplicitWords = [&](const QString& text, std::function<void(const ExplicitWordMatch&)> done) {
        checked << text;
        done(ExplicitWordFilter({QStringLiteral("gore")}).check(text));
    };
    PromptCustomTextView* box = entry->promptCustomTextView();
    QTest::keyClicks(box->promptTextView(), QStringLiteral("a gore scene"));
    ASSERT_TRUE(KitDriver::tap(entry->doneButton()));
    EXPECT_EQ(root->presentedViewController(), nav.get()) << "the screen stays";
    EXPECT_EQ(entry->explicitDetectedWords, QStringList{"gore"});
    EXPECT_TRUE(box->isNsfw());
    EXPECT_TRUE(box->nsfwView()->isVisibleTo(box));
    // The error colour is resolved for this very view, because the colour drawn depends on its
    // appearance.
    const QColor error = UIColor::orNeutral(UIColor::error()).resolved(box->promptTextView());
    // In "a gore scene" position 3 is the o of "gore", while position 0 is the a in front, which
    // must keep its normal colour.
    EXPECT_EQ(colourAt(box->promptTextView(), 3), error) << "the word is marked";
    EXPECT_NE(colourAt(box->promptTextView(), 0), error);
    EXPECT_TRUE(updates.isEmpty());

    // The next caret move takes the mark away; a corrected prompt closes the screen.
    QTest::keyClick(box->promptTextView(), Qt::Key_Left);
    EXPECT_NE(colourAt(box->promptTextView(), 3), error);
    box->setPrompt(QStringLiteral("a calm scene"));
    ASSERT_TRUE(KitDriver::tap(entry->doneButton()));
    EXPECT_TRUE(runUntil([&] { return root->presentedViewController() == nullptr; }));
    // Both taps on Done had the text checked, but just the second, which found nothing, delivered
    // it.
    EXPECT_EQ(checked, (QStringList{"a gore scene", "a calm scene"}));
    EXPECT_EQ(updates, QStringList{"a calm scene"});
}

TEST_F(PromptEntryTest, ResultPromptViewReportsAndGuardsItsHistoryButton)
{
    auto host = std::make_shared<ViewController>();
    // Owned by the host's view through the Qt parent, so it is not deleted here.
    auto* view = new ResultPromptTextView(host->view());
    view->resize(358, 160);
    ResultRecorder recorder;
    view->delegate = &recorder;
    scope->show(host);

    // The placeholder's own text: no change reported, but it is text.
    view->promptTextView()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(view->promptTextView(), ResultPromptTextView::kPlaceholderText);
    EXPECT_FALSE(recorder.calls.contains("1:" + ResultPromptTextView::kPlaceholderText));
    EXPECT_EQ(recorder.calls.last(), "0:true");
    view->updateHistoryButton();
    EXPECT_TRUE(view->historyButton()->isVisibleTo(view));

    recorder.calls.clear();
    view->setPrompt(QString());
    // An emptied text is out of limit, and the history button, which gives way to a real prompt
    // such as "a fern" below, is on offer.
    EXPECT_EQ(recorder.calls.last(), "0:false");
    EXPECT_TRUE(view->historyButton()->isVisibleTo(view));

    view->setPrompt(QStringLiteral("a fern"));
    EXPECT_FALSE(view->historyButton()->isVisibleTo(view));
    view->isNsfw = true;
    // The flag is a plain field, so the border has to be refreshed by hand after setting it. The
    // clear button further down does both on its own.
    view->updateBorderColor();
    EXPECT_EQ(ViewStyling::borderColor(view->borderView()), UIColor::error());
    recorder.calls.clear();
    ASSERT_TRUE(KitDriver::tap(view->cleaBtn()));
    // The limit is reported before the clearing, so a host that reacts to "2" already knows that
    // the text no longer counts.
    EXPECT_EQ(recorder.calls, (QStringList{"0:false", "2"}));
    EXPECT_FALSE(view->isNsfw);
    EXPECT_EQ(ViewStyling::borderColor(view->borderView()), UIColor::promptBorder());

    // Return ends editing and adds no line feed.
    view->promptTextView()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(view->promptTextView(), QStringLiteral("ab"));
    QTest::keyClick(view->promptTextView(), Qt::Key_Return);
    EXPECT_EQ(view->promptTextView()->text(), "ab");
    EXPECT_FALSE(view->promptTextView()->isFirstResponder());
}

TEST_F(PromptEntryTest, ResultPromptViewWithoutAScreenSaysSo)
{
    QStringList lines;
    // The sink is shared by the process and this one writes to a local list. The previous sink is
    // kept and put back before that list goes out of scope.
    const auto previous = Diagnostics::setSink([&](const QString& line) { lines << line; });
    ResultPromptTextView loose;
    loose.didTapHistoryButton();
    Diagnostics::setSink(previous);
    EXPECT_EQ(lines, QStringList{"From Func didTapHistoryButton(_:): parent not found"});
}
