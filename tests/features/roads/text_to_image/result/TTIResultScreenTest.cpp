// The text-to-image result screen in a navigation stack, its view model sending to the stand-in:
// generation into collections, the dialogs of each failure, retry and leave, Variate's visibility,
// the bottom input without a Generate of its own, saving and discarding.
#include "tests/features/roads/text_to_image/result/TTIResultScreenFixture.h"

#include "features/blocks/prompt/PromptCustomTextView.h"
#include "ui/controls/GenerateButtonView.h"
#include "features/blocks/results/BulkSaveIntroViewController.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/results/VariateSettingsOnboardingViewController.h"
#include "features/blocks/results/VariateSettingsViewController.h"
#include "features/roads/text_to_image/input/TTIResultDelegate.h"
#include "features/blocks/enhance/facefix/FaceFixProcessingDialogViewController.h"
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/roads/remix/result/IREditBottomViewController.h"
#include "features/roads/remix/result/RemixScreens.h"
#include "platform/kit/services/MailComposer.h"
#include "tests/support/RecordingMailComposer.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/SettingsFileScope.h"
#include "tests/support/UnreachableAddress.h"
#include "features/blocks/results/SaveViewController.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/core/Diagnostics.h"
#include "platform/usernotify/UserNotificationCenter.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/NotKeptAlert.h"
#include "data/storage/AppDirectories.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/base/Localizable.h"
#include "tests/support/FileSizeLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QScopeGuard>

#include <atomic>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;


// The records add up over the whole test: one for the first appearance and one for each of the two
// Generate More taps, which is why 3 at the end proves that coming back sent nothing.
TEST_F(TTIResultScreenTest, FirstAppearanceGeneratesAndGenerateMoreGroupsByPrompt)
{
    TTIResultViewController& result = push(job(QStringLiteral("a lighthouse at dusk")));
    ASSERT_TRUE(waitForPictures(1));
    EXPECT_EQ(collections(), 1);
    // The job was pushed without a seed, so a seed found here was drawn on the way out. It is
    // compared as text because the request carries it as a form field.
    EXPECT_EQ(QString::number(*shownSeed()), sentSeeds().value(0)) << "the drawn seed is the one shown";
    EXPECT_FALSE(result.progressVC->presentingViewController()) << "the progress screen went away";

    // Generate More with the bottom input's unchanged job joins the collection.
    ASSERT_TRUE(KitDriver::tap(result.generateMoreButton()));
    ASSERT_TRUE(waitForPictures(2));
    EXPECT_EQ(collections(), 1);
    EXPECT_EQ(QString::number(*shownSeed()), sentSeeds().value(1));
    EXPECT_NE(sentSeeds().value(0), sentSeeds().value(1)) << "an unfixed seed is drawn anew";

    // A new prompt in the bottom input opens a second collection.
    result.bottomVC().viewModel.TTIDetailObject.prompt = QStringLiteral("a harbour at dawn");
    // The prompt was written straight into the input's view model, without typing, and the tap
    // picks it up from there. Pictures 1 and 2 share the first prompt and one collection; picture
    // 3 has a new prompt and starts the second.
    ASSERT_TRUE(KitDriver::tap(result.generateMoreButton()));
    ASSERT_TRUE(waitForPictures(3));
    EXPECT_EQ(collections(), 2);
    EXPECT_EQ(result.bottomVC().detailDataObject->prompt, "a harbour at dawn") << "the bottom input shows the selected job";

    // Coming back from another screen replays the state but does not generate again.
    result.didTapOnRightButton();
    // Root, result and the pushed save screen.
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 3; }));
    navigation->popViewController(false);
    // Gives work queued by the reappearance a turn, so that a generation started by mistake would
    // have its chance before the records are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.records().size(), 3);
}

TEST_F(TTIResultScreenTest, TheBottomInputGeneratesOnlyThroughGenerateMore)
{
    TTIResultViewController& result = push(job(QStringLiteral("a lighthouse at dusk")));
    ASSERT_TRUE(waitForPictures(1));
    TTISingleViewController& input = result.bottomVC();
    // The button has to exist first; otherwise the visibility checks below would say nothing about
    // hiding it.
    ASSERT_TRUE(input.generateButtonView());
    EXPECT_TRUE(input.isGenerateButtonHidden);
    // isVisibleTo() judges the chain of widgets up to the result's view, so the answer does not
    // hang on whether the window itself is showing.
    EXPECT_FALSE(input.generateButtonView()->isVisibleTo(result.view()));
    EXPECT_FALSE(input.promptView()->generatePromptBtn()->isVisibleTo(result.view())) << "no photo to prompt here";
    // Looked up by name and expected to fail: a hidden Generate must not take a tap, or the same
    // job could be started by two buttons.
    EXPECT_FALSE(KitDriver::tap(result.view(), QStringLiteral("generateButtonView")));
    EXPECT_TRUE(KitDriver::isTappable(result.generateMoreButton()));
    // Still root and result: the refused tap pushed no second result screen.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(TTIResultScreenTest, AFixedSeedIsSentTwice)
{
    // The seed is given and marked fixed, in contrast to the first test, where two requests in a
    // row carry different seeds.
    TTIResultViewController& result = push(job(QStringLiteral("a fox"), 4242, true));
    ASSERT_TRUE(waitForPictures(1));
    ASSERT_TRUE(KitDriver::tap(result.generateMoreButton()));
    ASSERT_TRUE(waitForPictures(2));
    EXPECT_EQ(sentSeeds(), (QStringList{"4242", "4242"}));
}

TEST_F(TTIResultScreenTest, EachFailureShowsItsDialogAndItsButtonsRetryOrLeave)
{
    // arrange runs twice in each round, once before the first generation and once before Generate
    // More, so it sets up a single failure and leaves the request after it to succeed.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        DialogType type;
        QString body; // empty: the dialog's own text
    };
    // The queued replies are used up by the request that fails, so Try Again gets the server's
    // ordinary picture. The offline case queues nothing and is ended by switching reachability
    // back on.
    const Case cases[] = {
        {"a service error text", [this] { server.enqueue(kGenerations, Reply::text("Prompt rejected", 400)); }, DialogType::Custom,
         "Prompt rejected"},
        {"offline", [] { Reachability::setTestOverride(false); }, DialogType::NoInternetConnection, {}},
        {"a dropped reply", [this] { server.enqueue(kGenerations, Reply::dropped()); }, DialogType::ProcessingFailed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offline case ends with the override off again, after its second arrange, and the
        // next round needs the network up.
        Reachability::setTestOverride(true);
        server.clearRecords();
        c.arrange();
        TTIResultViewController& result = push(job(QStringLiteral("a castle")));
        ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
        EXPECT_EQ(currentDialogType(), c.type);
        // The progress screen has to be gone before the dialog comes, otherwise the dialog would
        // be presented on top of it.
        EXPECT_FALSE(result.progressVC->presentingViewController()) << "no dialog over the progress screen";
        if (!c.body.isEmpty()) EXPECT_TRUE(dialogOnTop()->bodyLabel()->text().contains(c.body));

        // Try Again repeats the generation, which now succeeds.
        Reachability::setTestOverride(true);
        ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
        // One picture after one failure and one retry: the failed attempt left no empty entry in
        // the collections.
        ASSERT_TRUE(waitForPictures(1));
        EXPECT_TRUE(screenIsOnStack());

        // A second failure with a picture on screen: the other button keeps the screen.
        c.arrange();
        ASSERT_TRUE(KitDriver::tap(result.generateMoreButton()));
        ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
        ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
        QCoreApplication::processEvents();
        // On a Custom dialog the second button leads to support by mail or an alert, as the
        // support test below shows, so staying on the stack is checked for the other two types.
        if (c.type != DialogType::Custom) EXPECT_TRUE(screenIsOnStack());
        // Takes the depth back to 1; without it the next push would make 3 and screenIsOnStack()
        // would be false.
        navigation->popViewController(false);
        QCoreApplication::processEvents();
    }
}

TEST_F(TTIResultScreenTest, AFailedFirstGenerationLeavesThroughTheSecondButtonAndAClosedProgressScreenStaysSilent)
{
    // The first generation itself fails, so there is no picture to keep. The same button that
    // keeps a screen with a picture in the test above makes this one leave.
    server.enqueue(kGenerations, Reply::dropped());
    push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
    ASSERT_TRUE(runUntil([&] { return !screenIsOnStack(); }));

    // The user closes the progress screen: the request is given up, no dialog follows, and the
    // screen without pictures leaves.
    ReplyGate closed;
    // The gate holds the reply back until open(), so the progress screen is certain to be up, and
    // the request still running, when it is closed.
    server.enqueue(kGenerations, closed.held(Reply::dropped()));
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(runUntil([&] { return result.progressVC->presentingViewController() != nullptr; }));
    // Calls the screen's close handler directly, so the test need not wait for the close button to
    // appear.
    result.progressDidClose(*result.progressVC);
    // Opened after the close on purpose: the dropped reply now reaches a request that was already
    // given up, and that is the case in which a late failure dialog could come.
    closed.open();
    ASSERT_TRUE(runUntil([&] { return !screenIsOnStack(); }));
    // The held reply delivered and handled, then nothing on top.
    ASSERT_TRUE(runUntilIdle([&] { return session->runningCount() > 0; }));
    EXPECT_EQ(dialogOnTop(), nullptr);
}

TEST_F(TTIResultScreenTest, ClosingASlowGenerateMoreWithAnimationsShowsNoDialogAndTheNextFailureStillDoes)
{
    // The Close cancels the requests of the program's own session, so the job goes out on it.
    auto shared = std::make_shared<NetworkManagerImpl>(HttpSession::shared(),
                                                       NetworkManagerConfig{server.generationBaseUrl(), server.feedbackBaseUrl(), token});
    // Has to come before push(), because use cases already resolved would keep the transport from
    // SetUp.
    container->registerFactory<NetworkManagerProtocol>([shared](Container&) { return shared; }, Scope::container);
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));

    // Switched on after the first picture, so the animated part is just the closing under test,
    // where the progress screen needs time to go away while the cancelled request ends.
    Animation::setEnabled(true);
    // True once the progress screen has finished coming in. While it is still being presented, a
    // tap would test an interrupted presentation instead of a close.
    const auto progressUp = [&] { return result.progressVC->presentingViewController() && !result.progressVC->isBeingPresented(); };
    ReplyGate closed;
    // A good picture, not a failure: if the close did not give the request up, the count of
    // pictures further down would be 2.
    server.enqueue(kGenerations, closed.held(Reply::png(QImage(32, 32, QImage::Format_RGB32))));
    ASSERT_TRUE(KitDriver::tap(result.generateMoreButton()));
    ASSERT_TRUE(scope.settle(progressUp));
    // The first request was record 1, so 2 means the Generate More job has reached the server and
    // the close cancels a request in flight.
    ASSERT_TRUE(server.waitForRecords(2, 60'000));
    // The close button opens after dialogCrossSeconds on the app's clock. The extra 0.1 puts the
    // clock past that moment, and the height check confirms that there is something to tap.
    scope.advance(result.progressVC->dialogCrossSeconds() + 0.1);
    ASSERT_GT(result.progressVC->closeBtnHeight(), 0);
    ASSERT_TRUE(KitDriver::tap(result.progressVC->closeBtn())) << KitDriver::failureReason().toStdString();
    closed.open();
    // Two things end independently here, the dismissal and the cancelled request, and a dialog
    // could follow either, so both are awaited.
    ASSERT_TRUE(scope.settle([&] { return !result.progressVC->presentingViewController() && HttpSession::shared()->runningCount() == 0; }));
    scope.pass(1.0); // a second of the app's time for a dialog to come
    EXPECT_EQ(dialogOnTop(), nullptr) << KitDriver::controllerStack(&scope.window()).join(", ").toStdString();
    EXPECT_TRUE(screenIsOnStack());
    // The held picture was released after the close and must not be added.
    EXPECT_EQ(pictures(), 1);

    // A failure the user did not ask for is still shown.
    server.enqueue(kGenerations, Reply::dropped());
    // The silence belongs to the one closed request: a mark left standing after it would swallow
    // this failure too.
    ASSERT_TRUE(KitDriver::tap(result.generateMoreButton()));
    ASSERT_TRUE(scope.settle([&] { return dialogOnTop() != nullptr; }));
    EXPECT_EQ(currentDialogType(), DialogType::ProcessingFailed);
    // The switch is static rather than part of the fixture, so it is put back by hand.
    Animation::setEnabled(false);
}

TEST_F(TTIResultScreenTest, ErrorsWithoutDialogAreOnlyClearedAndExplicitWordsHaveTheirOwn)
{
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    for (const OrnivelError& quiet : {OrnivelError::noData(), OrnivelError::unauthorized(), OrnivelError::faceNotFound()}) {
        // Assigning the error runs the screen's handler at once, so the value is already empty on
        // the next line without a turn of the event loop.
        viewModel->error = quiet;
        EXPECT_FALSE(viewModel->error.value());
        EXPECT_EQ(dialogOnTop(), nullptr);
    }
    // The counterpart to the quiet errors: this one has to bring a dialog of its own type.
    viewModel->error = OrnivelError::NSFW();
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }));
    EXPECT_EQ(currentDialogType(), DialogType::ExplicitWords);
    // The primary button, which repeats the job on the failure dialogs, just closes this one; the
    // record count below stays at 1.
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() == nullptr; }));
    EXPECT_EQ(server.records().size(), 1) << "explicit words are not retried";
    EXPECT_TRUE(result.isViewLoaded());
}

TEST_F(TTIResultScreenTest, VariateIsShownOnlyWithoutReferencePictureAndForModelsThatVary)
{
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    struct Case {
        const char* name;
        std::optional<qint64> model;
        bool reference;
        bool shown;
    };
    // Both conditions have to hold. The first row meets them, the second fails on the reference
    // picture alone, and the third fails on the model alone, since an unknown model is treated as
    // one that does not vary.
    const Case cases[] = {
        {"no model, no reference picture", std::nullopt, false, true},
        {"no model, a reference picture", std::nullopt, true, false},
        {"a model the catalogue does not hold", 987654, false, false},
    };
    for (const Case& c : cases) {
        // A reference to the view model's live detail, not a copy, so the assignments change the
        // job the screen looks at.
        TextToImageDetail& current = viewModel->detailObjectManager.detailObject;
        current.modelIdentifier = c.model;
        current.unclipImage = c.reference ? std::optional<Image>(picture(20, 20)) : std::nullopt;
        // The fields were changed by plain assignment, so the buttons are recomputed by this
        // explicit call before they are looked at.
        result.updateActionButtons();
        EXPECT_EQ(result.variateBtn()->isVisibleTo(result.view()), c.shown) << c.name;
    }
}

TEST_F(TTIResultScreenTest, VariateSendsTheSelectedPictureAndAddsItsVariation)
{
    // With the onboarding marked as seen, the first tap varies straight away. Otherwise taps are
    // counted and one of them would bring the onboarding instead of a request.
    StandardDefaults::shared().setBool(TTIResultViewController::kSeenVariateOnboardingKey, true);
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    ASSERT_TRUE(KitDriver::tap(result.variateBtn()));
    ASSERT_TRUE(waitForPictures(2));
    ASSERT_EQ(server.records().size(), 2);
    // Record 0 is the first generation, record 1 the tap; a different path shows that Variate did
    // not simply generate again.
    EXPECT_NE(server.records()[1].path, kGenerations) << "sent as a variation";
    ASSERT_TRUE(component().selectedImageVariationData());
    // A plain tap goes past the variation settings, so the picture must carry the default
    // alteration value.
    EXPECT_FLOAT_EQ(component().selectedImageVariationData()->alterationValue, TTIResultViewController::kDefaultAlterationValue);
}

TEST_F(TTIResultScreenTest, TheSaveTapCountsAcrossRunsAndTheIntroComesAtTheThreshold)
{
    // Stored before the screen exists, as earlier runs would leave it. From 3 the next tap counts
    // as 4 and still saves, and the one after it as 5 and brings the introduction.
    StandardDefaults::shared().setInteger(QStringLiteral("numberOfTimesUserClickOnBuildSaveButton"), 3); // earlier runs
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    QWidget* download = KitDriver::findWidget(navigation->view(), QStringLiteral("downloadItem"));
    ASSERT_TRUE(download);

    ASSERT_TRUE(KitDriver::tap(download)); // the fourth tap: the save screen
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 3; }));
    EXPECT_TRUE(dynamic_cast<SaveViewController*>(navigation->topViewController()));
    navigation->popViewController(false);
    QCoreApplication::processEvents();

    // The handler behind the download item, called directly; it raises the same stored count as
    // the tap did.
    result.didTapOnRightButton(); // the fifth: the introduction instead
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<BulkSaveIntroViewController*>(KitDriver::topMost(&scope.window())); }));
    // The introduction is presented over the stack, not pushed onto it, so the depth stays at 2.
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(TTIResultScreenTest, BulkSaveOfAllCollectionsGoesIntoTheNamedAlbumAndTheShellNotifies)
{
    // These three defaults let the save run without stopping: the introduction counts as seen, no
    // question is asked before saving, and Trip names the album, which becomes the folder
    // Ornivel_Trip.
    StandardDefaults::shared().setBool(QStringLiteral("isBulkSaveIntroViewed"), true);
    StandardDefaults::shared().setAskWhenDownloading(false);
    StandardDefaults::shared().setDefaultSaveImagePath(QStringLiteral("Trip"));
    UserNotificationCenter& center = UserNotificationCenter::current();
    // Undecided permission plus a prepared yes makes the first save go through the permission
    // prompt and have it granted.
    center.setAuthorizationStatus(NotificationAuthorizationStatus::notDetermined);
    center.setPromptAnswer(true);
    center.removeAllPendingNotificationRequests();
    // The centre is shared and may already hold delivered notifications, so the test looks for one
    // more than before instead of for a fixed number.
    const qsizetype deliveredBefore = center.deliveredNotifications().size();
    // The sink may be called from another thread while the test reads the lines, so both sides
    // take the lock.
    QMutex linesMutex;
    QStringList lines;
    // The sink refers to locals of this test, so the previous one is kept and put back before they
    // go.
    const Diagnostics::Sink previousSink = Diagnostics::setSink([&](const QString& line) {
        QMutexLocker lock(&linesMutex);
        lines << line;
    });
    const auto logged = [&](const QString& line) {
        QMutexLocker lock(&linesMutex);
        return lines.contains(line);
    };

    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    ASSERT_TRUE(KitDriver::tap(result.generateMoreButton()));
    ASSERT_TRUE(waitForPictures(2));

    int saves = 0;
    // Adds 1 for a success and 0 for a failure: a failed save leaves the count unchanged and the
    // wait below runs out.
    QObject::connect(result.bulkSaveRoad.get(), &BulkSaveRoad::saveFinished, [&](bool ok) { saves += ok; });
    result.bulkSaveRoad->saveAllCollections();
    ASSERT_TRUE(runUntil([&] { return saves == 1; }, 20000));
    const QString album = qEnvironmentVariable("XDG_PICTURES_DIR") + "/Ornivel_Trip";
    // Both pictures come from the same prompt and sit in one collection, and each has become a
    // file of its own.
    EXPECT_EQ(QDir(album).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(messageBars(result).contains(BulkSaveRoad::kCompletedMessage));

    // The first save asks for alerts, badges and sounds, and the notification comes a second later.
    ASSERT_TRUE(runUntil([&] { return center.pendingNotificationRequests().size() == 1; }));
    EXPECT_EQ(center.pendingNotificationRequests().first().content.title, BulkSaveRoad::kNotificationTitle);
    // The answer comes through a callback, hence the atomic. Minus one stands for no answer yet,
    // because 0 would be a valid answer with nothing granted.
    std::atomic<int> granted{-1};
    center.getNotificationSettings([&](NotificationSettings settings) { granted = int(settings.grantedOptions); });
    ASSERT_TRUE(runUntil([&] { return granted >= 0; }));
    using Option = NotificationAuthorizationOption;
    EXPECT_EQ(NotificationAuthorizationOptions(granted.load()), Option::alert | Option::badge | Option::sound);
    // Moves the app's clock over the one-second delay, so the pending notification is delivered.
    scope.advance(1.0);
    ASSERT_TRUE(runUntil([&] { return center.deliveredNotifications().size() == deliveredBefore + 1; }));

    // Refused: the save still shows its message, nothing is scheduled and the console says why.
    center.setAuthorizationStatus(NotificationAuthorizationStatus::denied);
    // The same path with a single picture; the success count goes from 1 to 2 although no
    // notification can follow.
    result.bulkSaveRoad->saveSelectedImage();
    ASSERT_TRUE(runUntil([&] { return saves == 2; }, 20000));
    EXPECT_TRUE(messageBars(result).contains(BulkSaveRoad::kCompletedMessage));
    // Awaited before looking at the pending requests: the line marks the point where the refusal
    // was handled, so an empty list afterwards is a result and not just too early a look.
    ASSERT_TRUE(runUntil([&] { return logged("From Func trigger(_:): not authorized for notifications"); }));
    EXPECT_TRUE(center.pendingNotificationRequests().isEmpty());
    Diagnostics::setSink(previousSink);
    // The shared centre outlives this test, so its permission goes back to undecided.
    center.setAuthorizationStatus(NotificationAuthorizationStatus::notDetermined);
}

TEST_F(TTIResultScreenTest, DiscardDeletesOnlyTheFilesOfThisScreen)
{
    // Resolved from the same container as the view model's use cases, which lets the test ask
    // about files the screen has written.
    auto files = container->require<LocalImagesManager>();
    const std::optional<QString> other = files->saveImage(picture(16, 16)); // another result screen's picture
    ASSERT_TRUE(other);
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    // Copied while the screen is alive, because its component cannot be asked any more once it has
    // left the stack.
    const QList<QString> mine = component().collectionsDataProvider().imageCollections()[0].processedImagePaths();

    QWidget* back = KitDriver::findWidget(navigation->view(), QStringLiteral("backControl"));
    ASSERT_TRUE(back);
    result.didTapOnBackButton();
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }));
    EXPECT_EQ(currentDialogType(), DialogType::DiscardResult);
    // On this dialog the primary button means staying and the secondary one discarding, so the
    // safe choice is tried first and must leave the screen in place.
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn())); // stay
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() == nullptr; }));
    EXPECT_TRUE(screenIsOnStack());

    // Asked again from the start: having stayed once must not suppress the question the next time.
    result.didTapOnBackButton();
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }));
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
    ASSERT_TRUE(runUntil([&] { return !screenIsOnStack(); }));
    // Discarding removes the file by its path, so the lookup fails; the picture saved before the
    // push is in the same store and must still be found.
    EXPECT_FALSE(files->retrieveImage(mine.value(0)));
    EXPECT_TRUE(files->retrieveImage(*other)) << "another screen's picture stays";
}

TEST_F(TTIResultScreenTest, UpscaleFromTheCustomiseSheetReachesItsOwnCompletion)
{
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    const Image picture = *component().selectedImage();
    std::optional<QString> firstPath;
    // The completion given here belongs to this one request. The screen keeps it while the sheet
    // is open and calls it with the path of the finished picture.
    result.didRequestCustomizationOf(component(), picture, false, false, false, std::nullopt,
                                     [&](const std::optional<QString>& path, ResultCustomizationType type) {
                                         EXPECT_EQ(type, ResultCustomizationType::upscale);
                                         firstPath = path;
                                     });
    // No waiting is needed: the sheet is already on top when the request returns.
    auto* sheet = qobject_cast<CustomizeResultBottomSheetViewController*>(KitDriver::topMost(&scope.window()));
    ASSERT_TRUE(sheet);
    result.applyCustomization(CustomizeableSettingType::Upscale, *sheet);
    // The upscale has to be running before the holder is overwritten, otherwise the newer
    // completion would rightly be the one in force.
    ASSERT_TRUE(runUntil([&] { return viewModel->showProcessing.value(); }));
    EXPECT_EQ(result.progressVC->progressType, ProgressType::Enhance);
    // A newer customise request while the upscale runs does not take its result.
    bool newerCalled = false;
    // Stands in for a second request arriving midway. The running upscale must have taken its own
    // completion along when it started, not look the holder up at the end.
    result.customizeImageCompletionHolder = [&](const std::optional<QString>&, ResultCustomizationType) { newerCalled = true; };
    ASSERT_TRUE(runUntil([&] { return firstPath.has_value(); }, 20000));
    EXPECT_FALSE(newerCalled);
    // The reported path has to lead to a stored picture, not just be filled in.
    EXPECT_TRUE(container->require<LocalImagesManager>()->retrieveImage(*firstPath));
}

TEST_F(TTIResultScreenTest, EveryResultAFullDiskCannotKeepIsShownAndSaidAndNothingIsSentAgain)
{
    StandardDefaults::shared().setBool(TTIResultViewController::kSeenVariateOnboardingKey, true);
    // In force before the push, so that the very first result already meets the limit.
    FileSizeLimit full(20);
    ASSERT_TRUE(full.isActive());
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    // Matches by title as well as by type, so some other alert on top does not pass for the one
    // about a result that was not kept.
    const auto notKeptAlert = [&]() -> AlertController* {
        auto* alert = qobject_cast<AlertController*>(KitDriver::topMost(&scope.window()));
        return alert && alert->title() == NotKeptAlert::title() ? alert : nullptr;
    };
    std::optional<QString> upscaled;
    struct Step {
        const char* name;
        std::function<void()> start;
    };
    // The order matters: Generate More, the variation and the upscale all work on a picture that
    // an earlier step put on screen. The first step does nothing because push() has already sent
    // its job.
    const Step steps[] = {
        {"the first generation", [] {}},
        {"Generate More", [&] { ASSERT_TRUE(KitDriver::tap(result.generateMoreButton())); }},
        {"a variation", [&] { ASSERT_TRUE(KitDriver::tap(result.variateBtn())); }},
        {"an upscale", [&] {
             result.didRequestCustomizationOf(component(), *component().selectedImage(), false, false, false, std::nullopt,
                                              [&](const std::optional<QString>& path, ResultCustomizationType) { upscaled = path; });
             auto* sheet = qobject_cast<CustomizeResultBottomSheetViewController*>(KitDriver::topMost(&scope.window()));
             ASSERT_TRUE(sheet);
             result.applyCustomization(CustomizeableSettingType::Upscale, *sheet);
         }},
    };
    qsizetype sent = 0;
    for (const Step& step : steps) {
        step.start();
        // One request per step, so the records must read 1, 2, 3 and 4. A higher number would mean
        // that a result was requested again because its file could not be written.
        ++sent;
        ASSERT_TRUE(runUntil([&] { return notKeptAlert() != nullptr; }, 20000)) << step.name;
        const QString said = notKeptAlert()->message();
        // The message has to name the folder, written with the platform's own separators, so that
        // the user knows where room is needed.
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(AppDirectories::documentsDirectory().value_or(QString()))))
            << step.name << ": " << said.toStdString();
        // Walks everything presented above the result, since a failure dialog underneath the alert
        // would not be the topmost controller.
        for (ViewController* up = result.presentedViewController(); up; up = up->presentedViewController())
            EXPECT_FALSE(qobject_cast<DialogViewController*>(up)) << step.name << ": no failure dialog offers to pay again";
        EXPECT_EQ(server.records().size(), sent) << step.name;
        // What it is about is on show, read from memory.
        const std::optional<Image> shown = component().selectedImage();
        EXPECT_TRUE(shown && !shown->isNull()) << step.name;
        ASSERT_TRUE(KitDriver::tap(notKeptAlert()->actionButton(localized(QStringLiteral("OK"))))) << step.name;
        // The next step starts with a tap on the result screen, which the alert would still cover.
        ASSERT_TRUE(runUntil([&] { return !KitDriver::topMost(&scope.window()) || !notKeptAlert(); })) << step.name;
    }
    // Four requests but three pictures: the upscale hands its result to the completion instead of
    // adding a picture of its own.
    EXPECT_EQ(pictures(), 3);
    ASSERT_TRUE(upscaled.has_value()) << "the upscale reached its completion";
    // The lookup by path works although the file could not be written, so whoever receives the
    // path can still show the picture.
    EXPECT_TRUE(container->require<LocalImagesManager>()->retrieveImage(*upscaled));
}

TEST_F(TTIResultScreenTest, TheThirdVariateTapBringsTheOnboardingAndClosingItVaries)
{
    // The threshold the screen gets through its remote reader; set before the first tap so that
    // all the taps are counted against 3.
    RemoteValues::taps = 3;
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    // The first tap takes the pictures from 1 to 2 and the second from 2 to 3. Waiting in between
    // keeps the second tap from falling into a job that is still running.
    for (int tap = 1; tap <= 2; ++tap) {
        ASSERT_TRUE(KitDriver::tap(result.variateBtn()));
        // The next press, as soon as the picture is in, is a new job.
        ASSERT_TRUE(waitForPictures(1 + tap));
    }
    ASSERT_TRUE(KitDriver::tap(result.variateBtn()));
    auto* onboarding = qobject_cast<VariateSettingsOnboardingViewController*>(KitDriver::topMost(&scope.window()));
    ASSERT_TRUE(onboarding);
    // One generation and two variations so far; the tap that brings the onboarding adds nothing.
    EXPECT_EQ(server.records().size(), 3) << "the third tap only shows the onboarding";
    // Closing the onboarding carries out the variation the third tap asked for, hence a fourth
    // picture without a fourth tap.
    ASSERT_TRUE(KitDriver::tap(onboarding->gotItButton()));
    ASSERT_TRUE(waitForPictures(4));
    // Remembered once it has been closed, so later taps vary directly.
    EXPECT_TRUE(StandardDefaults::shared().boolForKey(TTIResultViewController::kSeenVariateOnboardingKey));
}

TEST_F(TTIResultScreenTest, FeedbackReachesTheLatestCompletionOfThatPictureAndTheJobGoesBackOnLeaving)
{
    // Handed to the screen by address, so it is declared before the screen is pushed and is still
    // alive when the screen hands its job back.
    struct Input : TTIResultDelegate {
        std::optional<TextToImageDetail> received;
        void loadDetail(const TextToImageDetail& detail) override { received = detail; }
    } input;
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    result.setResultDelegate(&input);
    ASSERT_TRUE(waitForPictures(1));
    const Image picture = *component().selectedImage();
    int first = 0;
    std::optional<bool> second;
    result.didRequestFeedbackFor(component(), picture, [&](bool) { ++first; });
    // The same picture is asked about twice: the later completion takes the earlier one's place
    // instead of being called along with it.
    result.didRequestFeedbackFor(component(), picture, [&](bool nsfw) { second = nsfw; });
    // Reports the outcome as the feedback screen would, naming the picture so that the screen can
    // find the completion that belongs to it.
    result.feedbackDidFinish(picture, true);
    EXPECT_EQ(first, 0);
    // An optional equals true only when it holds true, so this also proves that the completion was
    // called.
    EXPECT_EQ(second, true);

    // The job is handed over when the screen leaves the stack, not while it is showing.
    navigation->popViewController(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(input.received);
    EXPECT_EQ(input.received->prompt, "a castle");
}

// A service that refuses the token is the settings' problem: the dialog says so under its title,
// naming the file and the key, never the token; an address that cannot be reached while the
// network is up is named, with its key and the file, in the network dialog, which tries again; a
// service's JSON error shows its words, never its braces; a network that is down keeps its own words.
TEST_F(TTIResultScreenTest, AFailedGenerateIsSaidUnderItsTitleAndBlamesTheSettingsForARefusedTokenOrAddress)
{
    const SettingsFileScope settings;
    const QString path = settings.path();
    QStringList console;
    const auto previousSink = Diagnostics::setSink([&](const QString& line) { console << line; });
    // Put back however the test ends: a sink left on this frame's list would crash a later test.
    const auto restoreSink = qScopeGuard([&] { Diagnostics::setSink(previousSink); });
    const QByteArray refusal = R"({"error": "invalid_token", "message": "Unauthorized"})";
    // An address where the connection is refused, as opposed to a host name that cannot be
    // resolved: the two have to be told apart in the dialog's words.
    const QString refusing = UnreachableAddress::refusing("/v1");
    ASSERT_FALSE(refusing.isEmpty());
    const QString unknownHost = UnreachableAddress::unknownHost("/v1");
    const auto sendTo = [&](const QString& base) {
        auto elsewhere = std::make_shared<NetworkManagerImpl>(session, NetworkManagerConfig{base, server.feedbackBaseUrl(), token});
        // The use cases keep the transport they were made with: a new container makes them anew.
        container = Resolver::makeContainer();
        // The new container does not have the registration SetUp made, so a transport has to be
        // registered again before the next push.
        container->registerFactory<NetworkManagerProtocol>([elsewhere](Container&) { return elsewhere; }, Scope::container);
    };
    // Every string in said has to occur in the body, so a case lists the address, the key, the
    // file and the reason separately and leaves the wording between them free.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        DialogType type;
        QString title;
        QStringList said;
        QString primary;
    };
    // The two address cases replace the transport, the HTTP cases queue one reply on the test's
    // server, and the offline case just flips reachability, so each failure arises at a different
    // point on the way out.
    const Case cases[] = {
        {"refused connection", [&] { sendTo(refusing); }, DialogType::NoInternetConnection, "Network Error",
         {refusing, "generationApiBaseURL", path, "it refused the connection"}, "Try Again"},
        {"unknown host", [&] { sendTo(unknownHost); }, DialogType::NoInternetConnection, "Network Error",
         {unknownHost, "generationApiBaseURL", path, "its host was not found"}, "Try Again"},
        {"401", [&] { server.enqueue(kGenerations, Reply::json(refusal, 401)); }, DialogType::SettingsProblem,
         "Settings Problem", {path, "generationApiToken: the service refused access (HTTP 401)"}, "OK"},
        {"403", [&] { server.enqueue(kGenerations, Reply::json(refusal, 403)); }, DialogType::SettingsProblem,
         "Settings Problem", {path, "generationApiToken: the service refused access (HTTP 403)"}, "OK"},
        {"an error json at 400", [&] { server.enqueue(kGenerations, Reply::json(R"({"message": "Prompt too long"})", 400)); },
         DialogType::Custom, "Processing Failed", {"Prompt too long"}, "Try Again"},
        {"offline", [] { Reachability::setTestOverride(false); }, DialogType::NoInternetConnection, "Network Error",
         {"Please check your internet connection and try again."}, "Try Again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reachability::setTestOverride(true);
        // Back to the test's server first, because an address case leaves its own transport
        // behind; arrange may then replace it again.
        sendTo(server.generationBaseUrl());
        console.clear();
        c.arrange();
        push(job(QStringLiteral("a castle")));
        ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
        EXPECT_EQ(currentDialogType(), c.type);
        DialogViewController* dialog = dialogOnTop();
        EXPECT_EQ(dialog->titleLabel()->text(), c.title);
        EXPECT_TRUE(dialog->titleLabel()->isVisibleTo(dialog->view())) << "a dialog always has its title";
        // Zero-width spaces are taken out because one inside a path or an address would keep
        // contains() from finding it, though the text looks the same.
        const QString body = dialog->bodyLabel()->text().remove(QChar(0x200B));
        for (const QString& said : c.said) EXPECT_TRUE(body.contains(said)) << body.toStdString();
        // Cases with several strings blame the settings and must not send the user to check the
        // network. The offline case has a single string, which is that very advice, and is left
        // out by the count.
        if (c.said.size() > 1) EXPECT_FALSE(body.contains("internet connection and try again.")) << "the network is up";
        EXPECT_FALSE(body.contains(u'{')) << body.toStdString();
        // Plain text keeps markup in a service's reply from being rendered as formatting.
        EXPECT_EQ(dialog->bodyLabel()->textFormat(), Qt::PlainText);
        EXPECT_EQ(dialog->primaryBtn()->title(), c.primary);
        // The console counts too: a token kept out of the dialog but written to the log would
        // still be exposed.
        for (const QString& text : QStringList{body, console.join(u'\n')})
            EXPECT_FALSE(text.contains(token)) << "never the token";

        // The settings' problem has nothing to try again: its button closes it and leaves the
        // screen that has no picture.
        Reachability::setTestOverride(true);
        if (c.type == DialogType::SettingsProblem) {
            // Taken before the tap, so an equal count after the screen has left shows that OK did
            // not repeat the job.
            const qsizetype sent = server.records().size();
            ASSERT_TRUE(KitDriver::tap(dialog->primaryBtn()));
            ASSERT_TRUE(runUntil([&] { return !screenIsOnStack(); }));
            EXPECT_EQ(server.records().size(), sent) << "nothing is sent again";
        } else {
            ASSERT_TRUE(KitDriver::tap(dialog->crossBtn()));
            ASSERT_TRUE(runUntil([&] { return dialogOnTop() == nullptr; }));
            // Closing a failed first generation may already have taken the screen away; popping
            // happens just when it is still there, so the next round starts from the root.
            if (screenIsOnStack()) navigation->popViewController(false);
        }
        QCoreApplication::processEvents();
    }
}

TEST_F(TTIResultScreenTest, AServiceTextGoesToSupportAsTheSubjectOrAnAlertWithoutMail)
{
    // Replaces the shared composer, so that drafts are collected instead of opened and canSend can
    // be changed between rounds.
    auto composer = std::make_shared<RecordingMailComposer>();
    MailComposer::setShared(composer);
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    // With a picture on screen the result stays up after a failure, so both rounds can go through
    // Generate More on the same screen.
    ASSERT_TRUE(waitForPictures(1));
    result.supportAddress = QStringLiteral("help@example.com");
    for (bool canSend : {true, false}) {
        composer->canSend = canSend;
        // The angle brackets and the ampersand check that the text is carried as it stands,
        // neither rendered in the dialog nor escaped in the mail's subject.
        server.enqueue(kGenerations, Reply::text("Quota <b>reached</b> & more", 400));
        ASSERT_TRUE(KitDriver::tap(result.generateMoreButton()));
        ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
        EXPECT_EQ(currentDialogType(), DialogType::Custom);
        EXPECT_EQ(dialogOnTop()->bodyLabel()->textFormat(), Qt::PlainText) << "outside text stays plain";
        ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
        if (canSend) {
            // With mail available the second button writes a draft to the support address with the
            // service's words in its subject; without mail the same button ends in an alert.
            ASSERT_TRUE(runUntil([&] { return !composer->drafts.isEmpty(); }));
            EXPECT_EQ(composer->drafts.last().to, QStringList{"help@example.com"});
            EXPECT_TRUE(composer->drafts.last().subject.contains("Quota <b>reached</b> & more"));
        } else {
            ASSERT_TRUE(runUntil([&] { return topAlert(scope.window()) != nullptr; }));
            EXPECT_EQ(topAlert(scope.window())->message(), "Cannot send email\nPlease check your email configuration");
            ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("Dismiss")));
        }
    }
    // Withdraws the recording composer before the local pointer to it goes out of scope.
    MailComposer::setShared(nullptr);
}

TEST_F(TTIResultScreenTest, AFaceFixWithoutFaceClosesItsDialogAndOffersToTryAgain)
{
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    // Set by hand because no customise sheet was opened here to choose the picture.
    result.imageToCustomize = component().selectedImage();
    result.applyCustomization(CustomizeableSettingType::FaceFix);
    // Up as soon as the call returns, before the check has finished.
    ASSERT_TRUE(result.faceFixDialogVC()) << "the face-fix dialog stands while the picture is checked";
    auto popup = [&] { return qobject_cast<NoFaceDetectedPopupViewController*>(KitDriver::topMost(&scope.window())); };
    ASSERT_TRUE(runUntil([&] { return popup() != nullptr; }, 20000));
    EXPECT_FALSE(result.faceFixDialogVC());
    // The picture is checked for a face before anything goes out, so the one record is still the
    // first generation.
    EXPECT_EQ(server.records().size(), 1) << "a picture without face is not sent";

    // Try Again checks the same picture again under a new dialog; Cancel only closes the popup.
    ASSERT_TRUE(KitDriver::tap(popup()->retryButton()));
    ASSERT_TRUE(runUntil([&] { return popup() != nullptr; }, 20000));
    ASSERT_TRUE(KitDriver::tap(popup()->cancelButton()));
    ASSERT_TRUE(runUntil([&] { return popup() == nullptr; }));
    // Neither the first check nor the repeated one led to a request.
    EXPECT_EQ(server.records().size(), 1);
}

TEST_F(TTIResultScreenTest, AFailedFaceFixTakesItsDialogDownBeforeTheErrorShows)
{
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    // A picture with a face is needed: without one the job would end in the popup of the test
    // above and never reach the queued 503.
    const Image portrait = Image::fromFile(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
    ASSERT_FALSE(portrait.isNull());
    server.enqueue(QStringLiteral("/v1/maintenance/facefix/v1"), Reply::text("Face service busy", 503));
    result.imageToCustomize = portrait;
    result.applyCustomization(CustomizeableSettingType::FaceFix);
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
    EXPECT_EQ(currentDialogType(), DialogType::Custom);
    EXPECT_FALSE(result.faceFixDialogVC());
    // The whole chain is searched, because a face-fix dialog left under the error would not be the
    // topmost controller and would stay behind once the error is closed.
    for (ViewController* shown : KitDriver::presentationChain(&scope.window()))
        EXPECT_FALSE(qobject_cast<FaceFixProcessingDialogViewController*>(shown)) << "no face-fix dialog under the error";

    // Try Again repeats the face fix of the same picture, not a generation.
    const qsizetype sent = server.records().size();
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
    ASSERT_TRUE(runUntil([&] { return server.records().size() > sent; }, 20000));
    EXPECT_EQ(server.records().last().path, "/v1/maintenance/facefix/v1");
}

TEST_F(TTIResultScreenTest, TheRemixRowOpensTheEditSheetWhoseRequestComesBackAsARemixOfThePicture)
{
    // SetUp does not register these screens, and the remix row needs them to open its edit sheet.
    registerRemixScreens();
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    const Image picture = *component().selectedImage();
    std::optional<ResultCustomizationType> applied;
    result.didRequestCustomizationOf(component(), picture, false, false, false, std::nullopt,
                                     [&](const std::optional<QString>& path, ResultCustomizationType type) {
                                         // Set only when a path came along, so a remix that ends
                                         // without a picture makes the wait further down run out.
                                         if (path) applied = type;
                                     });
    auto* sheet = qobject_cast<CustomizeResultBottomSheetViewController*>(KitDriver::topMost(&scope.window()));
    ASSERT_TRUE(sheet);
    result.applyCustomization(CustomizeableSettingType::ImageRemix, *sheet);
    // The edit screen arrives inside a navigation controller of its own, so it is taken from the
    // bottom of that stack. The pointer is looked up afresh on each pass and stays null until the
    // screen is there.
    IREditBottomViewController* edit = nullptr;
    ASSERT_TRUE(runUntil([&] {
        auto* nav = qobject_cast<NavigationController*>(result.presentedViewController());
        edit = nav && !nav->viewControllers().empty() ? qobject_cast<IREditBottomViewController*>(nav->viewControllers().front().get())
                                                      : nullptr;
        // Loaded and no longer coming in, so that its controls exist and can be tapped.
        return edit && edit->isViewLoaded() && !nav->isBeingPresented();
    }));
    // The sheet opens already filled with the prompt and the picture of the result, so Generate
    // can be tapped without any input.
    ASSERT_TRUE(edit->requestObj);
    EXPECT_EQ(edit->requestObj->prompt, "a castle");
    EXPECT_TRUE(edit->requestObj->image == picture);
    EXPECT_FALSE(edit->imageImportView()->uploadBtn()->isVisible()) << "the result's picture only, re-cropped at most";

    ASSERT_TRUE(KitDriver::tap(edit->generateMoreView()));
    // The remix reports through the completion given with the first request, not as a new picture
    // the test could wait for.
    ASSERT_TRUE(runUntil([&] { return applied.has_value(); }, 20000));
    EXPECT_EQ(*applied, ResultCustomizationType::imageRemix);
    EXPECT_EQ(server.records().last().path, "/v1/ornivel/ios/edits/remix");
    EXPECT_EQ(server.records().last().field("prompt"), "a castle");
}

TEST_F(TTIResultScreenTest, WithoutAViewModelTheRemixRowOpensTheEditSheetWithoutARequest)
{
    registerRemixScreens();
    // Made by hand instead of through push(), which would set a view model. The fixture's weak
    // pointer stays empty as a result, so component() cannot be used and the controller is asked
    // directly.
    auto result = Storyboard(QStringLiteral("Result")).instantiate<TTIResultViewController>(QStringLiteral("ResultBaseViewController"));
    ASSERT_TRUE(result);
    navigation->pushViewController(result, false);
    QCoreApplication::processEvents();
    bool completed = false;
    // The picture comes from the test, as nothing is generated without a view model.
    result->didRequestCustomizationOf(result->collectionsComponent(), picture(40, 40), false, false, false, std::nullopt,
                                      [&](const std::optional<QString>&, ResultCustomizationType) { completed = true; });
    auto* sheet = qobject_cast<CustomizeResultBottomSheetViewController*>(KitDriver::topMost(&scope.window()));
    ASSERT_TRUE(sheet);
    result->applyCustomization(CustomizeableSettingType::ImageRemix, *sheet);
    IREditBottomViewController* edit = nullptr;
    ASSERT_TRUE(runUntil([&] {
        auto* nav = qobject_cast<NavigationController*>(result->presentedViewController());
        edit = nav && !nav->viewControllers().empty() ? qobject_cast<IREditBottomViewController*>(nav->viewControllers().front().get())
                                                      : nullptr;
        return edit && edit->isViewLoaded() && !nav->isBeingPresented();
    }));
    // With no job to take a prompt from, the sheet opens without a request but still offers no
    // upload.
    EXPECT_FALSE(edit->requestObj);
    EXPECT_FALSE(edit->imageImportView()->uploadBtn()->isVisible());
    // The outcome of the tap is left unchecked; what counts is that neither a request nor a
    // completion follows.
    KitDriver::tap(edit->generateMoreView());
    QCoreApplication::processEvents();
    // Empty rather than 1: the appearance of a screen without a view model sent nothing either.
    EXPECT_TRUE(server.records().isEmpty()) << "nothing to remix";
    EXPECT_FALSE(completed);
}

TEST_F(TTIResultScreenTest, ALongPressOnVariateFirstExplainsThenOpensTheVariationSettings)
{
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    // The explanation comes only while this flag is unset, so the starting state is checked before
    // the press.
    ASSERT_FALSE(StandardDefaults::shared().boolForKey(TTIResultViewController::kSeenVariateOnboardingKey));
    Button* variate = result.variateBtn();
    // Held for 1.0 on the scope's clock rather than in real time.
    ASSERT_TRUE(KitDriver::longPress(variate, QRectF(variate->rect()).center(), 1.0, scope.clock()));
    VariateSettingsOnboardingViewController* onboarding = nullptr;
    // Assigns and tests in one expression: the wait goes on while the cast gives null, and the
    // pointer is ready for the tap afterwards.
    ASSERT_TRUE(runUntil([&] { return (onboarding = qobject_cast<VariateSettingsOnboardingViewController*>(KitDriver::topMost(&scope.window()))); }));

    // The explanation opens the settings as it goes, while its own dismissal still runs.
    ASSERT_TRUE(KitDriver::tap(onboarding->gotItButton()));
    // Asks what the result presents rather than what is topmost, because the explanation may still
    // be on its way out when the settings come in.
    ASSERT_TRUE(runUntil([&] { return qobject_cast<VariateSettingsViewController*>(result.presentedViewController()); }))
        << KitDriver::controllerStack(&scope.window()).join(", ").toStdString();
    EXPECT_EQ(server.records().size(), 1) << "the settings send nothing of themselves";
}
