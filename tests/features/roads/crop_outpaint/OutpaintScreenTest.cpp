// The outpaint screen through the kit's test driver, with the program's container and the
// stand-in's inpaint endpoint: the starting outline, handle drags with their limits and haptics,
// the ratio panel, the picture's spring-back, the expand check, the discard dialog, the request
// that reaches the stand-in, and screenshots in light and dark.
#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewController.h"
#include "features/roads/crop_outpaint/uncrop/DraggableResizableImageView.h"
#include "features/roads/crop_outpaint/uncrop/OrnivelUncropViewController.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintScreens.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"
#include "features/roads/crop_outpaint/uncrop/UncropCanvasView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptScreens.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/results/SaveScreens.h"
#include "features/blocks/single_result/ImageResultsViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/blocks/single_result/SingleResultScreens.h"
#include "features/roads/text_to_image/edit/AdvanceSettingsScreens.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/services/Haptics.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/ModalPresentationStyle.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "platform/net/Reachability.h"
#include "platform/settings/Settings.h"
#include "tests/features/roads/crop_outpaint/ScenePicture.h"
#include "tests/support/AccessibilityChecks.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/RecordingHaptics.h"
#include "tests/support/Screenshots.h"
#include "tools/standin/StandinServer.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/SnackBarView.h"
#include "ui/samples/ToolInputImageReceiver.h"
#include "features/blocks/results/SaveViewController.h"
#include "ui/photolab/ImagePickingDelegate.h"
#include "ui/photolab/PhotoLabConfigurable.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>

#include <array>
#include <functional>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The server is shared by the whole suite, while window, navigation and haptics are new for each
// test. The tests drive the screen by touches and keys and then read the canvas rectangles, the
// navigation stack or the requests the server recorded.
class OutpaintScreenTest : public ::testing::Test {
public:
    static inline const QString kInpaint = QStringLiteral("/v1/ornivel/ios/edits/inpaint");

    // Runs once before the first test. The server has to be started before its address goes into
    // the settings, and the screens have to be registered before a test opens one by its
    // identifier.
    static void SetUpTestSuite()
    {
        // With the override the screens take the network as reachable whatever the state of the
        // machine, so generation does not stop at an offline check.
        Reachability::setTestOverride(true);
        server = new standin::StandinServer;
        server->start();
        // This is a copy of the shared settings, so the changed address and token take effect just
        // when setShared writes it back.
        Settings settings = Settings::shared();
        settings.generationApiBaseURL = server->generationBaseUrl();
        settings.generationApiToken = QStringLiteral("standin-token");
        Settings::setShared(settings);
        registerOutpaintScreens();
        registerSingleResultScreens();
        registerSaveScreens();
        registerPromptScreens();
        registerAdvanceSettingsScreens();
    }
    static void TearDownTestSuite()
    {
        delete server;
        // An empty override hands reachability back to the real check for suites that run later in
        // the same process.
        Reachability::setTestOverride(std::nullopt);
    }

protected:
    void SetUp() override
    {
        // The server outlives each test, so its records are cleared first. A request left from an
        // earlier test would satisfy the waits for an inpaint request at once.
        server->clearRecords();
        // The shared haptics object is global. It is kept here and put back in TearDown, so the
        // recorder does not stay in use after the test.
        previousHaptics = Haptics::shared();
        Haptics::setShared(haptics);
    }
    void TearDown() override { Haptics::setShared(previousHaptics); }

    // The screen as the outpaint home's picture opens it: pushed with its input picture.
    OutpaintViewController* open(const Image& picture)
    {
        // The blank root lies under the screen so that the back button has something to pop to. In
        // the stack counts below, 2 means this root and the outpaint screen, and 3 a result on
        // top.
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        scope.show(navigation);
        auto screen = Storyboard(OutpaintViewController::kStoryboard).instantiate<OutpaintViewController>(OutpaintViewController::kIdentifier);
        if (!screen) return nullptr;
        // The picture is handed over before the push, so the screen already has it when its first
        // layout places the outline.
        if (auto* receiver = dynamic_cast<ToolInputImageReceiver*>(screen.get())) receiver->setToolInputImage(picture);
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
        screen->aspectRatioVC().collectionView()->layoutIfNeeded();
        // The pointer is borrowed: the navigation stack owns the screen. It is good until the
        // screen is popped or replaced, or until open() is called again and sets a new navigation.
        return screen.get();
    }
    // Requests to other paths are left out, so a test can wait for the list to fill or check that
    // it stayed empty without counting other traffic.
    QList<standin::Record> inpaintRequests() const
    {
        QList<standin::Record> found;
        for (const auto& record : server->records())
            if (record.path == kInpaint) found << record;
        return found;
    }
    // Pending work runs first so that the picture shows the finished layout. The style is read
    // from the window's traits, so the same name gives separate files in light and dark.
    void shoot(const QString& name, const QString& heading = {})
    {
        runPending();
        const UserInterfaceStyle style = scope.window().traitCollection().userInterfaceStyle;
        EXPECT_TRUE(Screenshots::keep(&scope.window(), Screenshots::styledName(name, style), heading));
    }

    // The suite's set-up and tear-down are static functions, so the server has to be a static
    // member to be reached from there.
    static inline standin::StandinServer* server = nullptr;
    KitScope scope;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<Haptics> previousHaptics;
};

TEST_F(OutpaintScreenTest, StartsFreeWithTheOutline88PointsInAndThePictureFittedInIt)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    OrnivelUncropViewController& canvas = screen->cropChildVC();
    const QSizeF container = canvas.containerSize();
    ASSERT_FALSE(container.isEmpty());
    // The outline is inset by 88 points on each side, so its width and height are the container's
    // less 2 * 88 = 176.
    EXPECT_EQ(canvas.outlineRect(), QRectF(88, 88, container.width() - 176, container.height() - 176));
    EXPECT_EQ(canvas.pictureViewRect(), canvas.outlineRect());
    const QRectF picture = canvas.pictureFrame();
    EXPECT_NEAR(picture.width() / picture.height(), 1.5, 1e-9);
    EXPECT_TRUE(canvas.outlineRect().contains(picture));
    AspectRatioSelectionViewController& panel = screen->aspectRatioVC();
    // The tests tap these by row: 0 is the picture's own ratio, 1 free, 2 square and 6 is 16:9.
    // The first depends on the input, here 900 / 600 = 1.5.
    EXPECT_EQ(panel.aspectRatios.size(), 7);
    EXPECT_EQ(panel.aspectRatios.first(), OrnivelUncropAspectRatio::original(1.5));
    EXPECT_EQ(panel.selectedAspectRatioIndex, 1) << "free is highlighted";
    EXPECT_TRUE(canvas.outerResizableView().showSideHandles);
    EXPECT_TRUE(canvas.isCanvasExtended()) << "a 3:2 picture leaves room above and below in the free outline";
}

TEST_F(OutpaintScreenTest, AnUnextendedCanvasShowsThePartsTextAndSendsNothing)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    // "Original" makes the outline the picture's own rectangle.
    ASSERT_TRUE(KitDriver::tapItem(screen->aspectRatioVC().collectionView(), IndexPath{0, 0})) << KitDriver::failureReason().toStdString();
    OrnivelUncropViewController& canvas = screen->cropChildVC();
    EXPECT_FALSE(canvas.isCanvasExtended());
    EXPECT_FALSE(canvas.outerResizableView().showSideHandles);
    // The three rectangles are kept from before the first tap. If the message pushed the canvas
    // instead of covering it, the outline would be placed again and could come to count as
    // extended.
    const QRectF outline = canvas.outlineRect();
    const QRectF picture = canvas.pictureFrame();
    const QSizeF container = canvas.containerSize();
    Button* generate = screen->aspectRatioVC().generateButton();
    // Twice, with the message coming and going in between: the canvas never moves, so the second
    // Generate finds it as unextended as the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(KitDriver::tap(generate)) << KitDriver::failureReason().toStdString();
        EXPECT_EQ(screen->snackBarView()->messageLabel()->text(), QStringLiteral("Please expand the bounding box to generate"));
        EXPECT_GT(screen->snackBarView()->height(), 0) << "the message shows";
        // The driver refuses to tap a view that cannot take the touch, so a false result here is
        // the expected one.
        EXPECT_FALSE(KitDriver::tap(generate)) << "Generate takes no touch while the message shows";
        EXPECT_EQ(canvas.containerSize(), container) << "the message lies over the canvas";
        EXPECT_EQ(canvas.outlineRect(), outline);
        EXPECT_EQ(canvas.pictureFrame(), picture);
        // The time for showing, holding and hiding the message is added up from the view's own
        // constants, with a tenth of a second on top, so the check holds when the durations
        // change.
        scope.advance(SnackBarView::kShowDuration + SnackBarView::kHoldDuration + SnackBarView::kHideDuration + 0.1);
        EXPECT_TRUE(KitDriver::isTappable(generate));
        EXPECT_EQ(canvas.outlineRect(), outline);
        EXPECT_EQ(canvas.pictureFrame(), picture);
        EXPECT_FALSE(canvas.isCanvasExtended());
    }
    // Both checks are needed: no result screen was opened, and no request left without one.
    EXPECT_EQ(navigation->viewControllers().size(), 2) << "no result screen";
    EXPECT_TRUE(inpaintRequests().isEmpty());
}

TEST_F(OutpaintScreenTest, AResizedWindowScalesTheCanvasSoTheExtensionChosenIsTheOneSent)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    OrnivelUncropViewController& canvas = screen->cropChildVC();
    UncropCanvasView* view = canvas.containerView();
    const QSize size = scope.window().size();
    // Untouched, the canvas is placed afresh: 88 points in, the picture fitted.
    scope.window().resize(size.width() + 200, size.height() - 100);
    QCoreApplication::processEvents();
    const QSizeF wide = canvas.containerSize();
    EXPECT_EQ(canvas.outlineRect(), QRectF(88, 88, wide.width() - 176, wide.height() - 176));
    EXPECT_TRUE(canvas.outlineRect().contains(canvas.pictureFrame()));
    // Back to the first size before the edits, so the comparison at the end of the test can use
    // the same window size.
    scope.window().resize(size);
    QCoreApplication::processEvents();

    // The left edge 40 points out, then the picture moved up against the top.
    const QRectF start = canvas.outlineRect();
    const QPointF left(start.left(), start.center().y());
    ASSERT_TRUE(KitDriver::drag(view, left, left - QPointF(40, 0), 8, &scope.clock()));
    const QPointF middle = canvas.pictureFrame().center();
    // The 400 points are more than the room above the picture. It is pulled past the outline and
    // comes back to rest against the top edge.
    ASSERT_TRUE(KitDriver::drag(view, middle, middle - QPointF(0, 400), 8, &scope.clock()));
    // Where the picture lies in the outline, as fractions of the outline.
    const auto placement = [&canvas] {
        const QRectF o = canvas.outlineRect();
        const QRectF p = canvas.pictureFrame();
        // The first four numbers say where the picture lies in the outline, the fifth is the
        // outline's own shape. Together they fix the extension whatever the scale, so they must
        // survive a resize although the rectangles do not.
        return std::array<double, 5>{(p.left() - o.left()) / o.width(), (p.top() - o.top()) / o.height(), p.width() / o.width(),
                                     p.height() / o.height(), o.width() / o.height()};
    };
    const auto chosen = placement();
    const QRectF chosenOutline = canvas.outlineRect();
    const QRectF chosenPicture = canvas.pictureFrame();
    // The sizes are applied one after another with no edit in between, and the last is the first
    // size again. Errors that add up over the resizes would show in the exact comparison after the
    // loop.
    for (const QSize resized : {QSize(size.width() - 100, size.height() - 250), QSize(size.width() + 400, size.height()),
                                QSize(size.width() + 300, size.height() - 200), size}) {
        scope.window().resize(resized);
        QCoreApplication::processEvents();
        const auto shown = placement();
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], chosen[i], 1e-6) << resized.width() << " " << i;
        // This is the container less the 16-point margin that handle drags must also respect. Both
        // sides of the comparison come from scaling, so the area is widened by a millionth of a
        // point for rounding.
        const QRectF usable = QRectF(QPointF(), canvas.containerSize()).adjusted(16, 16, -16, -16);
        EXPECT_TRUE(usable.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(canvas.outlineRect())) << resized.width();
        EXPECT_TRUE(canvas.isCanvasExtended());
    }
    // Back at the first size, exactly the canvas the user left.
    for (const auto& [shown, chosenRect] : {std::pair{canvas.outlineRect(), chosenOutline}, std::pair{canvas.pictureFrame(), chosenPicture}}) {
        EXPECT_NEAR(shown.left(), chosenRect.left(), 1e-6);
        EXPECT_NEAR(shown.top(), chosenRect.top(), 1e-6);
        EXPECT_NEAR(shown.right(), chosenRect.right(), 1e-6);
        EXPECT_NEAR(shown.bottom(), chosenRect.bottom(), 1e-6);
    }
    // What is sent: the picture touching the top, new area to its left and below.
    const std::optional<Image> mask = OutpaintViewController::outpaintMask(canvas.canvasImage());
    ASSERT_TRUE(mask);
    const QImage m = mask->bitmap();
    // The picture touches the top and right edges, so a pixel just inside that corner is white.
    // The two samples below fall in the strip added on the left and in the room beneath the
    // picture.
    EXPECT_EQ(m.pixelColor(m.width() - 3, 2), QColor(Qt::white));
    EXPECT_EQ(m.pixelColor(2, 2), QColor(Qt::black)) << "the 40 points added on the left";
    EXPECT_EQ(m.pixelColor(m.width() / 2, m.height() - 3), QColor(Qt::black));
}

TEST_F(OutpaintScreenTest, ASideHandleOnThePicturesEdgeDragsOutward)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    OrnivelUncropViewController& canvas = screen->cropChildVC();
    UncropCanvasView* view = canvas.containerView();
    // The 3:2 picture fills the free outline's width: the left and right handles lie on its edges.
    ASSERT_NEAR(canvas.pictureFrame().left(), canvas.outlineRect().left(), 1e-6);
    // The picture moved against the top as well, so the top handle lies on its edge too.
    const QPointF middle = canvas.pictureFrame().center();
    // The picture springs back to the top edge after being pulled beyond it, as the next assertion
    // makes sure before the handles are tried.
    ASSERT_TRUE(KitDriver::drag(view, middle, middle - QPointF(0, 400), 8, &scope.clock()));
    ASSERT_NEAR(canvas.pictureFrame().top(), canvas.outlineRect().top(), 1e-6);
    // The grab point is a function of the outline because each drag changes the outline. It is
    // worked out anew for every side.
    struct Side { const char* name; std::function<QPointF(const QRectF&)> handle; QPointF move; };
    // The points lie 3 points inside the edge, so they are on the handle and on the picture at
    // once. The handle has to win: if the picture took the touch, the outline would keep its size.
    const Side sides[] = {
        {"left", [](const QRectF& o) { return QPointF(o.left() + 3, o.center().y()); }, {-30, 0}},
        {"right", [](const QRectF& o) { return QPointF(o.right() - 3, o.center().y()); }, {30, 0}},
        {"top", [](const QRectF& o) { return QPointF(o.center().x(), o.top() + 3); }, {0, -30}},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        const QRectF before = canvas.outlineRect();
        const QPointF from = side.handle(before);
        ASSERT_TRUE(KitDriver::drag(view, from, from + side.move, 8, &scope.clock())) << KitDriver::failureReason().toStdString();
        const QRectF after = canvas.outlineRect();
        // Each move has one zero component, so the two checks also say that the other dimension
        // stays: the left drag adds 30 to the width and 0 to the height.
        EXPECT_NEAR(after.width() - before.width(), std::abs(side.move.x()), 1);
        EXPECT_NEAR(after.height() - before.height(), std::abs(side.move.y()), 1);
    }
}

TEST_F(OutpaintScreenTest, HandleDragsExtendTheOutlineWithinTheMarginsWithOneHapticPerContact)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    OrnivelUncropViewController& canvas = screen->cropChildVC();
    UncropCanvasView* view = canvas.containerView();
    const QRectF outline = canvas.outlineRect();
    const QRectF picture = canvas.pictureFrame();
    const QPointF left(outline.left(), outline.center().y());

    // The left edge 40 points out: the picture stays where it was on screen.
    ASSERT_TRUE(KitDriver::drag(view, left, left - QPointF(40, 0), 8, &scope.clock())) << KitDriver::failureReason().toStdString();
    EXPECT_NEAR(canvas.outlineRect().left(), outline.left() - 40, 1);
    EXPECT_NEAR(canvas.pictureViewRect().left(), canvas.outlineRect().left(), 1e-9) << "the picture view takes the outline";
    // The picture view grows with the outline, but the picture's own frame must not move. A new
    // fit inside the larger view would shift or scale it under the finger.
    EXPECT_NEAR(canvas.pictureFrame().left(), picture.left(), 1e-9);
    EXPECT_NEAR(canvas.pictureFrame().top(), picture.top(), 1e-9);
    // Moving an edge freely plays nothing; haptics are kept for meeting a limit.
    EXPECT_TRUE(haptics->impacts.isEmpty());

    // Past the 16-point margin the outline stops, and the contact plays one haptic.
    const QPointF moved(canvas.outlineRect().left(), outline.center().y());
    // The edge starts near 88 - 40 = 48, so 32 points are left to the margin, and the drag goes on
    // to -200. Several of its 12 steps are past the limit, and still one haptic is expected.
    ASSERT_TRUE(KitDriver::drag(view, moved, QPointF(-200, moved.y()), 12, &scope.clock()));
    EXPECT_GE(canvas.outlineRect().left(), 16);
    EXPECT_EQ(haptics->impacts, QList<Haptics::Impact>{Haptics::Impact::Medium});

    // Inward past the picture is refused too.
    const QRectF before = canvas.outlineRect();
    const QPointF right(before.right(), before.center().y());
    // The target is the picture's middle, well inside its right edge. The outline has to keep
    // containing the picture, so the edge may come in no further than the picture's own.
    ASSERT_TRUE(KitDriver::drag(view, right, QPointF(picture.center().x(), right.y()), 8, &scope.clock()));
    EXPECT_GE(canvas.outlineRect().right(), canvas.pictureFrame().right() - 1e-9);
}

// The keyboard alone: Tab to the canvas, Ctrl and the arrows widen the outline from its right
// edge, the arrows move it over the picture; the mask then holds new area where the frame went.
TEST_F(OutpaintScreenTest, TheKeysAloneWidenAndMoveTheOutlineAndTheMaskFollows)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    // Key focus belongs to the active window, so the window is activated before the Tab walk.
    scope.activate();
    OrnivelUncropViewController& canvas = screen->cropChildVC();
    UncropCanvasView* view = canvas.containerView();
    // The limit of 30 presses ends the walk if the canvas is not in the tab order; the assertion
    // below then reports it.
    for (int presses = 0; presses < 30 && QApplication::focusWidget() != view; ++presses)
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Tab));
    ASSERT_EQ(QApplication::focusWidget(), view) << "Tab reaches the canvas";
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->role(), QAccessible::Canvas);
    EXPECT_TRUE(reader->text(QAccessible::Description).contains("Ctrl")) << "it says how to move and resize";

    const QRectF outline = canvas.outlineRect();
    const QRectF picture = canvas.pictureFrame();
    ASSERT_NEAR(picture.left(), outline.left(), 1e-6) << "the 3:2 picture fills the free outline's width";
    // Two presses with Shift at 32 points each add 64. The right edge moves alone, so the left one
    // and the picture are checked to be where they were.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_NEAR(canvas.outlineRect().width(), outline.width() + 64, 1e-6) << "the right edge went out";
    EXPECT_NEAR(canvas.outlineRect().left(), outline.left(), 1e-6);
    EXPECT_EQ(canvas.pictureFrame(), picture) << "the picture stays where it was";

    // The outline keeps its place on the screen and the picture moves the opposite way: left by 32
    // and then 4 points puts the picture 36 further right in the outline, and down by 32 puts it
    // 32 higher.
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Left, Qt::ShiftModifier));
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Left)); // and a small step
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Down, Qt::ShiftModifier));
    // Gives animation and spring-back time to finish, so the frame read next is the resting one.
    scope.advance(1);
    const QRectF moved = canvas.pictureFrame();
    EXPECT_NEAR(moved.left() - canvas.outlineRect().left(), 36, 1e-6) << "the frame moved left over the picture";
    EXPECT_NEAR(moved.top(), picture.top() - 32, 1e-6) << "and down";
    EXPECT_TRUE(canvas.outlineRect().contains(moved));

    const std::optional<Image> mask = OutpaintViewController::outpaintMask(canvas.canvasImage());
    ASSERT_TRUE(mask);
    const QImage m = mask->bitmap();
    // The 64 added points are now split into 36 on the left and 64 - 36 = 28 on the right. With
    // one mask pixel per point, columns 18 and width - 14 are the middles of those two strips.
    EXPECT_EQ(m.pixelColor(18, m.height() / 2), QColor(Qt::black)) << "new area on the left";
    EXPECT_EQ(m.pixelColor(m.width() - 14, m.height() / 2), QColor(Qt::black)) << "and on the right";
    EXPECT_EQ(m.pixelColor(m.width() / 2, m.height() / 2), QColor(Qt::white)) << "the picture in between";

    // A locked ratio shows only the corners: Ctrl and an arrow grow the outline by its corner,
    // keeping the ratio.
    ASSERT_TRUE(KitDriver::tapItem(screen->aspectRatioVC().collectionView(), IndexPath{0, 2})) << "Square";
    // The tap on the ratio may have taken the focus off the canvas, and keys go to the widget that
    // has it, so it is given back before the next press.
    view->setFocus(Qt::TabFocusReason);
    const QRectF square = canvas.outlineRect();
    ASSERT_NEAR(square.width(), square.height(), 1e-6);
    // With no side handles the bottom edge cannot move alone. The arrow works through a corner,
    // and the width has to follow the height.
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier));
    const QRectF grown = canvas.outlineRect();
    EXPECT_GT(grown.height(), square.height()) << "the bottom went out";
    EXPECT_NEAR(grown.width(), grown.height(), 1e-6) << "a square still";
}

// Its bar has no title and its top-most text is the first ratio's: a screen reader still reads
// the screen by its tool, pushed or presented over the window as the photo lab's flow shows it.
TEST_F(OutpaintScreenTest, AScreenReaderNamesTheScreenByItsToolNotByARatio)
{
    // The window gets a title that differs from the tool's name, so falling back on the window
    // would give "Ornivel" and fail the check at the end.
    scope.window().setWindowTitle(QStringLiteral("Ornivel"));
    scope.show(std::make_shared<ViewController>());
    auto screen = Storyboard(OutpaintViewController::kStoryboard).instantiate<OutpaintViewController>(OutpaintViewController::kIdentifier);
    ASSERT_TRUE(screen);
    if (auto* receiver = dynamic_cast<ToolInputImageReceiver*>(screen.get())) receiver->setToolInputImage(Image(scenePicture(900, 600)));
    // The screen is the root of its own flow here, presented over the window, so there is no
    // pushed bar title that could name it.
    auto flow = std::make_shared<NavigationController>(screen);
    flow->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    scope.window().rootViewController()->present(flow, false);
    runPending();
    // The ratio texts have to be on the screen before the name is read; otherwise the check would
    // not show that they are passed over.
    ASSERT_EQ(screen->aspectRatioVC().collectionView()->numberOfItems(0), 7);

    EXPECT_EQ(AccessibilityChecks::presentedScreenName(screen->view()), QStringLiteral("Outpaint"));
}

TEST_F(OutpaintScreenTest, ARatioReshapesTheOutlineAndAPictureDraggedOutSpringsBack)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    OrnivelUncropViewController& canvas = screen->cropChildVC();
    ASSERT_TRUE(KitDriver::tapItem(screen->aspectRatioVC().collectionView(), IndexPath{0, 2}));
    const QRectF square = canvas.outlineRect();
    EXPECT_NEAR(square.width(), square.height(), 1e-9);
    EXPECT_FALSE(canvas.outerResizableView().showSideHandles);
    // A 3:2 picture is wider than a square, so its width fills the outline and room is left above
    // and below.
    EXPECT_NEAR(canvas.pictureFrame().width(), square.width(), 1e-9) << "the picture is fitted afresh";

    // Dragged partly out of the canvas, the picture comes back inside.
    const QPointF middle = canvas.pictureFrame().center();
    // The 200 points take the picture past the bottom edge. It has to come back just as far as
    // needed to touch that edge, not to where it started.
    ASSERT_TRUE(KitDriver::drag(canvas.containerView(), middle, middle + QPointF(0, 200), 8, &scope.clock()));
    EXPECT_TRUE(canvas.outlineRect().adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(canvas.pictureFrame()));
    EXPECT_NEAR(canvas.pictureFrame().bottom(), square.bottom(), 1e-6) << "it touches the crossed edge";

    // Free brings the side handles back.
    ASSERT_TRUE(KitDriver::tapItem(screen->aspectRatioVC().collectionView(), IndexPath{0, 1}));
    EXPECT_TRUE(canvas.outerResizableView().showSideHandles);
}

TEST_F(OutpaintScreenTest, TheWheelBringsTheRatiosPastTheRightEdgeIntoSight)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    CollectionView* strip = screen->aspectRatioVC().collectionView();
    const int last = strip->numberOfItems(0) - 1;
    // Being partly in view is not enough. The cell's rectangle is mapped to the viewport's
    // coordinates and must lie inside it entirely. The layout call comes first because scrolling
    // may just have created the cell.
    const auto lastShowsWhole = [&] {
        strip->layoutIfNeeded();
        CollectionViewCell* cell = strip->cellForItem(IndexPath::forItem(last));
        return cell && cell->isVisible() && strip->viewport()->rect().contains(QRect(cell->mapTo(strip->viewport(), QPoint(0, 0)), cell->size()));
    };
    // Makes sure the strip needs scrolling at all; if the last ratio were visible from the start,
    // the loop would prove nothing.
    ASSERT_FALSE(lastShowsWhole()) << "the strip is wider than the window";
    for (int turn = 0; turn < 20 && !lastShowsWhole(); ++turn) {
        // An angle of -120 is one notch of a common mouse wheel. Half a second is then allowed for
        // the scroll to settle, and 20 notches are the limit.
        ASSERT_TRUE(KitDriver::wheel(strip->viewport(), QPointF(strip->viewport()->rect().center()), QPoint(0, -120)));
        scope.advance(0.5);
    }
    EXPECT_TRUE(lastShowsWhole());
}

TEST_F(OutpaintScreenTest, TheSettingsSheetOpensWithTheScreensValuesAndBackAsksFirst)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    // The values are set to something recognisable on the screen before the sheet opens, so
    // finding them in the sheet shows that they were passed on.
    screen->negativePrompt = QStringLiteral("blurry");
    screen->cfg = 12;
    ASSERT_TRUE(KitDriver::tap(screen->aspectRatioVC().advanceSettingsButton()));
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; }));
    auto* sheet = dynamic_cast<NavigationController*>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    // QList::value gives a null pointer when the list is empty, so an empty sheet fails at the
    // assertion below instead of reading past the end.
    auto* settings = dynamic_cast<TTIAdvanceFeatureViewController*>(sheet->viewControllers().value(0).get());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->negativePrompt, QStringLiteral("blurry"));
    EXPECT_EQ(settings->cfg, 12.0f);
    // The sheet has to be gone before the back button is tried, because the dialog is awaited as
    // the screen's presented controller in its turn.
    screen->dismiss(false);
    ASSERT_TRUE(runUntil([&] { return !screen->presentedViewController(); }));

    screen->didTapOnBackButton();
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<DialogViewController*>(screen->presentedViewController()); }));
    EXPECT_EQ(currentDialogType(), DialogType::DiscardChanges);
    auto* dialog = dynamic_cast<DialogViewController*>(screen->presentedViewController());
    // The primary button is the one that discards. After it the stack holds just the blank root.
    ASSERT_TRUE(KitDriver::tap(dialog->primaryBtn())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 1; }));
}

TEST_F(OutpaintScreenTest, AnExtendedCanvasPostsAPictureAndAMaskOfEqualSizeToTheInpaintEndpoint)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        // Both rounds run in one test, so SetUp does not clear in between. Without this the dark
        // round would read the light round's request as its first.
        server->clearRecords();
        OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
        ASSERT_TRUE(screen);
        shoot("outpaint_start", "Original");
        OrnivelUncropViewController& canvas = screen->cropChildVC();
        // A square canvas: the 3:2 picture leaves new area above and below it; moved to the top.
        ASSERT_TRUE(KitDriver::tapItem(screen->aspectRatioVC().collectionView(), IndexPath{0, 2}));
        const QPointF middle = canvas.pictureFrame().center();
        // The picture is pushed beyond the top so that it comes to rest against that edge. All the
        // new area then lies below it, which makes the mask's layout known.
        ASSERT_TRUE(KitDriver::drag(canvas.containerView(), middle, middle - QPointF(0, 300), 8, &scope.clock()));
        const QRectF picture = canvas.pictureFrame();
        const QRectF outline = canvas.outlineRect();
        ASSERT_NEAR(picture.top(), outline.top(), 1e-6);
        screen->aspectRatioVC().promptCustomTextView()->setPrompt(QStringLiteral("a calm sea under the hills"));
        ASSERT_TRUE(KitDriver::tap(screen->aspectRatioVC().generateButton())) << KitDriver::failureReason().toStdString();

        ASSERT_TRUE(runUntil([&] { return dynamic_cast<SingleImageResultViewController*>(navigation->topViewController()); }));
        // The result screen shows before the request has reached the server, so the request is
        // awaited separately and with a longer limit of 30 seconds.
        ASSERT_TRUE(runUntil([&] { return !inpaintRequests().isEmpty(); }, 30'000));
        const standin::Record request = inpaintRequests().first();
        EXPECT_EQ(request.field(QStringLiteral("prompt")), QStringLiteral("a calm sea under the hills"));
        const standin::Part* image = request.part(QStringLiteral("image"));
        const standin::Part* mask = request.part(QStringLiteral("mask"));
        ASSERT_TRUE(image && mask);
        const QImage sentImage = QImage::fromData(image->body);
        const QImage sentMask = QImage::fromData(mask->body);
        ASSERT_FALSE(sentImage.isNull());
        ASSERT_FALSE(sentMask.isNull());
        // The picture and its mask are matched pixel by pixel, so they have to be of equal size.
        EXPECT_EQ(sentImage.size(), sentMask.size());
        EXPECT_NEAR(sentMask.width(), outline.width(), 1) << "one pixel per point of the outline";
        // White where the picture is (the top), black over the new area (the bottom).
        const int pictureRows = int(picture.height());
        EXPECT_EQ(sentMask.pixelColor(sentMask.width() / 2, pictureRows / 2), QColor(Qt::white));
        EXPECT_EQ(sentMask.pixelColor(sentMask.width() / 2, sentMask.height() - 3), QColor(Qt::black));
        EXPECT_EQ(sentMask.pixelColor(2, 2), QColor(Qt::white)) << "the picture touches the top border";
        // The screenshot waits for the generated picture and not just for the result screen, which
        // comes up earlier and is still empty then.
        ASSERT_TRUE(runUntil([&] {
            auto* result = dynamic_cast<SingleImageResultViewController*>(navigation->topViewController());
            return result && result->currentlySelectedImage.has_value();
        }, 30'000));
        shoot("outpaint_result", "Results");

        // Back on the screen, canvas and prompt are as they were.
        navigation->popViewController(false);
        ASSERT_TRUE(runUntil([&] { return navigation->topViewController() == screen; }));
        // Generating reads the canvas without changing it, and returning does not lay it out
        // afresh, so the user can adjust the same extension and try again.
        EXPECT_EQ(canvas.outlineRect(), outline);
        EXPECT_EQ(canvas.pictureFrame(), picture);
        EXPECT_EQ(screen->aspectRatioVC().promptCustomTextView()->text(), QStringLiteral("a calm sea under the hills"));
    }
}

TEST_F(OutpaintScreenTest, ScreenshotsOfTheCanvasStatesInLightAndDark)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
        ASSERT_TRUE(screen);
        OrnivelUncropViewController& canvas = screen->cropChildVC();
        // Row 0 makes the outline the picture's own rectangle, the state in which Generate shows
        // the message instead of starting a job.
        ASSERT_TRUE(KitDriver::tapItem(screen->aspectRatioVC().collectionView(), IndexPath{0, 0}));
        ASSERT_TRUE(KitDriver::tap(screen->aspectRatioVC().generateButton()));
        shoot("outpaint_not_extended", "Please expand the bounding box to generate");
        // Three seconds are for the message to go away again, so that it is not in the later
        // pictures.
        scope.advance(3);
        ASSERT_TRUE(KitDriver::tapItem(screen->aspectRatioVC().collectionView(), IndexPath{0, 6}));
        shoot("outpaint_16x9", "Free");
        ASSERT_TRUE(KitDriver::tapItem(screen->aspectRatioVC().collectionView(), IndexPath{0, 1}));
        // While a handle is held, the grid shows.
        canvas.resizableViewDidBeginDragging();
        scope.advance(0.3);
        shoot("outpaint_free_dragging", "Free");
        canvas.resizableViewDidEndDragging();
        screen->didTapOnBackButton();
        ASSERT_TRUE(runUntil([&] { return dynamic_cast<DialogViewController*>(screen->presentedViewController()); }));
        shoot("outpaint_discard", "Discard changes?");
        // The dialog is dismissed without an answer, so nothing is discarded and the round ends
        // with the screen still in place.
        screen->dismiss(false);
        ASSERT_TRUE(runUntil([&] { return !screen->presentedViewController(); }));
    }
}

TEST_F(OutpaintScreenTest, KeepingAResultStartsAFreshScreenWithIt)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    // No edit is needed first: the free outline already leaves room above and below a 3:2 picture,
    // so the canvas counts as extended.
    ASSERT_TRUE(KitDriver::tap(screen->aspectRatioVC().generateButton()));
    SingleImageResultViewController* result = nullptr;
    ASSERT_TRUE(runUntil([&] {
        result = dynamic_cast<SingleImageResultViewController*>(navigation->topViewController());
        return result && result->currentlySelectedImage.has_value();
    }, 30'000));
    // The image is copied out of the result screen before Keep is tapped, since that screen leaves
    // the stack and its pointer should not be used afterwards.
    const Image kept = *result->currentlySelectedImage;
    ASSERT_TRUE(KitDriver::tap(result->imageResultsVC().keepButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<OutpaintViewController*>(navigation->topViewController()); }));
    auto* fresh = dynamic_cast<OutpaintViewController*>(navigation->topViewController());
    EXPECT_NE(fresh, screen) << "a new screen stands in the old one's place";
    // The kept picture itself is the new input, compared by object and not by pixels.
    EXPECT_TRUE(fresh->inputImage.isSameObject(kept));
    // The root and the new screen. Both the result and the old outpaint screen are gone, so
    // keeping results over and over does not make the stack grow.
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

// The photo lab as a plain picker: it hands over a picture as soon as it appears.
class PickingLab : public ViewController, public PhotoLabConfigurable {
public:
    void setParentVC(std::optional<PhotoLabParent> p) override { parent = p; }
    void setInputImageDataset(std::optional<ImageDataset>) override {}
    void setOutputType(std::optional<PhotoLabOutputType>) override {}
    void setLabDelegate(PhotoLabDelegate*) override {}
    // Of the lab's settings this picker needs just the picking delegate and the parent, so the
    // setters for dataset, output type and lab delegate do nothing.
    void setImagePickingDelegate(ImagePickingDelegate* d) override { picking = d; }
    std::optional<PhotoLabParent> parent;
    ImagePickingDelegate* picking = nullptr;
    // The picture is static because the factory creates the lab and the test has no object to give
    // it to. It has to be set before the lab is opened.
    static inline Image picture;

protected:
    // The picture is handed over once the lab has appeared, so its presentation is complete. The
    // lab does not dismiss itself; closing it is left to the receiver, and the test waits for
    // that.
    void viewDidAppear(bool animated) override
    {
        ViewController::viewDidAppear(animated);
        if (picking) picking->imagePicked(picture);
    }
};

TEST_F(OutpaintScreenTest, APictureFromThePhotoLabStartsAFreshScreenAndSaveTakesTheInputPicture)
{
    const Image first(scenePicture(900, 600));
    OutpaintViewController* screen = open(first);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(KitDriver::tap(navigation->view(), QStringLiteral("downloadItem"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<SaveViewController*>(navigation->topViewController()); }));
    auto* save = dynamic_cast<SaveViewController*>(navigation->topViewController());
    ASSERT_TRUE(save->image);
    EXPECT_TRUE(save->image->isSameObject(first)) << "the input picture, not the canvas";
    navigation->popViewController(false);
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() == screen; }));

    // A portrait picture, unlike the landscape one the test starts with, and its own object, so
    // the check by identity below can tell the two apart.
    PickingLab::picture = Image(scenePicture(400, 700));
    Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kIdentifier,
                                [] { return std::make_shared<PickingLab>(); });
    ASSERT_TRUE(KitDriver::tap(navigation->view(), QStringLiteral("uploadImageItem"))) << KitDriver::failureReason().toStdString();
    // Three conditions together mean the change is complete: an outpaint screen is on top, it is
    // not the first one, and the lab is no longer presented over it.
    ASSERT_TRUE(runUntil([&] {
        auto* top = dynamic_cast<OutpaintViewController*>(navigation->topViewController());
        return top && top != screen && !top->presentedViewController();
    }));
    auto* fresh = dynamic_cast<OutpaintViewController*>(navigation->topViewController());
    EXPECT_TRUE(fresh->inputImage.isSameObject(PickingLab::picture));
    EXPECT_EQ(navigation->viewControllers().size(), 2) << "the new screen stands in the old one's place";
    Storyboard::unregisterFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kIdentifier);
}

TEST_F(OutpaintScreenTest, KeywordsChosenInThePromptEditorFollowTheTypedPromptIntoTheRequest)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    PromptViewController& editor = screen->promptViewController();
    // The editor has not been shown yet, so its view is asked for first and its text view is there
    // to take the keywords.
    editor.view();
    // The keywords go into the editor and the prompt into the panel below the canvas. They are two
    // views, and the request has to bring them together.
    editor.promptCustomTextView()->setKeywords({QStringLiteral("vivid"), QStringLiteral("golden hour")});
    screen->aspectRatioVC().promptCustomTextView()->setPrompt(QStringLiteral("a calm sea"));
    ASSERT_TRUE(KitDriver::tap(screen->aspectRatioVC().generateButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return !inpaintRequests().isEmpty(); }, 30'000));
    // The typed text comes first, then the keywords in the order they were set, joined by single
    // spaces and without commas.
    EXPECT_EQ(inpaintRequests().first().field(QStringLiteral("prompt")), QStringLiteral("a calm sea vivid golden hour"));
}

TEST_F(OutpaintScreenTest, TappingGenerateTwiceQuicklyStartsOneGeneration)
{
    OutpaintViewController* screen = open(Image(scenePicture(900, 600)));
    ASSERT_TRUE(screen);
    Button* generate = screen->aspectRatioVC().generateButton();
    ASSERT_TRUE(KitDriver::tap(generate));
    KitDriver::tap(generate); // its result is on its way in: no second job
    // Three controllers are the root, the outpaint screen and one result. A second job would have
    // pushed a second result.
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 3; }));
    scope.advance(1);
    // Another tap a second later, when the result screen has come in. The driver's answer is not
    // checked, as the button may be covered by then; what counts is that the stack does not grow.
    KitDriver::tap(generate);
    EXPECT_EQ(navigation->viewControllers().size(), 3);
}

} // namespace
