// The variation settings sheet and its one-time explanation as a result screen presents them:
// the slider's label and value, what reaches the screen after the sheet has gone, and the
// explanation marking itself seen however it is closed.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempDir.h"

#include "data/config/StandardDefaults.h"
#include "features/blocks/results/VariateButtonView.h"
#include "features/blocks/results/VariateSettingsOnboardingViewController.h"
#include "features/blocks/results/VariateSettingsViewController.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/views/Slider.h"
#include "platform/kit/views/TextView.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A result screen that records what the sheets tell it, and whether the sheet was gone by then.
class RecordingScreen : public ViewController,
                        public VariateSettingsViewControllerDelegate,
                        public VariateSettingsOnboardingViewControllerDelegate {
public:
    QList<VariationData> finished;
    // Holds the answer for the latest hand-over only, as each call overwrites it.
    bool sheetWasGoneWhenTold = false;
    int handlerRuns = 0;
    // Counts its runs by default. A test can replace it with nullptr to act as a screen that has
    // nothing to continue with.
    std::function<void()> handler = [this] { ++handlerRuns; };

    void variateSettings(VariateSettingsViewController& sheet, const VariationData& data) override
    {
        // Both ends of the presentation are checked, the sheet's link to its presenter and the
        // screen's link to the sheet, so a dismissal still under way does not count as gone.
        sheetWasGoneWhenTold = !sheet.presentingViewController() && !presentedViewController();
        finished << data;
    }
    std::function<void()> variateOnboardingDisappearCompletionHandler() const override { return handler; }
};

// Gives each test its own defaults file, window and recording screen. The folder is declared
// before the store because the store's path is taken from it, and the store that was in place is
// kept for the destructor to put back.
struct SheetScope {
    TempDir dir;
    std::shared_ptr<DefaultsStore> previous =
        DefaultsStore::setStandard(std::make_shared<DefaultsStore>(dir.path(QStringLiteral("config/defaults.json"))));
    KitScope scope;
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();

    explicit SheetScope(UserInterfaceStyle style = UserInterfaceStyle::Light)
    {
        // The style is set before the screen is shown, so the first layout already uses it.
        scope.window().setOverrideUserInterfaceStyle(style);
        scope.show(screen);
    }
    ~SheetScope() { DefaultsStore::setStandard(previous); }
    void settle()
    {
        // The first pass delivers what is already queued, such as the effect of a tap. The second
        // of kit time lets transitions finish, and the last pass delivers what they queued in
        // turn.
        QCoreApplication::processEvents();
        scope.advance(1.0);
        QCoreApplication::processEvents();
    }
    // Keeps the picture after checking that the sheet drew, shows its heading and cuts no text.
    void shoot(const QString& name, UserInterfaceStyle style, const QString& heading = {})
    {
        // Settling first keeps a half-open sheet out of the picture.
        settle();
        EXPECT_TRUE(screen->presentedViewController() && screen->presentedViewController()->view()->isVisible()) << name.toStdString();
        EXPECT_TRUE(Screenshots::keep(&scope.window(), Screenshots::styledName(name, style), heading));
    }
    static bool seen()
    {
        return StandardDefaults::shared().boolForKey(QStringLiteral("hasSeenVariateCustomizationOnboarding"));
    }
};

} // namespace

// The same slider position gives two results. 0.7f is really about 0.69999999; times 100 in double
// that is 69.999999, which is cut to 69 and shown as 0.69. In float the product rounds to exactly
// 70 before the cut, so 0.7 is sent. With 0.35f the label likewise says 0.34 while 0.35 goes out.
TEST(VariateSettingsSheet, LabelTruncatesInDoubleAndTheValueSentTruncatesInFloat)
{
    struct Case {
        float slider;
        const char* label;
        float sent;
    };
    // The label drops a trailing zero, so 0.701 reads 0.7, but whole numbers keep one decimal, as
    // in 1.0 and 0.0.
    for (const Case& c : {Case{0.7f, "0.69", 0.7f}, Case{0.355f, "0.35", 0.35f}, Case{0.35f, "0.34", 0.35f},
                          Case{0.701f, "0.7", 0.7f}, Case{1.0f, "1.0", 1.0f}, Case{0.0f, "0.0", 0.0f}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(VariateSettingsViewController::sliderValueText(c.slider), c.label);
        EXPECT_EQ(VariateSettingsViewController::alterationValue(c.slider), c.sent);
    }
}

TEST(VariateSettingsSheet, StartsFromTheGivenSettingsAndHandsTheEditedOnesOverOnceGone)
{
    SheetScope f;
    // The sheet is given a plain pointer to its delegate; the fixture owns the screen and keeps it
    // alive for the whole test.
    auto sheet = VariateSettingsViewController::instantiate(VariationData{"a lighthouse at dusk", std::nullopt, 0.701f}, f.screen.get());
    const SheetPresentationController* presentation = sheet->sheetPresentationController();
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->detents().size(), 1);
    EXPECT_TRUE(presentation->prefersGrabberVisible());
    f.screen->present(sheet, true);
    f.settle();
    EXPECT_EQ(sheet->enterPromptTextView()->text(), "a lighthouse at dusk");
    // A missing negative prompt is shown as an empty text box.
    EXPECT_EQ(sheet->negativePromptTextView()->text(), "");
    EXPECT_EQ(sheet->sliderValueLabel()->text(), "0.7");
    EXPECT_EQ(sheet->variateButtonView()->generateLabel()->text(), "Variate");

    // Left alone, the slider's 0.701 goes out as 0.7.
    ASSERT_TRUE(KitDriver::tap(sheet->variateButtonView())) << KitDriver::failureReason().toStdString();
    // The data is handed over only after the sheet has been dismissed, so the closing has to run
    // to its end before the list is read.
    f.settle();
    ASSERT_EQ(f.screen->finished.size(), 1);
    // The negative prompt went in as nullopt and comes back as an empty string, because it is read
    // from the text box. A comparison with nullopt would fail here.
    EXPECT_EQ(f.screen->finished.at(0), (VariationData{"a lighthouse at dusk", QString(""), 0.7f}));
    EXPECT_TRUE(f.screen->sheetWasGoneWhenTold);

    // Edited: the texts as typed, the slider where it was dragged.
    auto edited = VariateSettingsViewController::instantiate(VariationData{"sea", QString("fog"), 0.5f}, f.screen.get());
    f.screen->present(edited, true);
    f.settle();
    // The typed text is added after the existing one, so "sea" becomes "sea at night".
    ASSERT_TRUE(KitDriver::typeText(edited->enterPromptTextView(), " at night"));
    ASSERT_TRUE(KitDriver::dragSlider(edited->alterImageSlider(), 0.25f)) << KitDriver::failureReason().toStdString();
    // The drag works through the pointer and need not land exactly on 0.25, so the expected label
    // and value are worked out from where the slider really stopped.
    const float dragged = edited->alterImageSlider()->value();
    EXPECT_EQ(edited->sliderValueLabel()->text(), VariateSettingsViewController::sliderValueText(dragged));
    ASSERT_TRUE(KitDriver::tap(edited->variateButtonView()));
    f.settle();
    ASSERT_EQ(f.screen->finished.size(), 2);
    EXPECT_EQ(f.screen->finished.at(1).prompt, "sea at night");
    EXPECT_EQ(f.screen->finished.at(1).negativePrompt, QString("fog"));
    EXPECT_EQ(f.screen->finished.at(1).alterationValue, VariateSettingsViewController::alterationValue(dragged));

    // Cancel closes the sheet and tells nobody.
    auto cancelled = VariateSettingsViewController::instantiate(std::nullopt, f.screen.get());
    // No settings at all is a valid start and gives an empty prompt.
    f.screen->present(cancelled, true);
    f.settle();
    EXPECT_EQ(cancelled->enterPromptTextView()->text(), "");
    ASSERT_TRUE(KitDriver::tap(cancelled->cancelLabel())) << KitDriver::failureReason().toStdString();
    f.settle();
    EXPECT_FALSE(f.screen->presentedViewController());
    // Still the two hand-overs from above: cancelling added none.
    EXPECT_EQ(f.screen->finished.size(), 2);
}

// The mark is set and the screen's handler is run whether the sheet is confirmed or cancelled.
// Dragging it away is tried last, with a screen that has no handler.
TEST(VariateSettingsOnboarding, EveryWayOfClosingMarksItSeenAndGoesOnWithTheUsersAction)
{
    for (const char* how : {"got it", "cancel"}) {
        SCOPED_TRACE(how);
        SheetScope f;
        // On the second pass this holds because the new fixture has a new defaults file; the first
        // pass left its own marked as seen.
        ASSERT_FALSE(SheetScope::seen());
        auto sheet = VariateSettingsOnboardingViewController::instantiate(f.screen.get());
        ASSERT_TRUE(sheet->sheetPresentationController());
        EXPECT_EQ(sheet->sheetPresentationController()->detents().size(), 1);
        f.screen->present(sheet, true);
        f.settle();
        // Showing the sheet must not run the handler by itself; only closing it does.
        EXPECT_EQ(f.screen->handlerRuns, 0);
        ASSERT_TRUE(std::string(how) == "got it" ? KitDriver::tap(sheet->gotItButton()) : KitDriver::tap(sheet->cancelLabel()))
            << KitDriver::failureReason().toStdString();
        f.settle();
        EXPECT_FALSE(f.screen->presentedViewController());
        EXPECT_TRUE(SheetScope::seen());
        EXPECT_EQ(f.screen->handlerRuns, 1);
    }
    // A screen with nothing to go on with: the sheet still marks itself seen.
    SheetScope f;
    // Calling an empty std::function throws, so the sheet has to test the handler before using it
    // and still set its mark.
    f.screen->handler = nullptr;
    auto sheet = VariateSettingsOnboardingViewController::instantiate(f.screen.get());
    f.screen->present(sheet, true);
    f.settle();
    // Pulling the grabber down closes the sheet without either of its buttons, so the mark cannot
    // depend on a button's action alone.
    ASSERT_TRUE(KitDriver::dragGrabber(&f.scope.window(), 600));
    f.settle();
    EXPECT_FALSE(f.screen->presentedViewController());
    EXPECT_TRUE(SheetScope::seen());
}

TEST(VariationSheetsScreenshots, SettingsAndExplanationDrawWholeInLightAndDark)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        {
            // The inner block ends this fixture, and with it its window and defaults store, before
            // the next one is made for the explanation.
            SheetScope f(style);
            f.screen->present(VariateSettingsViewController::instantiate(
                                  VariationData{"a lighthouse at dusk, oil painting", QString("people"), 0.701f}, f.screen.get()),
                              true);
            f.shoot("variate_settings_sheet", style, QStringLiteral("Variation settings"));
        }
        SheetScope f(style);
        f.screen->present(VariateSettingsOnboardingViewController::instantiate(f.screen.get()), true);
        // No heading is passed for this one, so the default empty text goes to the screenshot
        // check.
        f.shoot("variate_settings_onboarding", style);
    }
}

TEST(VariationSheetsScreenshots, InAWindowOfScaleTwoNothingIsCutOverlappedOrScrolledSideways)
{
    // A 1280 x 1024 screen at scale 2 gives a window of 390 x 472 points.
    // Runs of spaces where the lines break: their width is no reason to scroll sideways.
    const QString prompt = QStringLiteral("a lighthouse at dusk on a rocky shore,                    waves breaking, oil painting "
                                          "with thick strokes                         and warm light, seagulls over the water");
    SheetScope f;
    // The window gets its small size before the sheet is presented, so the sheet is laid out for
    // it from the start.
    f.scope.window().resize(390, 472);
    auto sheet = VariateSettingsViewController::instantiate(VariationData{prompt, QString("people"), 0.5f}, f.screen.get());
    f.screen->present(sheet, true);
    f.shoot("variate_settings_sheet_scale2", UserInterfaceStyle::Light, QStringLiteral("Variation settings"));
    TextView* box = sheet->enterPromptTextView();
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible()) << "no sideways scroll bar over the text";
    // The hidden bar alone would not prove much, since text can scroll sideways without showing
    // one. A maximum of 0 means there is nowhere to scroll to.
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0) << "the prompt wraps in the box's width";
    // A new cursor stands at position 0, before the first letter. A left edge below 0 would mean
    // that the text had been scrolled out of the box.
    const QTextCursor start(box->document());
    EXPECT_GE(box->cursorRect(start).left(), 0) << "the first letter at the box's leading inset, not scrolled away";
    EXPECT_LE(box->cursorRect(start).left(), 2);
    // Both rectangles are mapped into the sheet's view, so their differences are the insets
    // themselves, wherever the two widgets sit in the hierarchy.
    const QRect field(box->parentWidget()->mapTo(sheet->view(), QPoint(0, 0)), box->parentWidget()->size());
    const QRect text(box->mapTo(sheet->view(), QPoint(0, 0)), box->size());
    EXPECT_EQ(text.left() - field.left(), VariateSettingsViewController::kTextInsetHorizontal);
    EXPECT_EQ(text.top() - field.top(), VariateSettingsViewController::kTextInsetVertical);
    // The negative prompt's title sits below the prompt's box, not over it.
    Label* title = nullptr;
    // The title is looked up by its text, so a change of wording in the sheet fails the assertion
    // below instead of skipping the position check.
    for (Label* label : sheet->view()->findChildren<Label*>())
        if (label->text() == QStringLiteral("Negative prompt")) title = label;
    ASSERT_TRUE(title);
    EXPECT_GE(title->mapTo(sheet->view(), QPoint(0, 0)).y(), field.bottom());

    // This fixture is made while the first is still alive. It is destroyed first and puts the
    // first one's defaults store back, and the first then restores the original.
    SheetScope g;
    g.scope.window().resize(390, 472);
    g.screen->present(VariateSettingsOnboardingViewController::instantiate(g.screen.get()), true);
    g.shoot("variate_settings_onboarding_scale2", UserInterfaceStyle::Light);
    auto* onboarding = g.screen->presentedViewController();
    ASSERT_TRUE(onboarding);
    for (Label* label : onboarding->view()->findChildren<Label*>()) {
        // Hidden or empty labels have no text to cut, and their geometry says nothing about the
        // layout.
        if (!label->isVisible() || label->text().isEmpty()) continue;
        // The frame is mapped to the window, not to the sheet, because the question is whether the
        // text lies on the screen. contains asks for the whole frame, so a label sticking out by a
        // single point fails.
        const QRect frame(label->mapTo(&g.scope.window(), QPoint(0, 0)), label->size());
        EXPECT_TRUE(g.scope.window().rect().contains(frame)) << label->text().toStdString() << ": the whole text on screen";
    }
}
