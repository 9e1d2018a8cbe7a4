// The single-image result screen and its grid against the stand-in's inpainting endpoint: three
// requests at once, replies in a scripted order with one failure, keep, the exit dialogs, the
// grid's figures, and screenshots while loading and filled.
#include "data/api/GenerateImageUsingInpaint.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "features/blocks/results/SaveScreens.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/blocks/single_result/ImageResultsViewController.h"
#include "features/blocks/single_result/SingleImageResultEditor.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/blocks/single_result/SingleImageResultViewModel.h"
#include "features/blocks/single_result/SingleResultScreens.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Screenshots.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"

#include <QCoreApplication>
#include <QGuiApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

const QString kInpaint = QStringLiteral("/v1/ornivel/ios/edits/inpaint");

// One colour throughout, so a single pixel is enough to tell which scripted reply a picture came
// from.
QImage solid(QColor color)
{
    QImage bitmap(64, 64, QImage::Format_RGB32);
    bitmap.fill(color);
    return bitmap;
}

// The editor the screen was opened from: it takes a kept result back.
class FakeEditor : public ViewController, public SingleImageResultEditor {
public:
    // Empty until the screen hands a result back, so a test can tell "nothing kept" from a kept
    // picture.
    std::optional<Image> kept;
    void takeResultBack(const Image& image) override { kept = image; }
};

// Puts the result screen on a navigation stack above a fake editor, the way it is left again by
// keep or discard. A test queues its replies first, then calls open() with its own KitScope, and
// follows the run through loadedImages and the view model's isProcessing.
class SingleImageResultTest : public GenerationServiceTest {
protected:
    void SetUp() override
    {
        GenerationServiceTest::SetUp();
        registerSingleResultScreens();
        registerSaveScreens();
        useCase = std::make_shared<GenerateImageUsingInpaint>(repository);
    }

    // Replies must be queued before this call, since opening the screen is enough to send the
    // three requests. The pointer returned is borrowed from the navigation stack: once the screen
    // has been popped, go by the navigation controller and not by this pointer.
    SingleImageResultViewController* open(KitScope& scope)
    {
        editor = std::make_shared<FakeEditor>();
        navigation = std::make_shared<NavigationController>(editor);
        scope.show(navigation);
        InpaintingDetail detail;
        detail.prompt = QStringLiteral("a hat");
        detail.image = detail.originalImage = picture(400, 300);
        // The mask has the picture's size and is transparent except for one opaque white pixel at
        // its centre, (200, 150) of 400 x 300, so it is not blank.
        QImage painted(400, 300, QImage::Format_ARGB32);
        painted.fill(Qt::transparent);
        painted.setPixel(200, 150, qRgba(255, 255, 255, 255));
        detail.mask = Image(painted);
        auto screen = Storyboard(SingleImageResultViewController::kStoryboard)
                          .instantiate<SingleImageResultViewController>(SingleImageResultViewController::kIdentifier);
        if (!screen) return nullptr;
        // The view model and the original picture are handed over before the push, because the
        // screen starts its work once it is on the stack.
        screen->viewModel = std::make_shared<SingleImageResultViewModel>(detail, useCase);
        screen->originalImage = detail.originalImage;
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
        return screen.get();
    }

    // Counts the entries that have a picture. loadedImages.size() counts the waiting placeholders
    // too, so three entries with one reply in give size 3 and filled 1.
    static int filled(const SingleImageResultViewController& screen)
    {
        int count = 0;
        for (const auto& entry : screen.loadedImages) count += entry.image ? 1 : 0;
        return count;
    }

    // Zero stands for "no picture". It cannot be mistaken for a colour under test, because
    // QColor::rgb() has full alpha even for black.
    static QRgb colourOf(const std::optional<Image>& image) { return image ? image->bitmap().pixel(10, 10) : 0; }

    // Waits until the dialog is really presented before tapping, and returns false if it does not
    // come up in time, so callers assert on the result.
    bool tapDialogPrimary(SingleImageResultViewController* screen)
    {
        if (!runUntil([&] { return screen->dialogVC->presentingViewController() != nullptr; })) return false;
        return KitDriver::tap(screen->dialogVC->primaryBtn());
    }

    // Members go in reverse order, so the navigation controller is released before the editor and
    // the use case. A test's KitScope is local and has gone before any of them.
    std::shared_ptr<GenerateImageUsingInpaint> useCase;
    std::shared_ptr<FakeEditor> editor;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(SingleImageResultTest, PlaceholdersFillInArrivalOrderTheFirstGoesToTheCardAndAFailureTakesOnlyItsOwn)
{
    // The failure lands first, then the third request's picture, then the first's.
    ReplyGate red, blue;
    server.enqueue(kInpaint, red.held(standin::Reply::png(solid(Qt::red))));
    // The 500 has an empty body, and the run ends in the ProcessingFailed dialog. A 422 with text,
    // in the service error test below, ends in a Custom dialog that quotes the text.
    server.enqueue(kInpaint, [] { auto r = standin::Reply::text(QString(), 500); r.body.clear(); return r; }());
    server.enqueue(kInpaint, blue.held(standin::Reply::png(solid(Qt::blue))));
    KitScope scope;
    SingleImageResultViewController* screen = open(scope);
    ASSERT_TRUE(screen) << "the screen stands under its identifier";
    EXPECT_EQ(screen->loadedImages.size(), 3) << "three placeholders at once";
    EXPECT_FALSE(screen->saveButtonView()->isVisible()) << "nothing to save yet";
    // All three requests must have been recorded before the loop reads them, or a late one would
    // go unchecked.
    ASSERT_TRUE(server.waitForRecords(3, 60'000));
    for (const auto& record : server.records()) EXPECT_EQ(record.field(QStringLiteral("prompt")), "a hat");

    // Both gates are still closed here, so the drop from three entries to two can come only from
    // the failure.
    ASSERT_TRUE(runUntil([&] { return screen->loadedImages.size() == 2; }, 60'000)) << "the failed request's placeholder went";
    // What a screen reader is told came: the picture on show and chosen as it comes, then those
    // that came beside it, never the last to come as though it were on show.
    const auto notice = [&] {
        // The notice is looked up by object name among the view's direct children. Before there is
        // one, the helper gives an empty string.
        auto* said = screen->view()->findChild<QWidget*>(QStringLiteral("_ornivel_accessible_notice"), Qt::FindDirectChildrenOnly);
        return said ? said->accessibleName() : QString();
    };
    // Blue was queued last and is let through first. It must still take place 0, which shows that
    // places follow arrival and not the order of the requests. The notice says "of 2" because the
    // failed entry no longer counts.
    blue.open();
    ASSERT_TRUE(runUntil([&] { return filled(*screen) == 1; }, 60'000));
    EXPECT_EQ(notice(), QStringLiteral("Result 1 of 2"));
    red.open();
    ASSERT_TRUE(runUntil([&] { return filled(*screen) == 2; }, 60'000));
    EXPECT_EQ(colourOf(screen->loadedImages[0].image), QColor(Qt::blue).rgb()) << "the first to arrive fills the first place";
    EXPECT_EQ(colourOf(screen->loadedImages[1].image), QColor(Qt::red).rgb());
    EXPECT_EQ(colourOf(screen->currentlySelectedImage), QColor(Qt::blue).rgb()) << "the first result is the selection";
    EXPECT_EQ(colourOf(screen->previewImageResultComponentView()->primaryImage), QColor(Qt::blue).rgb());
    EXPECT_EQ(screen->imageResultsVC().selectedImageIndex, 0);
    EXPECT_EQ(notice(), QStringLiteral("1 more result"));
    EXPECT_EQ(currentDialogType(), DialogType::ProcessingFailed) << "the failure said so";
    // The failure's dialog is still up and has to go before the next taps on the screen beneath
    // it.
    screen->dialogVC->dismiss(false);
    ASSERT_TRUE(runUntil([&] { return !screen->viewModel->isProcessing.value(); }));

    // Generate more: the batch that comes into the strip is said as it has come, the shown one kept.
    for (int i = 0; i < 3; ++i) server.enqueue(kInpaint, standin::Reply::png(solid(Qt::green)));
    ASSERT_TRUE(KitDriver::tap(screen->imageResultsVC().generateMoreButton())) << KitDriver::failureReason().toStdString();
    // Waits for the processing flag as well as the pictures, since the last picture may be in
    // place before the run counts as over.
    ASSERT_TRUE(runUntil([&] { return filled(*screen) == 5 && !screen->viewModel->isProcessing.value(); }, 60'000));
    EXPECT_EQ(colourOf(screen->currentlySelectedImage), QColor(Qt::blue).rgb());
    EXPECT_EQ(notice(), QStringLiteral("3 more results"));

    // A tap on the second result selects it; keep hands it back to the editor.
    ASSERT_TRUE(KitDriver::tapItem(screen->imageResultsVC().collectionView(), IndexPath::forItem(1)))
        << KitDriver::failureReason().toStdString();
    EXPECT_EQ(colourOf(screen->currentlySelectedImage), QColor(Qt::red).rgb());
    EXPECT_EQ(screen->imageResultsVC().selectedImageIndex, 1);
    ASSERT_TRUE(KitDriver::tap(screen->imageResultsVC().keepButton())) << KitDriver::failureReason().toStdString();
    // Checked before the colour, so that a result never handed back fails here and not as a
    // puzzling colour of 0.
    ASSERT_TRUE(editor->kept);
    EXPECT_EQ(colourOf(editor->kept), QColor(Qt::red).rgb());
    EXPECT_EQ(navigation->topViewController(), editor.get());
}

TEST_F(SingleImageResultTest, BackDuringARunAsksAndAConfirmedDiscardLeavesWithoutAFailure)
{
    // One gate holds all three replies, so the run cannot finish before Back is pressed and the
    // discard question has to come.
    ReplyGate left;
    for (int i = 0; i < 3; ++i) server.enqueue(kInpaint, left.held(standin::Reply::png(solid(Qt::green))));
    KitScope scope;
    SingleImageResultViewController* screen = open(scope);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "single_result_loading_light", "Results"));
    screen->didTapOnBackButton();
    ASSERT_TRUE(runUntil([&] { return screen->dialogVC->presentingViewController() != nullptr; }));
    EXPECT_EQ(currentDialogType(), DialogType::DiscardProcessing);
    ASSERT_TRUE(tapDialogPrimary(screen));
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() == editor.get(); })) << "the screen left";
    // The late replies find nothing to fill and raise nothing.
    left.open();
    ASSERT_TRUE(server.waitForRecords(3, 60'000));
    // The check after this is that nothing happened, so it means something only once the late
    // replies are through. First no request may be running, then the queued work is run, and the
    // last dialog must still be the discard question and not a failure.
    ASSERT_TRUE(runUntil([] { return HttpSession::shared()->runningCount() == 0; }, 60'000));
    runPending();
    EXPECT_EQ(currentDialogType(), DialogType::DiscardProcessing);
}

TEST_F(SingleImageResultTest, AServiceErrorTextShowsItsDialogAndKeepsTheOtherResults)
{
    server.enqueue(kInpaint, standin::Reply::png(solid(Qt::yellow)));
    // The error lands between the two pictures.
    ReplyGate error, cyan;
    server.enqueue(kInpaint, error.held(standin::Reply::text(QStringLiteral("Mask too small"), 422)));
    server.enqueue(kInpaint, cyan.held(standin::Reply::png(solid(Qt::cyan))));
    KitScope scope;
    SingleImageResultViewController* screen = open(scope);
    ASSERT_TRUE(screen);
    // The yellow reply is not gated. Waiting for it before the error is let through fixes the
    // order as picture, error, picture.
    ASSERT_TRUE(runUntil([&] { return filled(*screen) == 1; }, 60'000));
    error.open();
    ASSERT_TRUE(runUntil([&] { return screen->loadedImages.size() == 2; }, 60'000));
    cyan.open();
    ASSERT_TRUE(runUntil([&] { return !screen->viewModel->isProcessing.value(); }, 60'000));
    EXPECT_EQ(screen->loadedImages.size(), 2);
    EXPECT_EQ(filled(*screen), 2);
    EXPECT_EQ(currentDialogType(), DialogType::Custom);
    EXPECT_TRUE(screen->dialogVC->bodyLabel()->text().contains("Mask too small"));
    screen->dialogVC->dismiss(false);
    // Lets the dismissal finish before the save button is looked at.
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->saveButtonView()->isVisible());

    // Generate more adds a batch; cancel then confirm drops only that batch.
    ReplyGate cancelled;
    // A held reply keeps this batch unfinished until Cancel is tapped. The entries go from 2 to 2
    // + 3 = 5 at once, and back to 2 after the confirmation.
    server.enqueue(kInpaint, cancelled.held(standin::Reply::png(solid(Qt::magenta))));
    ASSERT_TRUE(KitDriver::tap(screen->imageResultsVC().generateMoreButton())) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(screen->loadedImages.size(), 5);
    ASSERT_TRUE(KitDriver::tap(screen->imageResultsVC().cancelButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(tapDialogPrimary(screen));
    ASSERT_TRUE(runUntil([&] { return screen->loadedImages.size() == 2; }));
    EXPECT_EQ(navigation->topViewController(), screen) << "the earlier results stay";
    EXPECT_FALSE(screen->viewModel->isProcessing.value());
    cancelled.open();

    // Save pushes the save screen with the selection.
    ASSERT_TRUE(KitDriver::tap(screen->saveButtonView())) << KitDriver::failureReason().toStdString();
    auto* save = dynamic_cast<SaveViewController*>(navigation->topViewController());
    ASSERT_TRUE(save);
    // Compares identity and not pixels: the save screen must have the selected picture itself, not
    // an equal copy.
    EXPECT_TRUE(save->image && save->image->isSameObject(*screen->currentlySelectedImage));
    navigation->popViewController(false);
    QCoreApplication::processEvents();
    // Tapped a second time after coming back, to show that the first save did not use up the
    // button or the selection.
    ASSERT_TRUE(KitDriver::tap(screen->saveButtonView())) << "the download item is still there: " << KitDriver::failureReason().toStdString();
    EXPECT_TRUE(dynamic_cast<SaveViewController*>(navigation->topViewController()));
}

// The tile width depends on the count alone: 105 for three entries, 62 for the other counts tried.
// The padding comes out whole, so 400 and 401.2 both give 42 for three entries, and eight entries
// on a width of 300 get none.
TEST(ImageResultsGridTest, PaddingAndTileFollowTheNumberOfEntries)
{
    struct Case {
        int count;
        double width;
        int padding;
        int tile;
    };
    const Case cases[] = {
        {3, 400, 42, 105}, {4, 400, 49, 62}, {0, 400, 181, 62}, {3, 401.2, 42, 105}, {8, 300, 0, 62},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageResultsViewController::leftPaddingWidth(c.count, c.width), c.padding) << c.count << " at " << c.width;
        EXPECT_EQ(ImageResultsViewController::generateMoreWidth(c.count), c.tile) << c.count;
    }
}

TEST(ImageResultsGridTest, ReloadsWhenTheAppComesBackToTheFront)
{
    KitScope scope;
    auto grid = std::make_shared<ImageResultsViewController>();
    scope.show(grid);
    CollectionView* strip = grid->collectionView();
    grid->imageResults = {ImageResultEntry{}, ImageResultEntry{}};
    grid->handleReload();
    ASSERT_EQ(strip->numberOfItems(0), 2);

    // Entries written without a reload show once the window is active again after another was,
    // not on a second report of the same state.
    // The counts are read at the next layout, so each step lays the strip out before it looks.
    const auto report = [&](Qt::ApplicationState state) {
        // The signal is emitted by hand, so the test does not depend on whether the desktop really
        // gives the window focus.
        emit qApp->applicationStateChanged(state);
        strip->layoutIfNeeded();
    };
    report(Qt::ApplicationActive); // wherever the app was before, it is at the front now
    // Written straight into the list without handleReload(), so the grid holds three entries while
    // the strip still counts two. The strip must stay at two through the repeated Active and the
    // Inactive report, and reach three on the change back to Active.
    grid->imageResults.append(ImageResultEntry{});
    report(Qt::ApplicationActive);
    EXPECT_EQ(strip->numberOfItems(0), 2);
    report(Qt::ApplicationInactive);
    EXPECT_EQ(strip->numberOfItems(0), 2);
    report(Qt::ApplicationActive);
    EXPECT_EQ(strip->numberOfItems(0), 3);
}

TEST_F(SingleImageResultTest, ScreenshotsFilledInLightAndDark)
{
    for (const bool dark : {false, true}) {
        server.clearReplies();
        for (const QColor colour : {QColor(220, 120, 60), QColor(60, 140, 200), QColor(90, 170, 90)})
            server.enqueue(kInpaint, standin::Reply::png(solid(colour)));
        KitScope scope;
        // Set before the screen is opened, so that it is built in this style and not switched over
        // later.
        scope.window().setOverrideUserInterfaceStyle(dark ? UserInterfaceStyle::Dark : UserInterfaceStyle::Light);
        SingleImageResultViewController* screen = open(scope);
        ASSERT_TRUE(screen);
        // Taken in the dark pass alone, as the light loading picture is kept by the test for Back
        // during a run. No gate holds the replies here, so the shot follows directly on open().
        if (dark) EXPECT_TRUE(Screenshots::keep(&scope.window(), "single_result_loading_dark", "Results"));
        ASSERT_TRUE(runUntil([&] { return filled(*screen) == 3; }, 20'000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(Screenshots::keep(&scope.window(), dark ? "single_result_filled_dark" : "single_result_filled_light", "Results"));
    }
}

} // namespace
