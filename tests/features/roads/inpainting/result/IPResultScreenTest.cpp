// The inpainting result screen on the result-screen core, as the input pushes it, against the
// stand-in: the first run on appearance, generate more, a request from the edit sheet with a new
// guidance value, the photo lab's pictures, a rating that comes back from the feedback sheet, the
// job handed back on leaving, and screenshots.
#include "app/di/Resolver.h"
#include "data/storage/LocalImagesManager.h"
#include "features/roads/inpainting/IPResultViewModel.h"
#include "features/roads/inpainting/result/IPResultDelegate.h"
#include "features/roads/inpainting/result/IPResultScreens.h"
#include "features/roads/inpainting/result/IPResultViewController.h"
#include "features/roads/onboarding/help/HelpScreens.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/SaveScreens.h"
#include "platform/di/SharedContainer.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "platform/settings/Settings.h"
#include "ui/photolab/ImageDataset.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/features/blocks/results/FeedbackRating.h"
#include "tests/features/blocks/results/SavingFixture.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"

#include <QCoreApplication>
#include <QScopeGuard>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Compared with the whole recorded path, so requests to other endpoints don't count as runs.
const QString kInpaint = QStringLiteral("/v1/ornivel/ios/edits/inpaint");

// Keeps the last job handed back. The optional stays empty until the screen calls, which tells a
// job never returned from one returned with empty fields.
class HandBack : public IPResultDelegate {
public:
    std::optional<InpaintingDetail> detail;
    void loadDetail(const InpaintingDetail& d) override { detail = d; }
};

class IPResultScreenTest : public GenerationServiceTest {
protected:
    void SetUp() override
    {
        GenerationServiceTest::SetUp();
        // Serves code that resolves from the shared container, such as the feedback sheet. The
        // view model is made from the separate container below.
        SharedContainer::install(&Resolver::makeContainer);
        registerResultCollectionsScreens();
        registerSaveScreens();
        registerPreviewScreens();
        registerIPResultScreens();
        registerHelpScreens();
        container = Resolver::makeContainer();
        container->registerFactory<NetworkManagerProtocol>([m = manager](Container&) { return m; }, Scope::container);
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        scope.show(navigation);
    }

    // A job that is ready to run: prompt, picture and a mask that isn't empty, with 100 opaque
    // pixels on row 120, from x = 100 to 199. The guidance of 9.5 differs from the 12.5 of the
    // edited request, so the two can't be mistaken for each other.
    static InpaintingDetail job()
    {
        InpaintingDetail detail;
        detail.prompt = QStringLiteral("a lantern on the table");
        // Both fields share one picture, as for a job whose picture has not been edited yet.
        detail.image = detail.originalImage = picture(320, 240);
        QImage painted(320, 240, QImage::Format_ARGB32);
        painted.fill(Qt::transparent);
        for (int x = 100; x < 200; ++x) painted.setPixel(x, 120, qRgba(255, 255, 255, 255));
        detail.mask = Image(painted);
        detail.cfg = 9.5f;
        return detail;
    }

    IPResultViewController* push(InpaintingDetail detail)
    {
        auto screen = Storyboard(IPResultViewController::kStoryboard).instantiate<IPResultViewController>(IPResultViewController::kIdentifier);
        if (!screen) return nullptr;
        // The view model and the delegate must be in place before the push, because the first run
        // starts when the screen appears.
        screen->setViewModel(IPResultViewModel::make(std::move(detail), *container));
        screen->setResultDelegate(&handBack);
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
        // The navigation controller keeps the screen alive; the pointer must not be used once the
        // screen has been popped.
        return screen.get();
    }

    // Waits for the exact total and for the processing state to end, since a picture in the
    // collection alone doesn't mean that the run is over. The count covers all collections: after
    // one more run it is 2, not 1.
    bool waitForPictures(IPResultViewController* screen, qsizetype count)
    {
        return runUntil([&] { return screen->collectionsComponent().allCollectionImages().size() == count
                                     && !screen->viewModel->showProcessing.value(); }, 20'000);
    }

    // Keeps the order in which the server recorded the requests, so first() is the run on
    // appearance and last() the newest one.
    QList<standin::Record> inpaintRecords() const
    {
        QList<standin::Record> found;
        for (const auto& record : server.records())
            if (record.path == kInpaint) found << record;
        return found;
    }

    // Members are destroyed from the bottom up, so the fixture lets go of the navigation
    // controller and the container before the scope and the environments they ran in.
    SavingEnvironment environment;
    SdkTestScope sdk;
    KitScope scope;
    std::unique_ptr<Container> container;
    std::shared_ptr<NavigationController> navigation;
    HandBack handBack;
};

TEST_F(IPResultScreenTest, TheFirstRunStartsOnAppearanceAndGenerateMoreAddsToTheSameCollection)
{
    IPResultViewController* screen = push(job());
    ASSERT_TRUE(screen) << "the screen stands under its identifier";
    ASSERT_TRUE(waitForPictures(screen, 1));
    // Exactly one request: appearing must not start the run twice.
    ASSERT_EQ(inpaintRecords().size(), 1);
    EXPECT_EQ(textParts(inpaintRecords().first()).value("prompt"), "a lantern on the table");
    EXPECT_EQ(screen->promptLabel()->text(), "a lantern on the table");

    // The collections lay out on the next turn of the event loop, as before the next frame.
    QCoreApplication::processEvents();
    screen->collectionsComponent().previewPageCollectionView()->layoutIfNeeded();
    ASSERT_TRUE(KitDriver::tap(screen->generateMoreButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitForPictures(screen, 2));
    EXPECT_EQ(screen->collectionsComponent().collectionsDataProvider().imageCollections().size(), 1)
        << "same prompt, same picture: the same collection";
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "ip_result_light", "Result"));
    // The style changes while the screen is showing, so this picture also covers a live switch to
    // dark. The events are processed first to let the views take the new colours.
    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "ip_result_dark", "Result"));
}

TEST_F(IPResultScreenTest, AnEditedRequestCarriesItsGuidanceAndTheJobGoesBackOnLeaving)
{
    IPResultViewController* screen = push(job());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForPictures(screen, 1));

    // A copy, as the edit sheet would hand over; the screen's own job stays as it was until
    // generateMore receives the new one.
    InpaintingDetail edited = screen->viewModel->detailObjectManager.detailObject;
    edited.cfg = 12.5f;
    edited.prompt = QStringLiteral("a brass lantern");
    screen->generateMore(edited);
    ASSERT_TRUE(waitForPictures(screen, 2));
    const QMap<QString, QString> fields = textParts(inpaintRecords().last());
    // The guidance travels as text in a form field. 12.5 has an exact binary value, so both this
    // text and the float comparison at the end are exact.
    EXPECT_EQ(fields.value("cfg"), "12.5");
    EXPECT_EQ(fields.value("prompt"), "a brass lantern");
    EXPECT_EQ(screen->collectionsComponent().collectionsDataProvider().imageCollections().size(), 2) << "a new prompt, a new collection";
    EXPECT_EQ(screen->promptLabel()->text(), "a brass lantern");

    // The photo lab's set replaces the picture only when all three pictures came back.
    const Image before = *screen->viewModel->detailObjectManager.detailObject.image;
    // The fields are original, cropped and mask in that order. The mask is missing here, so the
    // whole set is ignored, although the cropped picture is there.
    screen->photoLabDidFinish(ImageDataset{picture(50, 50), picture(40, 40), std::nullopt});
    // Compares identity and not pixels: another picture of the same size and colour would not
    // pass.
    EXPECT_TRUE(screen->viewModel->detailObjectManager.detailObject.image->isSameObject(before));
    const Image cropped = picture(40, 40);
    // Now complete. The cropped picture, not the original, becomes the job's picture, which is why
    // it alone has a name here.
    screen->photoLabDidFinish(ImageDataset{picture(50, 50), cropped, picture(40, 40)});
    EXPECT_TRUE(screen->viewModel->detailObjectManager.detailObject.image->isSameObject(cropped));

    // Leaving by a pop is what hands the job back, with the edited prompt and guidance and not
    // those it was opened with. From here on the screen pointer is no longer used.
    navigation->popViewController(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(handBack.detail);
    EXPECT_EQ(handBack.detail->prompt, "a brass lantern");
    EXPECT_EQ(handBack.detail->cfg, 12.5f);
}

TEST_F(IPResultScreenTest, ARatingComesBackFromTheFeedbackSheetWithTheToastAndTheReportedPicture)
{
    Animation::setEnabled(true); // the scope puts it back
    // The sheet resolves its use case from the shared container, which reads the settings.
    const Settings before = Settings::shared();
    // Only the feedback address is changed, in a copy, and it is installed before the sheet
    // resolves its use case; later the sheet would already have read the old one.
    Settings settings = before;
    settings.feedbackBaseURL = server.feedbackBaseUrl();
    Settings::setShared(settings);
    // A guard rather than a last line, because a failed ASSERT returns early and the changed
    // settings would leak into the tests that follow.
    const auto restore = qScopeGuard([&] { Settings::setShared(before); });
    IPResultViewController* screen = push(job());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForPictures(screen, 1));
    // With animations on, sheets move only as the scope's clock does. Each check therefore
    // advances it by 0.05 seconds first; a plain runUntil would wait for a transition that never
    // ends.
    const WaitFor waitFor = [&](const std::function<bool()>& condition) {
        return runUntil([&] {
            scope.advance(0.05);
            return condition();
        }, 20'000);
    };
    // The progress is itself a presented controller, so it has to be gone before the feedback
    // sheet can be presented from this screen.
    ASSERT_TRUE(waitFor([&] { return !screen->presentedViewController(); })) << "the progress goes";
    screen->collectionsComponent().previewPageCollectionView()->layoutIfNeeded();
    // The helper returns an empty text on success, otherwise the step that failed.
    const QString failed = rateShownPictureAsSecondOption(*screen, waitFor);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    const QList<standin::Record> records = server.records();
    // Matched by its ending, since the base address decides the rest of the path. The records are
    // copied to a local first so that both iterators belong to the same list.
    const auto rating = std::find_if(records.begin(), records.end(), [](const auto& record) { return record.path.endsWith("/feedback"); });
    ASSERT_NE(rating, records.end());
    EXPECT_EQ(textParts(*rating).value("type"), "INPAINTING");
    EXPECT_TRUE(feedbackSubmittedToast(*screen));
    // The rating reaches further than the server: the picture it was given for is now marked in
    // the collection as well.
    EXPECT_TRUE(screen->collectionsComponent().selectedImageIsNsfw());
}

} // namespace
