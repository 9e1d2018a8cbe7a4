// Face swap as a person runs it, with the program's container against the stand-in: upload a
// target on the home (a two-face picture is refused), pick a face, swap, compare and save; or
// describe a target, watch the counter, and recover when the generated picture has two faces.
#include "features/blocks/enhance/facefix/FaceFixProcessingDialogViewController.h"
#include "features/roads/face/swap/FaceSwapActionButton.h"
#include "features/roads/face/swap/FaceSwapArtGenerationViewController.h"
#include "features/roads/face/swap/FaceSwapHomeViewController.h"
#include "features/roads/face/swap/FaceSwapImageComponent.h"
#include "features/roads/face/swap/FaceSwapProcessingViewController.h"
#include "features/roads/face/swap/FaceSwapProcessingViewModel.h"
#include "features/blocks/tools/ToolsHomeAssetView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/features/roads/face/swap/FaceSwapFixture.h"
#include "tests/support/ReplyGate.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/dialogs/DialogType.h"

#include <QDir>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

using State = FaceSwapActionButton::FaceSwapActionState;

class FaceSwapEndToEndTest : public FaceSwapFixture {
protected:
    // Pushes without animation and keeps the screen in the home member, so the returned reference
    // stays valid for the whole test whatever happens to the stack.
    FaceSwapHomeViewController& openHome()
    {
        auto screen = Storyboard(FaceSwapHomeViewController::kStoryboard).instantiate<FaceSwapHomeViewController>(FaceSwapHomeViewController::kIdentifier);
        EXPECT_TRUE(screen) << "the home stands under its storyboard identifier";
        screen->toolTitle = QStringLiteral("Face Swap");
        navigation->pushViewController(screen, false);
        home = screen;
        return *screen;
    }
    // Looks at the navigation stack rather than at top(), so the processing screen is still found
    // while a dialog or the prompt sheet covers it. Gives null when another screen is the last one
    // pushed.
    FaceSwapProcessingViewController* processing() { return dynamic_cast<FaceSwapProcessingViewController*>(navigation->topViewController()); }
    bool waitForProcessing() { return runUntil([&] { return processing() != nullptr; }, 10000); }
    // The home's face check: the waiting card, then the decision after its second.
    void passFaceCheck()
    {
        // The clock is moved only once the waiting card is on top; advancing earlier would spend
        // the time before there is a wait to end.
        ASSERT_TRUE(runUntil([&] { return qobject_cast<FaceFixProcessingDialogViewController*>(top()) != nullptr; }));
        scope.advance(FaceSwapHomeViewController::kFaceCheckWait);
    }
    bool waitForDialog(DialogType type)
    {
        // Both conditions are needed: the type tells which dialog was asked for, and being on top
        // means that its buttons can be tapped by the lines that follow.
        return runUntil([&] { return dialogOnTop() && processingDialogType() == type; }, 20000);
    }
    std::optional<DialogType> processingDialogType()
    {
        // With a processing screen on the stack its own record of the shown dialog counts; on the
        // home there is none, and the fixture's general lookup answers instead.
        if (FaceSwapProcessingViewController* screen = processing()) return screen->shownDialogType();
        return currentDialogType();
    }
    // Reads the first file of the album folder, or gives a null image while the folder is empty,
    // which lets a test poll it until a save has landed.
    static QImage album()
    {
        const QDir folder(qEnvironmentVariable("XDG_PICTURES_DIR") + "/Ornivel");
        const QStringList files = folder.entryList(QDir::Files);
        return files.isEmpty() ? QImage() : QImage(folder.filePath(files.first()));
    }

    std::shared_ptr<FaceSwapHomeViewController> home;
};

} // namespace

TEST_F(FaceSwapEndToEndTest, AnUploadedTargetAndAPickedFaceAreSwappedComparedAndSaved)
{
    FaceSwapHomeViewController& screen = openHome();
    ASSERT_TRUE(runUntil([&] { return top() == &screen; }));
    // The placeholder grid takes the height of its tiles, under the actions, in the page that scrolls.
    ASSERT_TRUE(runUntil([&] { return screen.assetView()->height() > screen.view()->width(); })) << screen.assetView()->height();
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        shoot(QStringLiteral("face_swap_home"), "Face Swap");
    }
    // The loop ends on the dark appearance, so light is set again before the test goes on.
    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Light);

    // A picture with two faces is refused on the home.
    ASSERT_TRUE(KitDriver::tap(screen.uploadActionView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return lab() != nullptr; }));
    // The lab is used directly here instead of through pickInLab, because what the opener set on
    // it has to be read before pick() dismisses it.
    EXPECT_EQ(lab()->parent, PhotoLabParent::Remix);
    EXPECT_EQ(lab()->outputType, PhotoLabOutputType::original);
    lab()->pick(twoAstronauts());
    passFaceCheck();
    // No processing screen has been pushed yet, so this also shows that the refusal happens on the
    // home, before any move forward.
    ASSERT_TRUE(waitForDialog(DialogType::MultipleFaceDetected));
    EXPECT_EQ(dialogOnTop()->titleLabel()->text(), "Multiple faces detected!");
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
    ASSERT_TRUE(runUntil([&] { return top() == &screen; }));

    // Cancelling the lab shows nothing.
    ASSERT_TRUE(KitDriver::tap(screen.uploadActionView()));
    // With no picture the fake lab dismisses itself without calling its delegate, so no face check
    // starts and passFaceCheck must not be called here.
    ASSERT_TRUE(pickInLab(std::nullopt));
    ASSERT_TRUE(runUntil([&] { return top() == &screen; }));

    // One face goes on to the processing screen.
    ASSERT_TRUE(KitDriver::tap(screen.uploadActionView()));
    ASSERT_TRUE(pickInLab(astronaut()));
    passFaceCheck();
    ASSERT_TRUE(waitForProcessing());
    FaceSwapProcessingViewController& work = *processing();
    ASSERT_TRUE(runUntil([&] { return work.backgroundImageComponent()->image.has_value(); }, 10000)) << "the target's face crop";
    // Being strictly narrower than the uploaded picture is what tells a face crop from the whole
    // target. The crop is for display; the request checked further down carries the full picture.
    EXPECT_LT(work.backgroundImageComponent()->image->bitmap().width(), astronaut().bitmap().width());
    EXPECT_EQ(work.actionButton()->currentState, State::disabled);
    // The tap is expected to fail, which proves that the disabled state really blocks the press
    // and is not just a look.
    EXPECT_FALSE(KitDriver::tap(work.actionButton())) << "no swap before a face is picked";

    ASSERT_TRUE(KitDriver::tap(work.uploadForgroundBtn()));
    ASSERT_TRUE(pickInLab(astronaut()));
    ASSERT_TRUE(runUntil([&] { return work.viewModel->forgroundImage.has_value(); }, 10000));
    EXPECT_FALSE(work.uploadForgroundBtn()->isVisible());
    EXPECT_EQ(work.actionButton()->currentState, State::default_);

    // One flat colour makes any pixel enough to recognise the result, and PNG is lossless, so the
    // exact colour can be compared on the card and again in the saved file.
    QImage swapped(300, 300, QImage::Format_RGB32);
    swapped.fill(QColor(200, 80, 40));
    // The gate holds the reply back until open(), giving the loading state, the sweep and two
    // screenshots time to be checked without racing the server.
    ReplyGate swapRuns;
    server().enqueue(kFaceSwapPath, swapRuns.held(Reply::png(swapped)));
    ASSERT_TRUE(KitDriver::tap(work.actionButton())) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(work.actionButton()->currentState, State::loading);
    EXPECT_TRUE(work.animationView()) << "the line sweeps while the swap runs";
    shootBoth(QStringLiteral("face_swap_swapping"));
    // Checked a second time after the shots, so that pictures taken after the swap had already
    // ended would not pass unnoticed.
    EXPECT_EQ(work.actionButton()->currentState, State::loading) << "shot while the swap runs";
    swapRuns.open();
    // The before/after comparison being enabled serves as the sign that the result has arrived, so
    // the checks on the card must come after this wait.
    ASSERT_TRUE(runUntil([&] { return work.imageComponentView()->isBeforeAfterEnabled; }, 20000));
    EXPECT_FALSE(work.animationView());
    EXPECT_EQ(work.actionButton()->currentState, State::default_) << "the same pair can be swapped again";

    const QList<standin::Record> sent = recordsAt(kFaceSwapPath);
    ASSERT_EQ(sent.size(), 1);
    QStringList names;
    for (const auto& part : sent.first().parts) names << part.name;
    EXPECT_EQ(names, (QStringList{"model_version", "face_swap_image", "init_image"}));
    // The size equals that of the uploaded picture, so the target is sent whole and not as the
    // crop shown on the screen.
    EXPECT_EQ(QImage::fromData(sent.first().part("init_image")->body).size(), astronaut().bitmap().size());

    // Compare: the card keeps the target as "before" and shows the swap.
    ResultsImageComponentView* card = work.imageComponentView();
    EXPECT_EQ(card->primaryImage->bitmap().pixelColor(10, 10), QColor(200, 80, 40));
    EXPECT_EQ(card->originalImage->bitmap().size(), astronaut().bitmap().size());
    EXPECT_TRUE(card->trailingBottomButton()->isVisible());
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        shoot(QStringLiteral("face_swap_swapped"), "Swap Faces");
    }

    // Save, pressed twice as a double-click does: the second press comes before the save has ended.
    ASSERT_TRUE(work.downloadView);
    ASSERT_TRUE(KitDriver::tap(work.downloadView)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(work.downloadView)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return !album().isNull(); }, 20000)) << "the swapped picture is in the album";
    EXPECT_EQ(album().pixelColor(10, 10), QColor(200, 80, 40));
    // A second write could land after the first file is visible, so everything pending is allowed
    // to finish before the files are counted; counting at once could miss a duplicate. The count
    // of one also relies on the folder being empty when the test starts.
    waitUntilQuiet();
    EXPECT_EQ(QDir(qEnvironmentVariable("XDG_PICTURES_DIR") + "/Ornivel").entryList(QDir::Files).size(), 1) << "written once";
}

// Three generations run on one processing screen: the first from the sheet, the second after Edit
// Prompt and the third from Regenerate. The first two replies have two faces and are refused, the
// third has one and becomes the target.
TEST_F(FaceSwapEndToEndTest, ADescribedTargetIsCountedAndATwoFaceResultIsEditedOrRegeneratedWithTheSamePrompt)
{
    FaceSwapHomeViewController& screen = openHome();
    ASSERT_TRUE(runUntil([&] { return top() == &screen; }));
    ASSERT_TRUE(KitDriver::tap(screen.generateAiActionView()));
    // Looks the sheet up on each call instead of keeping a pointer, since the sheet is left after
    // generating and opened again later by Edit Prompt.
    auto sheet = [&] { return qobject_cast<FaceSwapArtGenerationViewController*>(top()); };
    ASSERT_TRUE(runUntil([&] { return sheet() != nullptr; }));
    EXPECT_FALSE(KitDriver::tap(sheet()->generateBtn())) << "nothing to generate without a prompt";
    const QString prompt = QStringLiteral("a knight in silver armour");
    ASSERT_TRUE(KitDriver::typeText(sheet()->view(), QStringLiteral("promptTextView"), prompt)) << KitDriver::failureReason().toStdString();
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        shoot(QStringLiteral("face_swap_prompt_sheet"), "Face Swap");
    }
    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Light);

    // While this reply is held the target stays in the making, so the counter can be read at exact
    // times set by the test's clock.
    ReplyGate targetIsMade;
    server().enqueue(kGenerationsPath, targetIsMade.held(Reply::png(twoAstronauts().bitmap())));
    ASSERT_TRUE(KitDriver::tap(sheet()->generateBtn())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitForProcessing());
    FaceSwapProcessingViewController& work = *processing();

    // The counter runs in tenths while the target is made.
    ASSERT_TRUE(work.counterView()->isVisible());
    EXPECT_TRUE(work.backgroundImageComponent()->generatingLabel()->isVisible());
    // 0.9 and then 0.1 add up to one second, which checks that a whole second keeps its decimal:
    // "1.0s" and not "1s".
    scope.advance(0.9);
    EXPECT_EQ(work.counterLabel()->text(), "0.9s");
    scope.advance(0.1);
    EXPECT_EQ(work.counterLabel()->text(), "1.0s");
    shootBoth(QStringLiteral("face_swap_generating"));
    targetIsMade.open();

    // The home reports two faces as multiple faces, but a generated target with two faces gets the
    // "not detected" dialog, whose buttons lead back to the prompt.
    ASSERT_TRUE(waitForDialog(DialogType::FaceNotDetectedEdit)) << "a target with two faces is refused";
    EXPECT_EQ(dialogOnTop()->titleLabel()->text(), "Face not detected!");
    EXPECT_EQ(dialogOnTop()->primaryBtn()->title(), "Edit Prompt");
    EXPECT_EQ(dialogOnTop()->secondaryBtn()->title(), "Regenerate");
    // The refusal both resets the counter and hides it, so the next generation does not start from
    // the old time.
    EXPECT_EQ(work.counterLabel()->text(), "0.0s");
    EXPECT_FALSE(work.counterView()->isVisible());

    // Edit Prompt opens the sheet with the prompt; handing it over generates again.
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
    ASSERT_TRUE(runUntil([&] { return sheet() != nullptr; }));
    EXPECT_EQ(sheet()->promptView()->text(), prompt);
    // A second two-face picture is queued so that the same dialog returns and its other button can
    // be tried.
    server().enqueue(kGenerationsPath, Reply::png(twoAstronauts().bitmap()));
    ASSERT_TRUE(KitDriver::tap(sheet()->generateBtn()));
    ASSERT_TRUE(waitForDialog(DialogType::FaceNotDetectedEdit));

    // Regenerate sends the same prompt; one face is accepted as the target.
    server().enqueue(kGenerationsPath, Reply::png(astronaut().bitmap()));
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
    // The model holds a background image only once a target is accepted, so this wait ends on
    // acceptance and not merely on the reply.
    ASSERT_TRUE(runUntil([&] { return work.viewModel->backgroundImage.has_value(); }, 20000));
    const QList<standin::Record> generations = recordsAt(kGenerationsPath);
    // One request each for the sheet, the edited prompt and Regenerate. Comparing the prompt in
    // all three shows that neither way back loses or changes it.
    ASSERT_EQ(generations.size(), 3);
    for (const auto& record : generations) EXPECT_EQ(record.field("prompt"), prompt);
    EXPECT_TRUE(recordsAt(kFaceSwapPath).isEmpty());
    EXPECT_EQ(work.actionButton()->currentState, State::disabled) << "still no face picture";
    EXPECT_TRUE(work.backgroundImageComponent()->regenerateBtn()->isVisible());
}

TEST_F(FaceSwapEndToEndTest, TryAgainAfterAFailedSwapSwapsAgainAndExitKeepsAScreenWithATarget)
{
    FaceSwapHomeViewController& screen = openHome();
    ASSERT_TRUE(runUntil([&] { return top() == &screen; }));
    // Handing the target over directly skips the lab and the home's face check, so the test starts
    // at the processing screen with a target in place.
    screen.openProcessing(astronaut(), std::nullopt);
    ASSERT_TRUE(waitForProcessing());
    FaceSwapProcessingViewController& work = *processing();
    ASSERT_TRUE(runUntil([&] { return top() == &work; }));

    // A face picture with two faces is refused and changes nothing.
    ASSERT_TRUE(KitDriver::tap(work.uploadForgroundBtn()));
    ASSERT_TRUE(pickInLab(twoAstronauts()));
    ASSERT_TRUE(waitForDialog(DialogType::FaceNotDetected));
    // The refused picture must not be stored, and the target checked next must survive, or closing
    // the dialog would leave nothing to go on with.
    EXPECT_FALSE(work.viewModel->forgroundImage);
    EXPECT_EQ(work.viewModel->backgroundImage->bitmap().size(), astronaut().bitmap().size());
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->crossBtn()));
    ASSERT_TRUE(runUntil([&] { return top() == &work; })) << "closing keeps a screen that has its target";

    ASSERT_TRUE(KitDriver::tap(work.uploadForgroundBtn()));
    ASSERT_TRUE(pickInLab(astronaut()));
    ASSERT_TRUE(runUntil([&] { return work.actionButton()->currentState == State::default_; }, 10000));

    server().enqueue(kFaceSwapPath, Reply::dropped());
    ASSERT_TRUE(KitDriver::tap(work.actionButton()));
    ASSERT_TRUE(waitForDialog(DialogType::ProcessingFailed));
    shootBoth(QStringLiteral("face_swap_failed"));
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
    ASSERT_TRUE(runUntil([&] { return work.imageComponentView()->isBeforeAfterEnabled; }, 20000)) << "Try Again swapped again";
    // A lower bound: the dropped request and the one from Try Again must both be recorded.
    EXPECT_GE(recordsAt(kFaceSwapPath).size(), 2);
    EXPECT_TRUE(recordsAt(kGenerationsPath).isEmpty()) << "never a new generation of the target";

    // Fails once more, this time with an earlier result on the card, to reach the dialog's other
    // button.
    server().enqueue(kFaceSwapPath, Reply::dropped());
    ASSERT_TRUE(KitDriver::tap(work.actionButton()));
    ASSERT_TRUE(waitForDialog(DialogType::ProcessingFailed));
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
    ASSERT_TRUE(runUntil([&] { return top() == &work; }));
    // Comparing addresses proves that it is the same screen, not a new one pushed in its place.
    EXPECT_EQ(processing(), &work) << "Exit keeps a screen that has its target";
}
