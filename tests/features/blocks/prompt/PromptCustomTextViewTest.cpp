/*
 * Drives the prompt box with real clicks and keys in a shown window and checks both what the user
 * sees and what the host is told. The fixture puts up a host screen that records its delegate
 * calls as short strings such as "1:ab", a code and a value. Tests empty that record, act on the
 * box, then compare the calls in order, because the order is part of the contract. Pickers are
 * replaced by fakes registered under the real storyboard identifiers, and remote configuration
 * comes from a test server. The shared home state and the factories outlive a test, so teardown
 * puts them back.
 */
#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/features/blocks/prompt/PromptRecorder.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/Screenshots.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A single paragraph makes the random choice predictable, so the tests can compare the box with
// this exact sentence. The second setting switches on the tips that
// TipsShowOnceOnTheTextToImageHost waits for.
constexpr char kConfig[] = R"({
  "random_prompts": {"paragraphs": [{"text": "a snow fox in a library armchair"}]},
  "enable_textual_onboarding": true
})";

// Adds a window and fake pickers to the configuration fixture, whose server and captured
// diagnostics the tests use directly.
class PromptBoxTest : public ConfigFixture {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the window and its screens live entirely
        // inside the configuration's lifetime.
        ConfigFixture::SetUp();
        scope.emplace();
    }
    void TearDown() override
    {
        // The factories refer to a counter that is local to the test body and gone by now. They
        // are removed before pending events run, so that nothing can call one of them late.
        for (const auto& [storyboard, identifier] : registered) Storyboard::unregisterFactory(storyboard, identifier);
        // A failed assertion can leave a test before it resets this flag. The home state is shared
        // by the whole process, so the next test would start inside a walkthrough.
        HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive = false;
        // Queued work runs once while the window still exists, and once more for whatever taking
        // the window down has queued.
        runPending();
        scope.reset();
        runPending();
        ConfigFixture::TearDown();
    }

    // Host needs a box and a recorder. The default serves the delegate tests; tests that present a
    // sheet from the host or show tips pass TTISingleViewController. It may be called several
    // times in one test, giving a fresh box with nothing typed.
    template <typename Host = PromptHostController>
    std::shared_ptr<Host> showHost()
    {
        auto host = std::make_shared<Host>();
        scope->show(host);
        // Typing needs the focus, which only an active window hands out.
        scope->window().activateWindow();
        // Expectations rather than assertions, because a function that returns a value cannot use
        // the fatal kind.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&scope->window()));
        EXPECT_TRUE(runUntil([&] { return host->box && host->box->isVisible(); }));
        // Drops whatever was reported while the screen came up, so a test sees just the calls it
        // causes.
        host->recorder.take();
        return host;
    }

    // Activates remote configuration for the shared home state's readers.
    void activate(const QByteArray& json)
    {
        // The answer is put on the server before the fetch is started. Calling this again in the
        // same test replaces the configuration, which the random prompt test relies on.
        server.setRemoteConfig(json);
        std::optional<bool> success;
        // Kept apart from the result, because the result may arrive empty and the wait still has
        // to end then.
        bool reported = false;
        HomeViewModel::shared().remoteConfigUseCases.fetchRemoteConfig->execute([](bool) {}, [&](std::optional<bool> ok, auto) {
            success = ok;
            reported = true;
        });
        // A fatal failure here leaves this helper, not the test that called it; the test goes on
        // with the configuration it had.
        ASSERT_TRUE(runUntil([&] { return reported; }));
        ASSERT_EQ(success, true);
    }

    // A stand-in for a sheet a later screen builds; counts how often its identifier is asked for.
    std::shared_ptr<FakePicker>& fakeScreen(const QString& storyboard, const QString& identifier, int& asked)
    {
        // Noted for TearDown. The returned reference holds null until the box asks for the screen,
        // and then the newest picker made, so a test can take it before the tap and look through
        // it afterwards. The counter must outlive the last request.
        registered.emplace_back(storyboard, identifier);
        // The factory and the caller both keep a reference to this list element. A list leaves its
        // elements in place as it grows, where a vector could move them.
        auto& made = fakes.emplace_back();
        Storyboard::registerFactory(storyboard, identifier, [&made, &asked] {
            ++asked;
            made = std::make_shared<FakePicker>();
            return made;
        });
        return made;
    }

    // As a person does: a click into the text, then the keys.
    static void typeInto(PromptCustomTextView* box, const QString& text)
    {
        // Skips the click when the text already has the focus, since another click could move the
        // caret and put the keys in the middle of the text.
        if (!box->promptTextView()->isFirstResponder()) EXPECT_TRUE(KitDriver::tap(box->promptTextView()));
        QTest::keyClicks(box->promptTextView(), text);
    }

    void screenshot(const QString& name, const QString& heading)
    {
        // The %1 stays open in the name for the helper to tell the light picture from the dark
        // one.
        EXPECT_TRUE(Screenshots::keepInLightAndDark(scope->window(), name + QStringLiteral("-%1"), heading));
    }

    // Optional, so that the window is made and destroyed at chosen points of SetUp and TearDown
    // and not with the fixture object.
    std::optional<KitScope> scope;
    std::vector<std::pair<QString, QString>> registered;
    std::list<std::shared_ptr<FakePicker>> fakes;
};

// Turns a tap that did not land into a test failure that names the widget and the driver's reason.
// It returns the result too, so a caller can stop with ASSERT_TRUE when the rest depends on the
// tap.
bool tap(QWidget* widget)
{
    const bool tapped = KitDriver::tap(widget);
    if (!tapped) ADD_FAILURE() << widget->objectName().toStdString() << ": " << KitDriver::failureReason().toStdString();
    return tapped;
}

// Asks whether the widget or a parent below the window is hidden, whatever the state of the window
// itself. That makes it a check of the box's own show and hide logic.
bool shown(QWidget* widget)
{
    return widget->isVisibleTo(widget->window());
}

} // namespace

// What the host hears, step by step, for each way the text changes.
TEST_F(PromptBoxTest, DelegateSequences)
{
    // Needed for the random prompt case, which takes its sentence from this configuration.
    activate(kConfig);
    struct Case {
        const char* name;
        // Brings the box to its starting state; its calls are thrown away. Left empty where the
        // case starts from an untouched box.
        std::function<void(PromptHostController&)> prepare;
        std::function<void(PromptHostController&)> act;
        QStringList expected;
    };
    const QStringList endOfEditing{"8:false"};
    // Typing shows the pattern. Focus gives "8:true" and, as the box is empty, "0:false"; then the
    // key a gives "1:a" twice and "0:true", and the key b the same with "1:ab". Keys and pasting
    // report the text twice, while text put in by code reports it once, except for a history pick,
    // which announces its text before editing begins.
    const Case cases[] = {
        {"typing into an empty box", {}, [](PromptHostController& h) { typeInto(h.box, QStringLiteral("ab")); },
         {"8:true", "0:false", "1:a", "1:a", "0:true", "1:ab", "1:ab", "0:true"}},
        {"deleting the last character", [](PromptHostController& h) { typeInto(h.box, QStringLiteral("a")); },
         [](PromptHostController& h) { QTest::keyClick(h.box->promptTextView(), Qt::Key_Backspace); },
         {"1:", "1:", "0:false"}},
        {"pasting", {},
         [](PromptHostController& h) {
             // The whole clipboard text arrives as one change, so the host hears the full sentence
             // and no partial ones.
             QGuiApplication::clipboard()->setText(QStringLiteral("a cat on a mat"));
             KitDriver::tap(h.box->promptTextView());
             QTest::keyClick(h.box->promptTextView(), Qt::Key_V, Qt::ControlModifier);
         },
         {"8:true", "0:false", "1:a cat on a mat", "1:a cat on a mat", "0:true"}},
        {"Return ends editing", [](PromptHostController& h) { typeInto(h.box, QStringLiteral("a")); },
         [](PromptHostController& h) { QTest::keyClick(h.box->promptTextView(), Qt::Key_Return); },
         {"8:false", "7:a"}},
        {"Ctrl+Enter is Return", [](PromptHostController& h) { typeInto(h.box, QStringLiteral("a")); },
         [](PromptHostController& h) { QTest::keyClick(h.box->promptTextView(), Qt::Key_Enter, Qt::ControlModifier); },
         {"8:false", "7:a"}},
        {"the clear button", [](PromptHostController& h) { typeInto(h.box, QStringLiteral("ab")); },
         [](PromptHostController& h) { tap(h.box->cleaBtn()); }, {"2", "0:false"}},
        // Text put in reaches the host as typed text does: the text, then whether it is in limit.
        {"a random prompt", {}, [](PromptHostController& h) { tap(h.box->randomBtn()); },
         {"8:true", "0:false", "1:a snow fox in a library armchair", "0:true", "8:false",
          "7:a snow fox in a library armchair", "5"}},
        {"setPrompt", {}, [](PromptHostController& h) { h.box->setPrompt(QStringLiteral("a red kite")); },
         {"8:true", "0:false", "1:a red kite", "0:true", "8:false", "7:a red kite"}},
        {"a history pick", {},
         [](PromptHostController& h) { h.box->didSelectPrompt(PromptData{{}, {}, QStringLiteral("a red kite"), {}}, nullptr); },
         {"1:a red kite", "8:true", "0:false", "1:a red kite", "0:true", "8:false", "7:a red kite"}},
        {"setPrompt(\"\")", [](PromptHostController& h) { h.box->setPrompt(QStringLiteral("a red kite")); },
         [](PromptHostController& h) { h.box->setPrompt(QString()); }, {"1:", "0:false"}},
        {"clearPrompt()", [](PromptHostController& h) { h.box->setPrompt(QStringLiteral("a red kite")); },
         [](PromptHostController& h) { h.box->clearPrompt(); }, {"1:", "0:false"}},
    };
    QStringList table{QStringLiteral("| action | requirements sent |"), QStringLiteral("|---|---|")};
    for (const Case& c : cases) {
        // A new host per case keeps text, focus and tags of one case out of the next.
        auto host = showHost();
        if (c.prepare) c.prepare(*host);
        // From here on the record holds the calls of the act alone.
        host->recorder.take();
        c.act(*host);
        const QStringList got = host->recorder.take();
        table << QStringLiteral("| %1 | %2 |").arg(QString::fromLatin1(c.name), got.join(QStringLiteral(", ")));
        EXPECT_EQ(got, c.expected) << c.name << ": " << got.join(", ").toStdString();
        // Holds for the Return and Ctrl+Enter cases above all: the key ends editing and must not
        // leave a line feed in the prompt.
        EXPECT_FALSE(host->box->text().contains(u'\n')) << c.name;
    }
    // Prints the observed sequences as a table, so a changed order can be read in the test output
    // at once.
    std::printf("%s\n", qPrintable(table.join(u'\n')));
}

// Runs the same preparation twice, empties the box once by each route, and compares the two
// outcomes. An empty setPrompt must therefore leave nothing behind that clearPrompt would have
// removed.
TEST_F(PromptBoxTest, EmptyingBySetPromptIsClearPrompt)
{
    // Flattens what can be seen and read of the box into strings, so one comparison covers text,
    // explicit mark, badge, action row, limit and height, and a failure prints them side by side.
    auto state = [](PromptCustomTextView* box) {
        return QStringList{box->text(), box->isNsfw() ? "nsfw" : "clean", shown(box->nsfwView()) ? "badge" : "no badge",
                           shown(box->promptActionStack()) ? "actions" : "no actions",
                           box->textInLimit() ? "in limit" : "not in limit", QString::number(box->promptViewHeight())};
    };
    QList<QStringList> outcomes;
    for (bool viaSetPrompt : {true, false}) {
        auto host = showHost();
        host->box->setPrompt(QStringLiteral("a storm over the sea"));
        // Marks the prompt as explicit first; otherwise the missing badge would prove nothing.
        host->box->setIsNsfw(true);
        host->recorder.take();
        if (viaSetPrompt)
            host->box->setPrompt(QString());
        else
            host->box->clearPrompt();
        // The host's calls are appended to the state, so the two routes must also report alike.
        outcomes << (state(host->box) << host->recorder.take());
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
    // Equality alone would hold if both routes failed in the same way, so the emptied text and the
    // hidden badge are checked on their own.
    EXPECT_EQ(outcomes[0].first(), "");
    EXPECT_TRUE(outcomes[0].contains("no badge"));
}

TEST_F(PromptBoxTest, IdleAndActiveStates)
{
    auto host = showHost();
    PromptCustomTextView* box = host->box;
    // Lists the parts on show in a fixed order, so one string states what is visible and also what
    // is not. "active clear row" thus means that the clear button itself is hidden.
    auto stateOf = [&] {
        QStringList s;
        if (shown(box->idleStack())) s << "idle";
        if (shown(box->activeStack())) s << "active";
        if (shown(box->promptActionStack())) s << "clear row";
        if (shown(box->cleaBtn())) s << "clear";
        if (shown(box->clearTagBtn())) s << "clear tags";
        return s.join(' ');
    };
    EXPECT_EQ(stateOf(), "idle");
    box->promptTextView()->becomeFirstResponder();
    EXPECT_EQ(stateOf(), "active clear row");
    box->promptTextView()->resignFirstResponder();
    EXPECT_EQ(stateOf(), "idle") << "nothing typed, nothing tagged";

    typeInto(box, QStringLiteral("a lighthouse"));
    EXPECT_EQ(stateOf(), "active clear row clear");
    // The outline follows the focus and the controls follow the content: after the focus leaves,
    // the box stays active because of its text, but its outline changes to the inactive colour.
    EXPECT_EQ(ViewStyling::borderColor(box->actionContainerView()), UIColor::outlineActive());
    box->promptTextView()->resignFirstResponder();
    EXPECT_EQ(stateOf(), "active clear row clear") << "text keeps the box active";
    EXPECT_EQ(ViewStyling::borderColor(box->actionContainerView()), UIColor::outlineNonActive());

    // Text and tags: the clear button empties the text and offers to clear the tags.
    box->didSelectKeywords({"golden hour", "macro"});
    EXPECT_EQ(box->tagCount(), 2);
    EXPECT_EQ(box->tagCountLabel()->text(), "2");
    EXPECT_EQ(host->recorder.take().last(), "4:[golden hour,macro]");
    ASSERT_TRUE(tap(box->cleaBtn()));
    EXPECT_EQ(box->text(), "");
    // With the text gone the two tags alone keep the box active. Clearing them as well, a few
    // lines down, brings it back to idle.
    EXPECT_EQ(stateOf(), "active clear tags");
    ASSERT_TRUE(tap(box->clearTagBtn()));
    EXPECT_EQ(host->recorder.take().last(), "4:[]");
    EXPECT_EQ(stateOf(), "idle");
    EXPECT_FALSE(shown(box->tagCountLabel()));

    // A random prompt leaves the idle controls up although there is text.
    box->applyRandomPrompt(QStringLiteral("a paper boat"));
    EXPECT_EQ(stateOf(), "idle");
    box->promptTextView()->becomeFirstResponder();
    EXPECT_EQ(stateOf(), "active clear row clear");

    // Minimal mode and the hide flags.
    box->setIsMimialMode(true);
    EXPECT_FALSE(shown(box->actionContentView()));
    EXPECT_FALSE(shown(box->titleLabel()));
    box->setIsMimialMode(false);
    box->setIsTagsHidden(true);
    box->setIsMoreOptionHidden(true);
    EXPECT_FALSE(shown(box->tagView()));
    EXPECT_FALSE(shown(box->moreOptionBtn()));
}

// Feeds the box ever longer text and checks that its height starts at the minimum, grows without
// stepping back, stops at the maximum and returns to the minimum once cleared.
TEST_F(PromptBoxTest, TheBoxFitsItsHeightToTheTextBetweenItsLines)
{
    auto host = showHost();
    PromptCustomTextView* box = host->box;
    PromptTextView* view = box->promptTextView();
    const double minimum = view->heightForLines(PromptCustomTextView::kMinimumLines);
    const double maximum = view->heightForLines(PromptCustomTextView::kMaximumLines);
    EXPECT_DOUBLE_EQ(box->promptViewHeight(), minimum);

    QStringList rows{QStringLiteral("| words | lines of text | height | box height |"), QStringLiteral("|---|---|---|---|")};
    double previous = minimum;
    QString text;
    bool grew = false;
    // Ten rounds of 12 words: the text ends at 120 words, or 960 characters with the spaces.
    for (int words = 0; words < 120; words += 12) {
        for (int i = 0; i < 12; ++i) text += QStringLiteral("lantern ");
        // One word goes in through the keyboard, then the text is set as a whole, so that the word
        // count of the round is exact.
        typeInto(box, QStringLiteral("lantern "));
        view->setText(text);
        box->updateCharacterCount();
        runPending();
        const double height = box->promptViewHeight();
        EXPECT_GE(height, minimum);
        EXPECT_LE(height, maximum);
        EXPECT_GE(height, previous) << "longer text never shrinks the box";
        grew = grew || height > previous;
        previous = height;
        rows << QStringLiteral("| %1 | %2 | %3 | %4 |")
                    .arg(words + 12)
                    .arg(qRound((view->contentHeight() - view->heightForLines(0)) / view->lineHeight()))
                    .arg(height)
                    .arg(box->height());
    }
    std::printf("%s\n", qPrintable(rows.join(u'\n')));
    EXPECT_TRUE(grew);
    EXPECT_DOUBLE_EQ(box->promptViewHeight(), maximum) << "a long prompt scrolls inside the maximum";
    EXPECT_FALSE(box->promptTextView()->verticalScrollBar()->isVisible()) << "no standing bar beside the clear button";
    EXPECT_TRUE(host->recorder.calls.contains("6")) << "the host hears that the box grew";
    screenshot(QStringLiteral("prompt-box-long"), "Prompt");

    box->clearPrompt();
    runPending();
    EXPECT_DOUBLE_EQ(box->promptViewHeight(), minimum);
}

TEST_F(PromptBoxTest, HistoryOpensByIdentifierOnlyForAnEmptyBox)
{
    // Declared before the fake is registered, because the factory counts into it by reference.
    int asked = 0;
    auto& history = fakeScreen(PromptHistoryPicking::kStoryboard, PromptHistoryPicking::kIdentifier, asked);
    auto host = showHost<TTISingleViewController>();
    PromptCustomTextView* box = host->box;

    ASSERT_TRUE(tap(box->historyIcon()));
    ASSERT_EQ(asked, 1);
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(AnalyticalManager::shared().sentEvents().contains("Prompt_History"));
    EXPECT_EQ(host->presentedViewController(), history.get());
    auto* sheet = history->sheetPresentationController();
    ASSERT_NE(sheet, nullptr);
    QStringList detents;
    for (const SheetDetent& d : sheet->detents()) detents << d.identifier();
    EXPECT_EQ(detents, (QStringList{SheetDetent::kMedium, SheetDetent::kLarge}));
    EXPECT_TRUE(sheet->prefersGrabberVisible());
    EXPECT_EQ(sheet->preferredCornerRadius(), 40);
    ASSERT_EQ(history->historyDelegate, box);
    // Closes the first sheet so that a later request can present a new one from the same host.
    host->dismiss(false);
    runPending();

    // The icon stands with the idle controls; its action still checks the text itself.
    typeInto(box, QStringLiteral("a castle"));
    EXPECT_FALSE(shown(box->historyIcon()));
    box->didTapHistoryIcon();
    EXPECT_EQ(asked, 1) << "with text the icon does nothing further";
    box->setPrompt(PromptCustomTextView::kPlaceholderText);
    box->didTapHistoryIcon();
    EXPECT_EQ(asked, 2) << "the placeholder's own text counts as empty";

    // A picked entry replaces the text; the host hears it first.
    host->recorder.take();
    // Set just before the pick, to show that a replaced text does not inherit the explicit mark of
    // the old one.
    box->setIsNsfw(true);
    history->historyDelegate->didSelectPrompt(PromptData{QUuid::createUuid(), QDateTime::currentDateTime(), "a quiet harbour", {}},
                                              history.get());
    EXPECT_EQ(box->text(), "a quiet harbour");
    EXPECT_FALSE(box->isNsfw());
    QStringList picked = host->recorder.take();
    // Reports that the box grew depend on how the text wraps, so they are taken out before the
    // first call is compared.
    picked.removeAll("6");
    EXPECT_EQ(picked.value(0), "1:a quiet harbour");
}

// The action needs a screen to present from. A box that stands in no screen writes a diagnostic
// and opens nothing, and the fixture's captured lines show it.
TEST_F(PromptBoxTest, HistoryWithoutAHostSaysSo)
{
    PromptCustomTextView loose;
    loose.resize(358, 200);
    loose.didTapHistoryIcon();
    EXPECT_TRUE(diagnostics.contains("From Func didTapHistoryIcon(_:): parent not found")) << diagnostics.join('\n').toStdString();
}

TEST_F(PromptBoxTest, MoreOptionsOffersThePromptHistory)
{
    int asked = 0;
    fakeScreen(PromptHistoryPicking::kStoryboard, PromptHistoryPicking::kIdentifier, asked);
    auto host = showHost();
    // Puts text in the box first. The history icon refuses to open then, as the test before last
    // shows, but the way through this menu still opens the picker.
    typeInto(host->box, QStringLiteral("a"));
    ASSERT_TRUE(tap(host->box->moreOptionBtn()));
    auto* sheet = qobject_cast<AlertController*>(KitDriver::topMost(&scope->window()));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "More Options");
    EXPECT_EQ(sheet->preferredStyle(), AlertController::Style::ActionSheet);
    QStringList titles;
    for (const AlertAction& action : sheet->actions()) titles << action.title;
    EXPECT_EQ(titles, (QStringList{"Prompt History", "Cancel"}));
    screenshot(QStringLiteral("prompt-box-more-options"), "Prompt");
    ASSERT_TRUE(KitDriver::tapAlertAction(&scope->window(), "Prompt History"));
    // The picker is asked for after the menu's action has run its course, so the count is waited
    // for instead of read at once.
    EXPECT_TRUE(runUntil([&] { return asked == 1; }));
}

TEST_F(PromptBoxTest, TagsOpenThePickerByIdentifierAndComeBackBesideTheText)
{
    int asked = 0;
    auto& picker = fakeScreen(TagKeywordPicking::kStoryboard, TagKeywordPicking::kIdentifier, asked);
    auto host = showHost();
    PromptCustomTextView* box = host->box;
    typeInto(box, QStringLiteral("a meadow"));
    // Set before the picker opens, since the picker must start with the keywords the box already
    // has.
    box->setKeywords({"serene"});
    ASSERT_TRUE(tap(box->tagButton()));
    ASSERT_EQ(asked, 1);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectedKeywords, QStringList{"serene"});
    EXPECT_EQ(picker->tagDelegate, box);
    EXPECT_FALSE(box->promptTextView()->isFirstResponder());
    auto* sheet = picker->sheetPresentationController();
    ASSERT_NE(sheet, nullptr);
    // Stops the test here if the list is not of length one, because the next line reads its first
    // entry.
    ASSERT_EQ(sheet->detents().size(), 1);
    EXPECT_EQ(sheet->detents()[0].identifier(), SheetDetent::kLarge);
    EXPECT_TRUE(sheet->prefersGrabberVisible());

    host->recorder.take();
    // The fake picker does nothing by itself, so the test makes the calls a real one would: first
    // the choice, then, after the sheet is gone, the closing.
    picker->tagDelegate->didSelectKeywords({"serene", "wide angle"});
    host->dismiss(false);
    picker->tagDelegate->keywordPickerDidClose();
    // The new keywords are reported first; "8:true" follows when closing the picker gives the
    // focus back to the text. Later calls are left out of the comparison.
    EXPECT_EQ(host->recorder.take().mid(0, 2), (QStringList{"4:[serene,wide angle]", "8:true"}));
    EXPECT_EQ(box->text(), "a meadow") << "keywords never enter the text";
    EXPECT_EQ(box->tagCountLabel()->text(), "2");
    EXPECT_TRUE(box->promptTextView()->isFirstResponder());
}

TEST_F(PromptBoxTest, PhotoToPromptAsksTheHost)
{
    auto host = showHost();
    ASSERT_TRUE(tap(host->box->generatePromptBtn()));
    // The box opens nothing itself here. It passes the wish on in a single call and leaves the
    // next step to the host.
    EXPECT_EQ(host->recorder.take(), QStringList{"3"});
}

TEST_F(PromptBoxTest, RandomPromptsFollowTheRemoteListAtEveryTap)
{
    // The text is a number where a string is expected, so the list cannot be decoded. The tap is
    // still counted for analytics, but the box and the host notice nothing.
    activate(R"({"random_prompts": {"paragraphs": [{"text": 7}]}})");
    auto host = showHost<TTISingleViewController>();
    ASSERT_TRUE(tap(host->box->randomBtn()));
    EXPECT_EQ(host->box->text(), "") << "an undecodable list does nothing";
    EXPECT_TRUE(host->recorder.take().isEmpty());
    EXPECT_TRUE(AnalyticalManager::shared().sentEvents().contains("Random_Prompts"));

    // Read anew at every tap; one entry comes every time.
    activate(kConfig);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tap(host->box->randomBtn()));
        EXPECT_EQ(host->box->text(), "a snow fox in a library armchair");
        EXPECT_EQ(host->recorder.take().last(), "5");
    }

    // Unlike the number above, an empty string decodes well. It is applied like any other prompt
    // and replaces the sentence from the previous taps.
    activate(R"({"random_prompts": {"paragraphs": [{"text": ""}]}})");
    ASSERT_TRUE(tap(host->box->randomBtn()));
    EXPECT_EQ(host->box->text(), "");
    const QStringList calls = host->recorder.take();
    EXPECT_EQ(calls.mid(calls.size() - 4), (QStringList{"0:false", "8:false", "7:", "5"})) << "an empty text still counts as applied";
}

TEST_F(PromptBoxTest, TipsShowOnceOnTheTextToImageHost)
{
    activate(kConfig);
    // The random prompt feature comes first, which is why the checks below read entry 0 of the
    // saved list.
    auto features = [](bool random) {
        return QList<TextualFeatureOnboardingModel>{{QStringLiteral("RandomPrompt"), QStringLiteral("Try"), random},
                                                   {QStringLiteral("PromptGenerator"), QStringLiteral("Photo"), true}};
    };
    const QString key = QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures);
    ASSERT_TRUE(saveTextualOnboardingFeatures(features(true), key));

    // Only the host that asks for tips gets them.
    {
        auto plain = showHost<TTISingleViewController>();
        ASSERT_TRUE(tap(plain->box->randomBtn()));
        EXPECT_EQ(plain->box->text(), "a snow fox in a library armchair");
        // A missing flag counts as already spent here and as unspent in the later check for a
        // spent tip. Either way a lost entry fails the test instead of passing unnoticed.
        EXPECT_TRUE(loadTextualOnboardingFeatures(key)->at(0).enableOnboarding.value_or(false)) << "nothing was used up";
    }
    // Never while the interactive walkthrough runs.
    {
        auto host = showHost<TTISingleViewController>();
        host->box->enableTextualOnboarding = EnableTextualOnboardingOn::TTI;
        HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive = true;
        ASSERT_TRUE(tap(host->box->randomBtn()));
        EXPECT_EQ(host->box->text(), "a snow fox in a library armchair");
        // Reset at once, because the part below needs the tips to be allowed again.
        HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive = false;
    }

    auto host = showHost<TTISingleViewController>();
    PromptCustomTextView* box = host->box;
    box->enableTextualOnboarding = EnableTextualOnboardingOn::TTI;
    ASSERT_TRUE(tap(box->randomBtn()));
    EXPECT_EQ(box->text(), "") << "the tap that shows the tip does not run the action";
    EXPECT_TRUE(loadTextualOnboardingFeatures(key)->at(0).enableOnboarding.value_or(false)) << "not spent before it is on show";
    ASSERT_TRUE(tap(box->randomBtn()));
    EXPECT_EQ(box->text(), "") << "a press while the tip is on its way is no answer to it";
    // The tip comes up some time after the tap. Moving the scope on and then waiting lets it
    // appear, and its flag is written no earlier than that.
    scope->advance(0.02);
    ASSERT_TRUE(runUntil([&] { return box->overlay() != nullptr; }));
    EXPECT_FALSE(loadTextualOnboardingFeatures(key)->at(0).enableOnboarding.value_or(true)) << "spent once on show";
    EXPECT_TRUE(box->isOnboardingActive);
    screenshot(QStringLiteral("prompt-box-tip"), "Prompt");

    // While one tip is up no other is due; closing it lets the buttons work again.
    box->overlayDidTapOutside();
    EXPECT_FALSE(box->isOnboardingActive);
    // The active flag falls at once, but the overlay goes a little later, so its end is waited for
    // before the button is tapped again.
    EXPECT_TRUE(runUntil([&] { return box->overlay() == nullptr; }));
    ASSERT_TRUE(tap(box->randomBtn()));
    EXPECT_EQ(box->text(), "a snow fox in a library armchair") << "the tip is not shown again";
}

// Each state drew, shows what makes it that state and cuts no text; the pictures are kept.
TEST_F(PromptBoxTest, ScreenshotsIdleAndActive)
{
    auto host = showHost();
    // The trace adds the state's name to a failure, and comparing with an empty list makes the
    // failure print the texts that were cut.
    auto check = [&](const char* state) {
        SCOPED_TRACE(state);
        EXPECT_TRUE(ScreenChecks::drew(KitDriver::screenshot(&scope->window())));
        EXPECT_EQ(ScreenChecks::cutTexts(&scope->window()), QStringList());
    };
    EXPECT_TRUE(shown(host->box->idleStack()));
    check("idle");
    screenshot(QStringLiteral("prompt-box-idle"), "Prompt");
    typeInto(host->box, QStringLiteral("a lighthouse on a cliff at dusk"));
    host->box->setKeywords({"golden hour", "wide angle"});
    // Makes sure the text has the focus, so the picture shows the box as it looks while someone is
    // typing.
    host->box->promptTextView()->becomeFirstResponder();
    EXPECT_TRUE(shown(host->box->activeStack()));
    EXPECT_TRUE(ScreenChecks::showsText(&scope->window(), QStringLiteral("2"))) << "the tag count";
    check("active");
    screenshot(QStringLiteral("prompt-box-active"), "Prompt");
    host->box->setIsNsfw(true);
    EXPECT_TRUE(shown(host->box->nsfwView()));
    check("explicit");
    screenshot(QStringLiteral("prompt-box-explicit"), "Prompt");
}
