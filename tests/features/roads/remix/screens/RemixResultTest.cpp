// The remix result screen on the shared core, pushed by the remix form, and the remix edit sheet.
#include "data/config/StandardDefaults.h"
#include "data/storage/LocalImagesManager.h"
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"
#include "features/roads/onboarding/help/HelpScreens.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/jobs/IREditDelegate.h"
#include "features/blocks/jobs/IREditSheetConfigurable.h"
#include "features/roads/remix/modes/ModeView.h"
#include "features/roads/remix/result/IREditBottomViewController.h"
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/CustomizeableSettingType.h"
#include "features/blocks/results/ProgressViewController.h"
#include "features/blocks/results/SaveImagePathViewController.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/Label.h"
#include "tests/features/roads/remix/screens/RemixFixture.h"
#include "tests/features/blocks/results/FeedbackRating.h"
#include "tests/support/ReplyGate.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"

#include <QApplication>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

// There are two ways to a result screen. Tests that need a failing or held reply queue it, tap
// Generate and call pushed(); those that just need a finished picture call generate().
class RemixResultTest : public RemixFixture {
protected:
    // Returns a form that is ready to generate: the prompt and the picture are already filled in.
    IRSingleViewController& form()
    {
        IRSingleViewController& remix = *showHome().remixInput();
        fill(remix, QStringLiteral("a castle"), photo());
        return remix;
    }
    // Looks at the topmost controller anew on each call and gives null when that is not a dialog,
    // so it can be used to wait for a dialog as well as to show that there is none.
    DialogViewController* dialogOnTop() { return qobject_cast<DialogViewController*>(KitDriver::topMost(&scope.window())); }
    // Waits until the result screen is on top of the stack. It returns null if that does not
    // happen in time, so callers assert the pointer first.
    IRResultViewController* pushed()
    {
        IRResultViewController* result = nullptr;
        runUntil([&] { return (result = dynamic_cast<IRResultViewController*>(navigation->topViewController())); });
        return result;
    }
};

// The text-to-image result screen as the edit sheet sees it.
class EditHost : public ViewController, public IREditDelegate {
public:
    // Each call is appended with its request, so a test can count the calls as well as read the
    // values.
    void editSheetDidRequestRemix(const ImageRemixDetail& request) override { requested << request; }
    void editSheetDidClose(const ImageRemixDetail& request) override { closed << request; }
    QList<ImageRemixDetail> requested;
    QList<ImageRemixDetail> closed;
};

} // namespace

TEST_F(RemixResultTest, ATextReplyShowsItsTextAndTryAgainPostsTheSameJob)
{
    IRSingleViewController& remix = form();
    // Queued before the tap so that it answers the first request. The retry gets a picture, which
    // is why the same test can end with a result.
    service->enqueue(kRemixEndpoint, Reply::text("The remix service is busy", 503));
    ASSERT_TRUE(KitDriver::tap(remix.generateButtonView()));
    IRResultViewController* result = pushed();
    ASSERT_TRUE(result);
    // Waits until the dialog has finished appearing, so that its button can be tapped further
    // down.
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr && !dialogOnTop()->isBeingPresented(); }, 30'000));
    EXPECT_EQ(currentDialogType(), DialogType::Custom);
    EXPECT_FALSE(result->viewModel->error.value().has_value()) << "shown once, then cleared";
    shoot("remix_result_service_error", "The remix service is busy");

    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
    ASSERT_TRUE(waitForPictures(*result, 1));
    const QList<standin::Record> sent = remixRequests();
    // The failed request and the retry: trying again sends the job a second time, with the prompt
    // unchanged.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].field("prompt"), sent[0].field("prompt"));
    // The failed run must not leave an empty collection behind, or the retry would come second.
    EXPECT_EQ(result->collectionsComponent().collectionsDataProvider().imageCollections().size(), 1)
        << "the retry is still the first result";
}

// The reply is held back until the user has left, then released. This fixes the order that
// matters: the progress is closed while the request is still running, and the answer arrives for a
// screen that is gone.
TEST_F(RemixResultTest, ClosingTheProgressOfTheFirstRunLeavesTheScreen)
{
    IRSingleViewController& remix = form();
    ReplyGate closed;
    // The gate keeps this reply until open() is called. Without it the picture could arrive before
    // the progress is closed.
    service->enqueue(kRemixEndpoint, closed.held(Reply::png(PictureFiles::marked({64, 64}))));
    ASSERT_TRUE(KitDriver::tap(remix.generateButtonView()));
    IRResultViewController* result = pushed();
    ASSERT_TRUE(result);
    ASSERT_TRUE(runUntil([&] { return result->progressVC->presentingViewController() && !result->progressVC->isBeingPresented(); }));
    shoot("remix_result_progress", "AI is analysing prompt..");
    // Calls the result screen's handler directly, in place of a tap on the close control.
    result->progressDidClose(*result->progressVC);
    // The form is a child of the home, so its parent is the controller that should be back on top.
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() == remix.parentViewController(); }));
    closed.open();
    // The late reply of the run the user gave up shows nothing.
    ASSERT_TRUE(runUntil([&] { return remixRequests().size() == 1; }));
    // The lambda says what still counts as busy, the opposite sense to runUntil. Only when no
    // request is running does the absence of a dialog mean that the late reply was dropped.
    ASSERT_TRUE(runUntilIdle([] { return HttpSession::shared()->runningCount() > 0; }));
    EXPECT_EQ(dialogOnTop(), nullptr);
}

// The result screen carries a second form of the same class at its bottom. Its own Generate button
// is hidden, and Generate More starts the job from it, with the same check for banned words.
TEST_F(RemixResultTest, GenerateMoreRefusesABannedWordAndJoinsTheShownCollection)
{
    IRSingleViewController& remix = form();
    IRResultViewController* result = generate(remix);
    ASSERT_TRUE(result);
    IRSingleViewController& bottom = result->bottomVC();
    EXPECT_FALSE(bottom.generateButtonView()->isVisible());
    EXPECT_TRUE(bottom.imageImportView()->image().has_value());

    // Two steps stand in for typing: setPrompt changes the shown text, and promptTextDidChange
    // tells the form about it.
    bottom.promptView()->setPrompt(QStringLiteral("a gore castle"));
    bottom.promptTextDidChange(QStringLiteral("a gore castle"));
    ASSERT_TRUE(KitDriver::tap(result->generateMoreButton()));
    EXPECT_TRUE(bottom.promptView()->isNsfw());
    // The one request is the one that generate() made; the refused tap adds none.
    EXPECT_EQ(remixRequests().size(), 1) << "nothing is sent";

    bottom.promptView()->setPrompt(QStringLiteral("a castle"));
    bottom.promptTextDidChange(QStringLiteral("a castle"));
    // The strength is sent as a whole number, cut and not rounded: 35.6 becomes "35".
    bottom.strengthDidChange(35.6f);
    ASSERT_TRUE(KitDriver::tap(result->generateMoreButton()));
    ASSERT_TRUE(waitForPictures(*result, 2));
    // The strength differs from the first run, yet the picture joins the same collection, so a
    // changed strength alone does not start a new one.
    EXPECT_EQ(result->collectionsComponent().collectionsDataProvider().imageCollections().size(), 1)
        << "same prompt and picture: the shown collection";
    EXPECT_EQ(remixRequests().last().field("strength"), "35");
    shoot("remix_result_two_pictures", "NSFW Content Detected");

    // Clearing the prompt dims Generate More.
    bottom.promptView()->clearPrompt();
    EXPECT_FALSE(KitDriver::isTappable(result->generateMoreButton()));
}

TEST_F(RemixResultTest, ARatingComesBackFromTheFeedbackSheetWithTheToastAndTheReportedPicture)
{
    registerHelpScreens();
    IRSingleViewController& remix = form();
    IRResultViewController* result = generate(remix);
    ASSERT_TRUE(result);
    QCoreApplication::processEvents();
    result->collectionsComponent().previewPageCollectionView()->layoutIfNeeded();
    // The helper is handed this test's way of waiting. Each poll also moves the test clock on by
    // 0.05, so steps that wait for a timer can finish.
    const QString failed = rateShownPictureAsSecondOption(*result, [&](const std::function<bool()>& condition) {
        return runUntil([&] {
            scope.advance(0.05);
            return condition();
        }, 20'000);
    });
    // An empty text means success; otherwise it says which step failed.
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    const QList<standin::Record> records = service->records();
    // The remix request is in the same records, so the rating is picked out by the end of its
    // path.
    const auto rating = std::find_if(records.begin(), records.end(), [](const auto& record) { return record.path.endsWith("/feedback"); });
    // Must stop the test when nothing was found, because the next line reads through the iterator.
    ASSERT_NE(rating, records.end());
    EXPECT_EQ(rating->field("type"), "IMAGE_REMIX");
    EXPECT_TRUE(feedbackSubmittedToast(*result));
    // Rating with the second option also marks the shown picture, not just the report that was
    // sent.
    EXPECT_TRUE(result->collectionsComponent().selectedImageIsNsfw());
}

TEST_F(RemixResultTest, BulkSaveIntoTheTypedFolderFillsItsAlbum)
{
    // With the intro marked as viewed, the long press leads straight to the save actions; with
    // asking turned on, the download goes through the folder sheet.
    StandardDefaults::shared().setBool(QStringLiteral("isBulkSaveIntroViewed"), true);
    StandardDefaults::shared().setAskWhenDownloading(true);
    IRResultViewController* result = generate(form());
    ASSERT_TRUE(result);
    result->longPressedSave();
    BulkSaveActionViewController* actions = nullptr;
    // Each sheet is awaited in two parts, being on top and having finished its presentation,
    // before anything in it is tapped.
    ASSERT_TRUE(runUntil([&] {
        actions = qobject_cast<BulkSaveActionViewController*>(KitDriver::topMost(&scope.window()));
        return actions && !actions->isBeingPresented();
    }));
    ASSERT_TRUE(KitDriver::tap(actions->view(), QStringLiteral("downloadCollectionButton"))) << KitDriver::failureReason().toStdString();
    SaveImagePathViewController* folder = nullptr;
    ASSERT_TRUE(runUntil([&] {
        folder = qobject_cast<SaveImagePathViewController*>(KitDriver::topMost(&scope.window()));
        return folder && !folder->isBeingPresented();
    }));
    // Qt gives keyboard focus to widgets of the active window, so the window is made active before
    // the typing.
    QApplication::setActiveWindow(&scope.window());
    ASSERT_TRUE(KitDriver::typeText(folder->view(), QStringLiteral("folderNameTextField"), QStringLiteral("Trips")));
    ASSERT_TRUE(KitDriver::tap(folder->view(), QStringLiteral("downloadButton")));
    // The album is a folder below the library's root, named with a prefix and the typed text.
    const QDir album(PhotoLibrary::shared().rootPath() + "/Ornivel_Trips");
    // The folder can exist before its file does, so both are awaited: the folder, and exactly one
    // file for the one generated picture.
    ASSERT_TRUE(runUntil([&] { return album.exists() && album.entryList(QDir::Files).size() == 1; }, 30'000));
}

TEST_F(RemixResultTest, AFaceFixOfAPictureWithoutFaceShowsTheNoFacePopup)
{
    IRResultViewController* result = generate(form());
    ASSERT_TRUE(result);
    // The customization works on imageToCustomize, so the picture has to be set before it is
    // applied.
    result->imageToCustomize = result->collectionsComponent().selectedImage();
    result->applyCustomization(CustomizeableSettingType::FaceFix);
    // Looks the popup up again on each call. The last wait depends on this: it turns null once the
    // popup has closed.
    auto popup = [&] { return qobject_cast<NoFaceDetectedPopupViewController*>(KitDriver::topMost(&scope.window())); };
    ASSERT_TRUE(runUntil([&] { return popup() != nullptr && !popup()->isBeingPresented(); }, 20'000));
    // No face fix dialog may be left once the popup reports that there is no face.
    EXPECT_FALSE(result->faceFixDialogVC());
    shoot("remix_result_no_face", "No face detected");
    ASSERT_TRUE(KitDriver::tap(popup()->cancelButton()));
    ASSERT_TRUE(runUntil([&] { return popup() == nullptr; }));
}

// Two pictures lie in the same storage, one saved by the test and one by the result screen.
// Discarding must remove the second and leave the first.
TEST_F(RemixResultTest, DiscardDeletesOnlyThisScreensPictures)
{
    auto files = SharedContainer::get().require<LocalImagesManager>();
    const std::optional<QString> foreign = files->saveImage(photo());
    ASSERT_TRUE(foreign);
    IRSingleViewController& remix = form();
    IRResultViewController* result = generate(remix);
    ASSERT_TRUE(result);
    // The path is copied out now, because the collections it comes from leave with the screen.
    const QString own = result->collectionsComponent().collectionsDataProvider().imageCollections()[0].imageWrappers[0].imageProvider.basePath;
    result->didTapOnBackButton();
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() && !dialogOnTop()->isBeingPresented(); }));
    EXPECT_EQ(currentDialogType(), DialogType::DiscardResult);
    shoot("remix_result_discard", "Discard Results?");
    // The dialog's secondary choice is the one that discards. The handler is called directly.
    result->dialogSecondaryTapped(std::nullopt);
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() == remix.parentViewController(); }));
    EXPECT_FALSE(files->retrieveImage(own).has_value());
    EXPECT_TRUE(files->retrieveImage(*foreign).has_value()) << "a picture of another screen stays";
}

// The sheet edits the request in requestObj and reports to the host when it closes. Values come in
// through several entry points, and the checks show which field each of them writes.
TEST_F(RemixResultTest, TheEditSheetEditsItsRequestAndHandsItOverOnceClosed)
{
    auto host = std::make_shared<EditHost>();
    scope.show(host);
    auto sheet = Storyboard(QStringLiteral("EditBottomSheet")).instantiate<NavigationController>(QStringLiteral("IREditNav"));
    ASSERT_TRUE(sheet);
    auto* edit = dynamic_cast<IREditBottomViewController*>(sheet->viewControllers().front().get());
    ASSERT_TRUE(edit);
    ImageRemixDetail request = ImageRemixDetail::init();
    request.prompt = QStringLiteral("a lighthouse");
    request.image = photo();
    request.originalImage = request.image;
    // Set so that the test can show later that picking a style leaves this field alone.
    request.style_id = 7;
    // Configured before it is presented, so the request is in place by the time the sheet is
    // shown. The host gets its reports through the plain pointer passed here.
    dynamic_cast<IREditSheetConfigurable*>(edit)->configureEditSheet(host.get(), request, true, true);
    host->present(sheet, false);
    ASSERT_TRUE(runUntil([&] { return edit->isViewLoaded() && edit->view()->isVisible(); }));
    EXPECT_TRUE(edit->isGenerateEnabled);
    // In the sheet the picture can be cropped but neither removed nor replaced.
    EXPECT_FALSE(edit->imageImportView()->imageRemoveBtn()->isVisible());
    EXPECT_FALSE(edit->imageImportView()->uploadBtn()->isVisible());
    EXPECT_TRUE(edit->imageImportView()->cropBtn()->isVisible());
    // The request names its mode by the text in control; the mode view has to have found the full
    // mode for it, title included.
    ASSERT_TRUE(edit->controlnetView()->mode.has_value()) << edit->requestObj->control.toStdString();
    EXPECT_EQ(edit->controlnetView()->mode->parameter, "scribble");
    EXPECT_EQ(edit->controlnetView()->modeTitle()->text(), "Scribble");
    shoot("remix_edit_sheet", "Image Remix");

    // Two entry points write the same strength and the later one wins: 42.9 first, then 43.2,
    // which is stored as 43.
    edit->strengthChanged(42.9f);
    edit->strengthDidChange(43.2f); // the sheet's own slider counts too
    Style ink;
    ink.id = 5;
    edit->didSelectStyle(ink);
    Mode nameless;
    edit->didSelectMode(nameless);
    EXPECT_EQ(edit->requestObj->strength, 43);
    // The picked style's id goes into styleIdentifierId, a different field from style_id.
    EXPECT_EQ(edit->requestObj->styleIdentifierId, 5);
    EXPECT_EQ(edit->requestObj->style_id, 7) << "the job's own style id stays";
    EXPECT_EQ(edit->requestObj->control, "scribble") << "a mode without parameter changes nothing";
    // Repeated on its own because 43 is already stored: cutting 42.9 gives 42, whereas rounding
    // would give 43 and look like no change.
    edit->strengthChanged(42.9f);
    EXPECT_EQ(edit->requestObj->strength, 42);

    ASSERT_TRUE(KitDriver::tap(edit->generateMoreView()));
    ASSERT_TRUE(runUntil([&] { return host->requested.size() == 1; }));
    // The host gets the edited request with the last strength, not the one the sheet was
    // configured with.
    EXPECT_EQ(host->requested[0].strength, 42);
    EXPECT_EQ(host->presentedViewController(), nullptr);
    EXPECT_EQ(host->closed.size(), 1) << "the closing check ran as well";
}
