// The small views and dialogs of face swap and face fix on their own: the swap button's states,
// the face cards' modes, the face-fix dialog stepping on its timer, and the no-face popup.
#include "features/blocks/enhance/facefix/FaceFixProcessingDialogViewController.h"
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"
#include "features/roads/face/swap/FaceSwapActionButton.h"
#include "features/roads/face/swap/FaceSwapArtGenerationViewController.h"
#include "features/roads/face/swap/ToolsArtGenAdvanceSettingViewController.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "ui/home/HomeViewModel.h"
#include "features/roads/face/swap/FaceSwapImageComponent.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/layers/Layer.h"
#include "ui/controls/SpinnerView.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"
#include "tests/features/roads/face/swap/FaceSwapFixture.h"
#include "tests/support/TextColours.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

using State = FaceSwapActionButton::FaceSwapActionState;

class FaceSwapViewsTest : public FaceSwapFixture {};

// Notes the popup's answers in the order they arrive. The test deletes it while the popup is still
// on screen, so the popup is given only a pointer to it and never its ownership.
class RecordingPopupOwner : public QObject, public NoFaceDetectedPopupViewControllerDelegate {
public:
    QStringList calls;
    void noFaceDetectedPopupDidCancel(NoFaceDetectedPopupViewController&) override { calls << "cancel"; }
    void noFaceDetectedPopupDidRetry(NoFaceDetectedPopupViewController&) override { calls << "retry"; }
};

// Copies each detail it is handed, so the values can be compared after the sheet has gone on to
// something else.
class RecordingSheetOwner : public QObject, public FaceSwapArtGenerationVCProtocol {
public:
    QList<TextToImageDetail> details;
    void artGenerationDidFinish(FaceSwapArtGenerationViewController&, const TextToImageDetail& detail) override { details << detail; }
};

// The remote configuration as the stand-in serves it, fetched and activated.
void activate(standin::StandinServer& server, const QByteArray& json)
{
    // The list has to be on the server before the fetch starts, since the fetch brings back what
    // is served at that moment.
    server.setRemoteConfig(json);
    // Empty means not answered yet. That lets the wait tell a missing answer, which runs into the
    // time limit, from an answer of false, which fails the second check.
    std::optional<bool> success;
    HomeViewModel::shared().remoteConfigUseCases.fetchRemoteConfig->execute([](bool) {}, [&](std::optional<bool> ok, auto) { success = ok; });
    ASSERT_TRUE(runUntil([&] { return success.has_value(); }, 20000));
    ASSERT_EQ(success, true);
}

} // namespace

TEST_F(FaceSwapViewsTest, ThePromptSheetHandsOverOnlyACleanPromptWithTheSettingsChosen)
{
    // "gore" is the one listed word in this test, and it must be active before the sheet judges
    // its first prompt.
    activate(server(), R"({"profanity_list": {"banned_words": ["gore"]}})");
    RecordingSheetOwner owner;
    // No earlier detail is handed in, so the sheet starts from default settings. The 9.5 read from
    // the guidance control further down depends on this.
    auto sheet = FaceSwapArtGenerationViewController::makeSheet(&owner, std::nullopt);
    navigation->present(sheet, false);
    ASSERT_TRUE(runUntil([&] { return top() == sheet.get(); }));
    PromptTextView* text = sheet->promptView()->promptTextView();

    // Typing and deleting every character, or the clear action, leaves nothing to hand over.
    ASSERT_TRUE(KitDriver::typeText(text, QStringLiteral("x")));
    EXPECT_TRUE(KitDriver::isTappable(sheet->generateBtn()));
    // The key is sent to the window and so reaches whatever holds the focus, here the prompt box
    // that has just been typed into.
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Backspace));
    EXPECT_FALSE(KitDriver::isTappable(sheet->generateBtn()));
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(sheet->generateBtn()), FaceSwapArtGenerationViewController::kDisabledAlpha);
    ASSERT_TRUE(KitDriver::typeText(text, QStringLiteral("y")));
    // The clear handler is called directly. A "y" is typed first because clearing an already empty
    // box would prove nothing.
    sheet->promptView()->onPromptClearTapped();
    EXPECT_FALSE(KitDriver::isTappable(sheet->generateBtn()));

    // A listed word on its own, in any case, is refused; inside a longer word it is not.
    // The marks show every occurrence, as on every prompt box: "gore" of "gorey" too.
    ASSERT_TRUE(KitDriver::typeText(text, QStringLiteral("a GORE knight, gorey")));
    // The button still takes the tap with a listed word in the box. The refusal happens on the tap
    // itself: the owner receives nothing and the prompt turns explicit.
    ASSERT_TRUE(KitDriver::tap(sheet->generateBtn()));
    EXPECT_TRUE(owner.details.isEmpty());
    EXPECT_TRUE(sheet->promptView()->isNsfw());
    // The error colour is resolved for this text view, so that it can be compared with the colour
    // the characters really have under the current style.
    const QColor error = UIColor::orNeutral(UIColor::error()).resolved(text);
    // Positions count from 0 in "a GORE knight, gorey": 3 is the "O" of "GORE", 16 the "o" of
    // "gorey", and 8 the "n" of "knight", which must stay unmarked.
    EXPECT_EQ(foregroundAt(text, 3), error);
    EXPECT_EQ(foregroundAt(text, 16), error);
    EXPECT_NE(foregroundAt(text, 8), error);
    sheet->promptView()->onPromptClearTapped();
    // This text stays in the box until the end of the test and is the prompt the owner finally
    // receives.
    ASSERT_TRUE(KitDriver::typeText(text, QStringLiteral("a gorey knight")));
    EXPECT_FALSE(sheet->promptView()->isNsfw()) << "a new text leaves the explicit state";

    // While the prompt is edited the sheet offers Done; after it, the advanced settings, which
    // start from the detail and write straight into it.
    EXPECT_FALSE(sheet->advanceSettingButton()->isVisible());
    ASSERT_TRUE(KitDriver::tap(sheet->view(), QStringLiteral("dismissKeyboardButton")));
    ASSERT_TRUE(KitDriver::tap(sheet->advanceSettingButton())) << KitDriver::failureReason().toStdString();
    // The cast gives null if another controller is on top, so the next check also proves that the
    // tap opened the settings.
    auto* settings = qobject_cast<ToolsArtGenAdvanceSettingViewController*>(top());
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->cfgScaleView()->steps(), 9.5f);
    shoot(QStringLiteral("face_swap_advanced_settings"), "Target picture");
    // The change handlers are called as the controls would call them. Nothing confirms the values
    // before the dismissal, so they must already be in the detail when the sheet closes.
    settings->cfgValueDidChange(12.0f);
    settings->negativePromptDidChange(QStringLiteral("blurry"));
    settings->dismiss(false);
    ASSERT_TRUE(runUntil([&] { return top() == sheet.get(); }));

    ASSERT_TRUE(KitDriver::tap(sheet->generateBtn()));
    // Exactly one detail: the refused tap earlier must not have left one behind.
    ASSERT_EQ(owner.details.size(), 1);
    EXPECT_EQ(owner.details.first().prompt, "a gorey knight");
    EXPECT_FLOAT_EQ(owner.details.first().cfg, 12.0f);
    EXPECT_EQ(owner.details.first().negative_prompt, "blurry");
}

TEST_F(FaceSwapViewsTest, TheSwapButtonFollowsItsState)
{
    // The host is never shown. Its view only serves as the button's parent, which is why
    // visibility is asked relative to the button below.
    auto host = std::make_shared<ViewController>();
    auto* button = new FaceSwapActionButton(host->view());
    button->resize(358, FaceSwapActionButton::kHeight);
    struct Case {
        State state;
        QString title;
        bool spinner;
        bool indicator;
        double alpha;
    };
    // One button runs through the rows in turn, so each state must also undo the one before it.
    // After "Swapped!" the title has to return to "Swap Faces", and after the disabled row the
    // alpha has to go back to 1.0.
    const Case cases[] = {
        {State::loading, "Swap Faces", true, false, 1.0},
        {State::swapped, "Swapped!", false, true, 1.0},
        {State::disabled, "Swap Faces", false, true, FaceSwapActionButton::kDisabledAlpha},
        {State::default_, "Swap Faces", false, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        button->currentState = c.state;
        // The state is set first because updateState draws the title, spinner, indicator and alpha
        // from it.
        button->updateState();
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        // isVisibleTo tells whether the child would show if the button did. Plain isVisible would
        // be false in each row, as the host is not on screen.
        EXPECT_EQ(button->animationView()->isVisibleTo(button), c.spinner);
        EXPECT_EQ(button->imageView()->isVisibleTo(button), c.indicator);
        EXPECT_DOUBLE_EQ(ViewAlpha::alpha(button), c.alpha);
        // With this attribute Qt passes mouse events on to what lies beneath. A loading button
        // does not have it, so it still receives them.
        EXPECT_EQ(button->testAttribute(Qt::WA_TransparentForMouseEvents), c.state == State::disabled) << "a disabled button takes no taps";
    }
    // Back from done, the default colours return.
    button->currentState = State::swapped;
    button->updateState();
    // The colour is copied here, since the next updateState changes the layer it was read from.
    const Color done = button->backgroundContainer()->layer().backgroundColor();
    button->currentState = State::default_;
    button->updateState();
    EXPECT_NE(button->backgroundContainer()->layer().backgroundColor(), done);
    EXPECT_EQ(button->backgroundContainer()->layer().backgroundColor(), UIColor::orNeutral(UIColor::surfaceContainerHighest()));
}

TEST_F(FaceSwapViewsTest, ACardOffersRegenerateOnlyForAGeneratedTargetAndNotWhileItIsMade)
{
    auto host = std::make_shared<ViewController>();
    auto* card = new FaceSwapImageComponent(host->view());
    struct Case {
        bool generative;
        bool generating;
        bool regenerate, generatingLabel, pickAgain;
    };
    // Exactly one of the three controls shows in each row. The second row is the edge case:
    // generating without being generative changes nothing, and the card still offers to pick
    // again.
    const Case cases[] = {
        {false, false, false, false, true},
        {false, true, false, false, true},
        {true, true, false, true, false},
        {true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "generative " << c.generative << " generating " << c.generating);
        card->isGenerative = c.generative;
        card->isGenerating = c.generating;
        // Both flags go in before the update, because the mode depends on the pair of them.
        card->updateMode();
        EXPECT_EQ(card->regenerateBtn()->isVisibleTo(card), c.regenerate);
        EXPECT_EQ(card->generatingLabel()->isVisibleTo(card), c.generatingLabel);
        EXPECT_EQ(card->actionView()->isVisibleTo(card), c.pickAgain);
    }
}

TEST_F(FaceSwapViewsTest, TheFaceFixDialogStepsEveryOneAndAHalfSecondsAndStopsAfterTheLastMessage)
{
    auto dialog = FaceFixProcessingDialogViewController::instantiate();
    ASSERT_TRUE(dialog) << "the dialog stands under its storyboard identifier";
    EXPECT_EQ(dialog->modalPresentationStyle(), ModalPresentationStyle::OverFullScreen);
    navigation->present(dialog, false);
    ASSERT_TRUE(runUntil([&] { return top() == dialog.get(); }));
    EXPECT_EQ(dialog->headingLabel()->text(), "Detecting face in the image...");
    // Progress is the number of the current message out of four, so the first one stands at 1/4 =
    // 0.25.
    EXPECT_DOUBLE_EQ(dialog->progress(), 0.25);
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        shoot(QStringLiteral("face_fix_dialog"), "Detecting face in the image...");
    }

    // The found face is reported before the first tick, whose message is then "Face detected!".
    dialog->setIsFaceFound(true);
    // The timer's closure holds a plain pointer. A shared one would let the timer keep alive the
    // dialog that holds it.
    FaceFixProcessingDialogViewController* target = dialog.get();
    dialog->setTimer(RepeatingTimer::scheduledTimer(FaceFixProcessingDialogProtocol::stepInterval, true,
                                                    [target] { target->onTimeCycleCompletion(); }));
    const QString steps[] = {"Face detected! Beginning processing...", "Analyzing facial features...", "Applying fixes to the face..."};
    for (int i = 0; i < 3; ++i) {
        // Each advance of the test clock is one step. For i = 0, 1, 2 the progress is (i + 2) / 4,
        // which gives 0.5, 0.75 and 1.0.
        scope.advance(1.5);
        EXPECT_EQ(dialog->headingLabel()->text(), steps[i]);
        EXPECT_DOUBLE_EQ(dialog->progress(), (i + 2) / 4.0);
    }
    // At full progress the done bar is as wide as its base, give or take one for rounding.
    EXPECT_NEAR(dialog->progressDoneBarView()->width(), dialog->fullProgressBaseBarView()->width(), 1);
    // Showing the last message does not end the timer. It takes one more tick, with no message
    // left, to stop it.
    EXPECT_TRUE(dialog->hasRunningTimer());
    scope.advance(1.5);
    EXPECT_FALSE(dialog->hasRunningTimer()) << "the tick after the last message stops the timer";
    // Two further intervals pass to show that the heading stays on the last message once the timer
    // has stopped.
    scope.advance(3.0);
    EXPECT_EQ(dialog->headingLabel()->text(), steps[2]);
}

TEST_F(FaceSwapViewsTest, ThePopupTellsItsOwnerWhileTheOwnerLives)
{
    auto popup = NoFaceDetectedPopupViewController::instantiate();
    ASSERT_TRUE(popup);
    auto owner = std::make_unique<RecordingPopupOwner>();
    // The popup gets the bare address while the unique pointer keeps the ownership, so the test
    // decides when the owner goes.
    popup->delegate.reset(owner.get());
    navigation->present(popup, false);
    ASSERT_TRUE(runUntil([&] { return top() == popup.get(); }));
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        shoot(QStringLiteral("no_face_popup"), "No face detected");
    }
    // Both buttons can be tapped one after the other because the popup stays up after each answer.
    ASSERT_TRUE(KitDriver::tap(popup->retryButton()));
    ASSERT_TRUE(KitDriver::tap(popup->cancelButton()));
    EXPECT_EQ(owner->calls, (QStringList{"retry", "cancel"}));
    EXPECT_EQ(top(), popup.get()) << "the owner dismisses the popup, not the popup itself";
    // The owner is destroyed while the popup is still presented. The popup must notice this and
    // not call through the old address on the next tap.
    owner.reset();
    EXPECT_TRUE(KitDriver::tap(popup->retryButton())) << "a tap without owner does nothing";
}
