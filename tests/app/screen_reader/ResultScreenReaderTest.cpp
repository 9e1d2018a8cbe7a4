// A text-to-image result as a screen reader reads it, with what opens from it: the full-screen
// preview, the feedback sheet with its reasons, the save screen and its share sheet, the
// bulk-save sheet with Save All locked for a single collection, the dialog of a refused
// generation, the customise sheet and the popup of a picture without a face.
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/results/CustomizeSettingView.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/roads/onboarding/help/FeedbackViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/screen_reader/ScreenReaderRoad.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/controls/checkBoxView.h"
#include "ui/dialogs/DialogViewController.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Finds and opens the screens for the tests below. Each helper gives back a null pointer or false
// rather than failing, so the caller asserts at its own line and can print the screens.
class ResultScreenReader : public ScreenReaderRoad {
protected:
    // The first control of this class and name on the screen that a person can use now.
    template <typename T>
    T* usable(ViewController* screen, const QString& name = {})
    {
        // The search goes through all descendants, and a null name matches any object name. Copies
        // that cannot be tapped are passed over, and null comes back when none is left.
        for (T* found : screen->view()->findChildren<T*>(name))
            if (KitDriver::isTappable(found)) return found;
        return nullptr;
    }

    // Waits until the top screen is of this type and its presentation has ended, so that a reading
    // does not catch it half way in. The pointer is set anew on each poll and is null when the
    // last top screen seen was of another type.
    template <typename Screen>
    Screen* presented()
    {
        Screen* shown = nullptr;
        waitFor([&] { return (shown = dynamic_cast<Screen*>(topMost())) && !shown->isBeingPresented(); });
        return shown;
    }

    // Escape, back to this screen.
    bool backTo(ViewController* screen)
    {
        // The wait is only entered when the key press went through, so a failed press returns at
        // once.
        return KitDriver::pressKey(&window(), Qt::Key_Escape) && waitFor([&] { return topMost() == screen; });
    }
};

// One walk from a single result. Every screen opened on the way is closed again before the next
// step, because the controls tapped next belong to the result and it has to be on top.
TEST_F(ResultScreenReader, AResultItsPreviewFeedbackSaveShareAndBulkSave)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    TTIResultViewController* result = generateFromHome(QStringLiteral("a lighthouse in a winter storm"));
    ASSERT_TRUE(result) << screens().toStdString();
    readScreen(QStringLiteral("result"));

    // The picture full-screen.
    ResultsImageComponentView* card = usable<ResultsImageComponentView>(result);
    ASSERT_TRUE(card);
    ASSERT_TRUE(KitDriver::tap(card->primaryImageView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(presented<SingleResultCollectionFullScreenImagePreviewViewController>()) << screens().toStdString();
    readScreen(QStringLiteral("full-screen preview"));
    ASSERT_TRUE(backTo(result)) << screens().toStdString();

    // The feedback sheet: Submit locked until a reason is chosen, the chosen reason selected.
    Button* feedback = usable<Button>(result, QStringLiteral("feedbackBtn"));
    ASSERT_TRUE(feedback);
    ASSERT_TRUE(KitDriver::tap(feedback)) << KitDriver::failureReason().toStdString();
    auto* sheet = presented<FeedbackViewController>();
    ASSERT_TRUE(sheet) << screens().toStdString();
    readScreen(QStringLiteral("feedback sheet"));
    ASSERT_TRUE(KitDriver::tap(sheet->tDownBtn())) << KitDriver::failureReason().toStdString();
    // The reasons can be used only some time after the thumb is tapped, so the reading waits for
    // one of them to take presses.
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(sheet->optTwo()); }));
    // Takes the expected states from the sheet at the moment of the call, so the same function
    // serves both readings. With no reason selected, any stays false and Submit is expected
    // locked; once the second is chosen, that option is expected selected and Submit unlocked.
    const auto reasons = [&] {
        QList<ExpectedState> expected;
        bool any = false;
        for (checkBoxView* option : sheet->optionArray()) {
            expected << ExpectedState::selection(option, QStringLiteral("reason %1").arg(option->objectName()), option->isSelected());
            any = any || option->isSelected();
        }
        return expected << ExpectedState::lock(sheet->submitBtn(), QStringLiteral("Submit"), any);
    };
    readScreen(QStringLiteral("feedback sheet, thumbs down"), reasons);
    ASSERT_TRUE(KitDriver::tap(sheet->optTwo())) << KitDriver::failureReason().toStdString();
    // Without this wait the reading could come before the choice, and the expectations, taken from
    // the same sheet, would agree with the old state and prove nothing about the new one.
    ASSERT_TRUE(waitFor([&] { return sheet->optTwo()->isSelected(); }));
    readScreen(QStringLiteral("feedback sheet, a reason chosen"), reasons);
    ASSERT_TRUE(backTo(result)) << screens().toStdString();

    // The save screen and its share sheet.
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("downloadItem"))) << KitDriver::failureReason().toStdString();
    auto* save = waitForScreen<SaveViewController>();
    ASSERT_TRUE(save && waitFor([&] { return KitDriver::isTappable(save->shareBtn()); })) << screens().toStdString();
    // The tree is kept here, as the picture is looked up in it below, beyond the checks that
    // readScreen makes itself.
    const ScreenReaderTree saved = readScreen(QStringLiteral("save"));
    // Its big picture says what it opens full screen, and the notice over it is read as one.
    const AccessibleObject* picture = saved.find(KitDriver::findWidget(save->view(), "imageContainerView"));
    // Null means that the reader was told of no object for this widget; the dump shows what it was
    // told of instead.
    ASSERT_TRUE(picture) << saved.dump().toStdString();
    EXPECT_FALSE(picture->description.isEmpty()) << picture->describe().toStdString();
    ASSERT_TRUE(KitDriver::tap(save->shareBtn())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(presented<AlertController>()) << screens().toStdString();
    readScreen(QStringLiteral("share sheet"));
    // Escape is to close the share sheet alone, so the screen waited for is the save screen and
    // not the result.
    ASSERT_TRUE(backTo(save)) << screens().toStdString();
    // The save screen is left by its back button, looked for in the window that holds the screen's
    // view.
    ASSERT_TRUE(KitDriver::tap(save->view()->window(), QStringLiteral("backButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == result; })) << screens().toStdString();

    // In bulk, one collection: nothing for Save All.
    BulkSaveActionViewController* bulk = openBulkSave();
    // The null check comes first, as openBulkSave() may give no sheet and the lambda uses the
    // pointer.
    ASSERT_TRUE(bulk && waitFor([&] { return !bulk->isBeingPresented(); })) << screens().toStdString();
    // The false says that the button takes no presses, so it has to read disabled. The lambda runs
    // inside readScreen, after the screen has settled.
    readScreen(QStringLiteral("bulk save"), [&] { return QList{ExpectedState::lock(bulk->downloadAllButton(), QStringLiteral("Save All"), false)}; });
}

// The refusal is queued before the prompt is sent, so the first request meets it. Only one such
// reply is queued, which leaves the retry from the dialog to succeed and give the result that the
// customise sheet and the popup are opened from.
TEST_F(ResultScreenReader, AFailureDialogTheCustomiseSheetAndTheNoFacePopup)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    // The service turns the first generation down: its dialog, then Try Again.
    server.enqueue(QStringLiteral("/v1/ornivel/ios/generations"), standin::Reply::text(QStringLiteral("Prompt rejected"), 400));
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home) << screens().toStdString();
    TTISingleViewController* input = home->ttiSingleViewController();
    ASSERT_TRUE(KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), QStringLiteral("an empty beach at dawn")));
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    // A dialog that is not of this class leaves the pointer null, and the assertion then prints
    // the screens on show.
    auto* dialog = presented<DialogViewController>();
    ASSERT_TRUE(dialog) << screens().toStdString();
    readScreen(QStringLiteral("failed generation dialog"));
    ASSERT_TRUE(KitDriver::tap(dialog->primaryBtn())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<TTIResultViewController>();
    // Exactly one image is expected: the refused attempt must leave none behind and the retry must
    // add one. The result must also be on top, since its bottom button is tapped next.
    ASSERT_TRUE(result && waitFor([&] { return result->collectionsComponent().allCollectionImages().size() == 1 && topMost() == result; }))
        << screens().toStdString();

    ASSERT_TRUE(KitDriver::tap(result->view(), QStringLiteral("leadingBottomButton"))) << KitDriver::failureReason().toStdString();
    auto* customise = presented<CustomizeResultBottomSheetViewController>();
    ASSERT_TRUE(customise) << screens().toStdString();
    readScreen(QStringLiteral("customise sheet"));
    // The tap goes to the container of the face fix setting, and for this picture it brings the
    // popup rather than a changed setting.
    ASSERT_TRUE(KitDriver::tap(customise->facefixSettingView()->containerView())) << KitDriver::failureReason().toStdString();
    auto* popup = presented<NoFaceDetectedPopupViewController>();
    ASSERT_TRUE(popup) << screens().toStdString();
    readScreen(QStringLiteral("no face popup"));
    ASSERT_TRUE(KitDriver::tap(popup->cancelButton())) << KitDriver::failureReason().toStdString();
    // Cancelling has to lead to the result itself; a customise sheet still on top would make this
    // wait fail.
    ASSERT_TRUE(waitFor([&] { return topMost() == result; })) << screens().toStdString();
}

} // namespace
