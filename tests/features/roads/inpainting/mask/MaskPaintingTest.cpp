// Strokes, their frame and the zoomable mask view: what a finger paints ends up in a mask of the
// picture's own size, opaque only along the stroke, whatever the zoom; the eraser leaves nothing;
// a double-click only goes back to the fit; the zoomed picture moves until it nearly leaves.
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/roads/inpainting/mask/ZoomableMaskViewDelegate.h"
#include "features/roads/inpainting/mask/ZqvDrawView.h"
#include "features/roads/inpainting/mask/ZqvFrame.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "ui/style/ImageHelpers.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Paints strokes by direct touch calls or by driven pointer input, then reads the alpha of single
// mask pixels to see what was covered. The direct tests mostly use one pixel per point, so stroke
// coordinates and mask pixels agree. The tests on a shown window translate between the two with
// mapToContent and mapFromContent, whose results hold only for the zoom and view size at the time
// of the call. Since a tap is held back until it can no longer become a double-click, those tests
// also advance the scope's clock before judging what was painted.
Image picture(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(QColor(30, 90, 160));
    return Image(bitmap);
}

// The point is in bitmap pixels, not view points, and must lie inside the bitmap, as QImage has no
// meaningful pixel outside it. The result runs from 0 (clear) to 255 (opaque).
int alphaAt(const Image& mask, QPoint at)
{
    return qAlpha(mask.bitmap().pixel(at));
}

TEST(ZqvFrameTest, ANewStrokeAfterUndoDropsTheUndoneOnesAndUndoRendersOnlyRecordedStrokes)
{
    ZqvDrawView draw;
    // Sets the drawing size and the scale before any stroke; at 1.0 the points below can be used
    // unchanged to read the mask.
    draw.layoutSubviews(QSize(100, 100), 1.0);
    draw.setPenColor(Qt::white);
    draw.setPenWidth(10);
    // A picture put in from outside is not a stroke: undo loses it.
    QImage outside(100, 100, QImage::Format_ARGB32_Premultiplied);
    // Opaque everywhere, so each pixel that undo fails to render anew would still show.
    outside.fill(Qt::white);
    draw.setImage(Image(outside));

    draw.touchesBegan({20, 20});
    draw.touchesEnded({20, 20}); // a tap: a round dot, one stroke
    draw.touchesBegan({70, 10});
    draw.touchesMoved({70, 50});
    draw.touchesEnded({70, 90});
    // The dot and the line; the three touch calls of the line make one entry.
    ASSERT_EQ(draw.currentFrame().lines.size(), 2u);

    draw.undo();
    EXPECT_GT(alphaAt(*draw.image(), {20, 20}), 200) << "the dot stays";
    EXPECT_EQ(alphaAt(*draw.image(), {70, 50}), 0) << "the undone line is gone";
    // Neither stroke comes near this corner, so only the outside picture could have left alpha
    // here.
    EXPECT_EQ(alphaAt(*draw.image(), {5, 95}), 0) << "the outside picture is not part of the list";
    EXPECT_TRUE(draw.isRedoable());

    draw.touchesBegan({40, 60});
    draw.touchesEnded({50, 60});
    // Two before and two now: the list was dot and line, and is dot and new stroke. With the
    // undone line still in it there would be three.
    EXPECT_EQ(draw.currentFrame().lines.size(), 2u) << "the undone stroke went for good";
    EXPECT_FALSE(draw.isRedoable());
    draw.redo(); // asked without a redoable stroke: nothing
    // The cursor stands behind the last of the two lines, meaning nothing is undone; a redo that
    // moved it blindly would make it 3.
    EXPECT_EQ(draw.currentFrame().lineCursor, 2);
}

TEST(ZqvFrameTest, EraserClearsAndPenChangesWaitForTheNextStroke)
{
    ZqvDrawView draw;
    draw.layoutSubviews(QSize(80, 40), 1.0);
    draw.setPenColor(Qt::red);
    draw.setPenWidth(12);
    draw.touchesBegan({10, 20});
    draw.setPenMode(ZqvLinePenModeEraser); // during the stroke: the next one erases
    draw.touchesMoved({70, 20});
    draw.touchesEnded({70, 20});
    // This pixel was covered by a move made after the mode changed, so it shows that the running
    // stroke kept its brush.
    EXPECT_GT(alphaAt(*draw.image(), {40, 20}), 200);

    // Runs the eraser beyond both ends of the brush stroke. With a width of 12 the round ends
    // reach about 6 further than 10 and 70, to 4 and 76, which 0 to 80 covers.
    draw.touchesBegan({0, 20});
    draw.touchesEnded({80, 20});
    EXPECT_EQ(alphaAt(*draw.image(), {40, 20}), 0);
    EXPECT_TRUE(ImageHelpers::isEmptyMask(*draw.image()));

    // A move or an end without a stroke in progress draws nothing.
    draw.setPenMode(ZqvLinePenModeBrush);
    // No touchesBegan came before these two calls; they must neither paint nor open a stroke of
    // their own.
    draw.touchesMoved({40, 20});
    draw.touchesEnded({40, 20});
    EXPECT_TRUE(ImageHelpers::isEmptyMask(*draw.image()));
}

// Pixels with any alpha, and those neither wholly painted nor clear.
std::pair<int, int> paintedAndPartial(const Image& mask)
{
    const QImage pixels = mask.bitmap().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    int partial = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const int alpha = qAlpha(pixels.pixel(x, y));
            // Each comparison adds 1 or 0: alpha 255 raises only the first count, alpha 128 both,
            // alpha 0 neither.
            painted += alpha != 0;
            partial += alpha != 0 && alpha != 255;
        }
    return {painted, partial};
}

TEST(ZqvFrameTest, AnEraserAlongABrushStrokeAtItsWidthLeavesNothingThatCountsAsMask)
{
    // The scales are 1, about 5.25 and 0.4. The fractional ones put stroke edges between pixels,
    // where soft edges would show up as partial alpha.
    for (const double pixelsPerPoint : {1.0, 2048.0 / 390.0, 0.4}) {
        ZqvDrawView draw;
        draw.layoutSubviews(QSize(600, 600), pixelsPerPoint);
        draw.setPenColor(QColor(0xE5, 0x39, 0x35));
        draw.setPenWidth(23);
        // Slanted segments with sharp corners, because level strokes on whole pixels could hide
        // soft edges.
        const QList<QPointF> path{{40, 60}, {300, 340}, {560, 120}, {410, 560}};
        auto stroke = [&] {
            draw.touchesBegan(path.first());
            // Only the inner points are moves, here the second and third; the first begins the
            // stroke and the last ends it.
            for (qsizetype i = 1; i + 1 < path.size(); ++i) draw.touchesMoved(path[i]);
            draw.touchesEnded(path.last());
        };
        stroke();
        const auto [painted, partial] = paintedAndPartial(*draw.image());
        EXPECT_GT(painted, 0) << pixelsPerPoint;
        EXPECT_EQ(partial, 0) << "a mask pixel is painted or not, as the request takes it; " << pixelsPerPoint;
        draw.setPenMode(ZqvLinePenModeEraser);
        stroke();
        // This depends on the hard edges checked above. With soft ones, a half covered pixel would
        // get alpha 128 from the brush and keep about 64 after an eraser that also covers half of
        // it.
        EXPECT_EQ(paintedAndPartial(*draw.image()).first, 0) << "no sliver outlives the eraser; " << pixelsPerPoint;
        EXPECT_TRUE(ImageHelpers::isEmptyMask(*draw.image()));
    }
}

class Recorder : public ZoomableMaskViewDelegate {
public:
    QList<bool> states;
    // Keeps the order and the number of the reports, so a missing or doubled end is noticed as
    // well.
    void maskDrawingStateChanged(bool isDrawing) override { states << isDrawing; }
};

TEST(ZqvFrameTest, ACancelledStrokeStaysAndEndsLikeAFinishedOne)
{
    ZoomableMaskView view;
    view.resize(200, 200);
    view.setInputImage(picture(200, 200));
    Recorder recorder;
    view.delegate.reset(&recorder);
    ZqvDrawView* draw = view.drawView();
    draw->touchesBegan({50, 50});
    // touchesCancelled takes no point, so the stroke has to end at this last move.
    draw->touchesMoved({150, 50});
    draw->touchesCancelled();
    EXPECT_EQ(recorder.states, (QList<bool>{true, false}));
    EXPECT_FALSE(draw->isDrawing());
    EXPECT_GT(alphaAt(*draw->image(), {100, 50}), 200);
    EXPECT_EQ(draw->currentFrame().lines.size(), 1u);
}

TEST(ZoomableMaskViewTest, PicturesFitByTheirRatioAndTheAutomaticBrushFollowsTheZoom)
{
    // The expected size is the picture's times the smaller of 390 / width and 600 / height. For
    // 500 x 1000 these are 0.78 and 0.6, so 0.6 wins and gives 300 x 600; for 100 x 100 they are
    // 3.9 and 6, which gives 390 x 390.
    struct Fit {
        QSize picture;
        QSizeF expected;
    };
    ZoomableMaskView view;
    view.resize(390, 600);
    // Pictures with fewer pixels than the view are enlarged to fit it just the same.
    for (const Fit& fit : {Fit{{1000, 1000}, {390, 390}}, Fit{{500, 1000}, {300, 600}}, Fit{{2000, 1000}, {390, 195}},
                           Fit{{900, 1000}, {390, 433.333}}, Fit{{100, 100}, {390, 390}}, Fit{{150, 300}, {300, 600}},
                           Fit{{200, 100}, {390, 195}}}) {
        // The same view takes all the pictures in turn, so each fit must also replace the one
        // before it.
        view.setInputImage(picture(fit.picture.width(), fit.picture.height()));
        const QRectF shown = view.imageRect();
        EXPECT_NEAR(shown.width(), fit.expected.width(), 0.01);
        EXPECT_NEAR(shown.height(), fit.expected.height(), 0.01);
        EXPECT_NEAR(shown.center().x(), 195, 0.01) << "centred";
        EXPECT_EQ(view.drawView()->frameSize(), fit.picture) << "the mask keeps the picture's pixels";
    }

    struct Brush {
        double zoom;
        std::optional<unsigned> width;
    };
    // The expected width falls by 6 with each whole step of zoom: 18, 12, 6. Close to the maximum,
    // at 3.9 of 4, no width is given.
    for (const Brush& brush : {Brush{1, 18u}, Brush{2, 12u}, Brush{3, 6u}, Brush{3.9, std::nullopt}}) {
        // Set anew in each round because autoBrushWidth takes it by reference and can raise it.
        double maximum = 4.0;
        EXPECT_EQ(ZoomableMaskView::autoBrushWidth(brush.zoom, maximum), brush.width) << brush.zoom;
    }
    double maximum = 4.0;
    EXPECT_EQ(ZoomableMaskView::autoBrushWidth(4.5, maximum), std::nullopt);
    EXPECT_DOUBLE_EQ(maximum, 4.5) << "a zoom beyond the maximum raises it";
}

// A screen holding only the mask view, as the masking and fill screens do.
std::shared_ptr<ViewController> host(ZoomableMaskView*& view)
{
    auto controller = std::make_shared<ViewController>();
    auto* layout = new QVBoxLayout(controller->view());
    // Without margins the mask view fills the whole screen.
    layout->setContentsMargins(0, 0, 0, 0);
    // Handed out through the parameter. The controller's view is its parent and deletes it, so the
    // pointer is good only as long as the controller.
    view = new ZoomableMaskView(controller->view());
    layout->addWidget(view);
    return controller;
}

// The mask view on screen with a 1200 x 800 picture.
ZoomableMaskView* shownWithPicture(KitScope& scope)
{
    ZoomableMaskView* view = nullptr;
    // No one else here keeps the controller host() returns, so the view given back must not be
    // used after the scope has gone.
    scope.show(host(view));
    // Lets the layout give the view its real size before the picture is fitted into it.
    QCoreApplication::processEvents();
    view->setInputImage(picture(1200, 800));
    return view;
}

TEST(ZoomableMaskViewTest, AStrokeThroughTheDriverMakesAMaskOfThePictureSizeOpaqueOnlyAlongItAtAnyZoom)
{
    KitScope scope;
    ZoomableMaskView* view = shownWithPicture(scope);
    const QRectF shown = view->imageRect();
    ASSERT_FALSE(shown.isEmpty());

    // Across the middle of the shown picture, at the fit.
    const double y = shown.center().y();
    // From 20 to 80 percent of the shown width is x 240 to 960 of the 1200 picture pixels, at row
    // 400. The points read below lie on the stroke (600, 400), far above it (600, 100) and before
    // its start (100, 400).
    ASSERT_TRUE(KitDriver::drag(view, {shown.left() + shown.width() * 0.2, y}, {shown.left() + shown.width() * 0.8, y}))
        << KitDriver::failureReason().toStdString();
    std::optional<Image> mask = view->drawView()->image();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->pixelSize(), QSize(1200, 800));
    const QByteArray png = mask->pngData();
    // The alpha is read after a round trip through PNG, so the encoded form has to keep the
    // transparency too.
    const Image decoded = Image::fromData(png);
    EXPECT_GT(alphaAt(decoded, {600, 400}), 200) << "opaque along the stroke";
    EXPECT_EQ(alphaAt(decoded, {600, 100}), 0) << "transparent away from it";
    EXPECT_EQ(alphaAt(decoded, {100, 400}), 0) << "transparent before its start";

    // Zoomed in twice about the middle: the same stroke on screen covers half as much picture.
    view->drawView()->setImage(std::nullopt);
    ASSERT_TRUE(KitDriver::pinchWithWheel(view, shown.center(), 8));
    // Only a lower bound, since the exact zoom does not matter here; the mapping below takes
    // whatever it is.
    ASSERT_GT(view->currentZoom(), 1.5);
    // Both ends are translated while the view is zoomed in and before the drag, giving the picture
    // pixels that 80 points on screen now span.
    const QPointF from = view->mapToContent({shown.center().x() - 40, y});
    const QPointF to = view->mapToContent({shown.center().x() + 40, y});
    ASSERT_TRUE(KitDriver::drag(view, {shown.center().x() - 40, y}, {shown.center().x() + 40, y}));
    mask = view->drawView()->image();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->pixelSize(), QSize(1200, 800));
    const int row = int(std::round(from.y()));
    EXPECT_GT(alphaAt(*mask, {int((from.x() + to.x()) / 2), row}), 200);
    // 60 picture pixels before the start, far enough to clear the stroke's rounded end.
    EXPECT_EQ(alphaAt(*mask, {int(from.x()) - 60, row}), 0) << "nothing beyond the stroke's picture points";

    // A double tap goes back to the fit.
    ASSERT_TRUE(KitDriver::doubleTapAt(view, view->imageRect().center()));
    EXPECT_NEAR(view->currentZoom(), 1.0, 1e-6);
}

// No image at all counts as unpainted, the same as an image with an empty mask.
bool painted(ZoomableMaskView* view)
{
    const std::optional<Image> mask = view->drawView()->image();
    return mask && !ImageHelpers::isEmptyMask(*mask);
}

void mouse(QWidget* view, QEvent::Type type, const QPointF& at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // Follows Qt's rules for the two button arguments: a move names no button as its cause but
    // reports the left one as held, and a release names the left one but reports none as held.
    QMouseEvent event(type, at, view->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
}

TEST(ZoomableMaskViewTest, ADoubleClickOnlyGoesBackToTheFitAndATapPaintsOnceItCannotBeOne)
{
    KitScope scope;
    ZoomableMaskView* view = shownWithPicture(scope);
    const QPointF middle = view->imageRect().center();

    ASSERT_TRUE(KitDriver::doubleTapAt(view, middle));
    EXPECT_NEAR(view->currentZoom(), 1.0, 1e-6) << "a double-click at the fit does not zoom in";
    // Time for a waiting tap to paint its dot; checked at once, a dot still to come would go
    // unnoticed.
    scope.advance(1);
    EXPECT_FALSE(painted(view)) << "nor does it paint";

    // Zoomed in, a double-click that wobbles a little, its second press coming as the double-click
    // alone as Qt delivers it to a widget: back to the fit, no paint.
    ASSERT_TRUE(KitDriver::pinchWithWheel(view, middle, 8));
    scope.advance(1);
    ASSERT_GT(view->currentZoom(), 1.5);
    mouse(view, QEvent::MouseButtonPress, middle);
    mouse(view, QEvent::MouseButtonRelease, middle);
    mouse(view, QEvent::MouseButtonDblClick, middle + QPointF(3, 1));
    // Moves 4 points across and 3 down from the second press, so 5 in all, with the button held;
    // this must not begin a stroke.
    mouse(view, QEvent::MouseMove, middle + QPointF(7, 4));
    mouse(view, QEvent::MouseButtonRelease, middle + QPointF(7, 4));
    EXPECT_NEAR(view->currentZoom(), 1.0, 1e-6);
    scope.advance(1);
    EXPECT_FALSE(painted(view)) << "neither a dot nor a short stroke";

    // One tap paints its dot when no second one can follow any more.
    ASSERT_TRUE(KitDriver::tapAt(view, middle));
    // The dot is held back for as long as a second click could still turn the tap into a
    // double-click.
    EXPECT_TRUE(view->hasPendingTap());
    // Just past the limit, so the dot has to come as soon as the interval is over.
    scope.advance(TapGestureRecognizer::kMaximumTapInterval + 0.01);
    EXPECT_FALSE(view->hasPendingTap());
    // Translated after the view has gone back to the fit, as the same screen point meant another
    // picture pixel while zoomed in.
    const QPoint dot = view->mapToContent(middle).toPoint();
    EXPECT_EQ(alphaAt(*view->drawView()->image(), dot), 255);

    // A tap and then, close by and at once, a drag: both paint, the drag as it moves.
    view->drawView()->setImage(std::nullopt);
    const QPointF left = middle - QPointF(120, 0);
    ASSERT_TRUE(KitDriver::tapAt(view, left));
    // Starts 20 points below the tap, close enough to be taken for its second click, and then runs
    // 200 points. The waiting tap must be painted, not swallowed by the drag.
    ASSERT_TRUE(KitDriver::drag(view, left + QPointF(0, 20), left + QPointF(200, 20)));
    EXPECT_EQ(alphaAt(*view->drawView()->image(), view->mapToContent(left).toPoint()), 255) << "the tap's dot";
    EXPECT_EQ(alphaAt(*view->drawView()->image(), view->mapToContent(left + QPointF(100, 20)).toPoint()), 255) << "the stroke";
    EXPECT_NEAR(view->currentZoom(), 1.0, 1e-6);
}

TEST(ZoomableMaskViewTest, TheZoomedPictureMovesUntilLessThanAHundredPointsRemainInsideThenGoesBackToTheFit)
{
    KitScope scope;
    ZoomableMaskView* view = shownWithPicture(scope);
    // Kept to compare against: a reset must restore exactly this rectangle, not one close to it.
    const QRectF fitted = view->imageRect();
    const QPointF middle = fitted.center();
    ASSERT_TRUE(KitDriver::wheel(view, middle, QPoint(-120, 0)));
    scope.advance(1);
    EXPECT_EQ(view->imageRect(), fitted) << "at the fit the wheel moves nothing";

    struct Move {
        // Qt counts wheel turns in eighths of a degree, so 120 is one notch of a usual wheel; the
        // sign gives the direction.
        QPoint notch;
        // The edge of the picture that must stay kEdgeMargin inside the view.
        std::function<double(const QRectF& picture, const QSizeF& bounds)> inside;
    };
    // Each function measures how much of the picture is left inside on the side it is leaving.
    // Moving left, that is its right edge; moving right, the view's width minus its left edge, so
    // a left edge at 300 in a view 390 wide leaves 90.
    const QList<Move> moves{
        {QPoint(-120, 0), [](const QRectF& p, const QSizeF&) { return p.right(); }},
        {QPoint(120, 0), [](const QRectF& p, const QSizeF& b) { return b.width() - p.left(); }},
        {QPoint(0, -120), [](const QRectF& p, const QSizeF&) { return p.bottom(); }},
        {QPoint(0, 120), [](const QRectF& p, const QSizeF& b) { return b.height() - p.top(); }},
    };
    for (const Move& move : moves) {
        // Each direction begins at the fit, because the round before ended with a reset, and so
        // must zoom in again first.
        ASSERT_TRUE(KitDriver::pinchWithWheel(view, middle, 8));
        scope.advance(1);
        ASSERT_GT(view->currentZoom(), 1.5);
        bool reset = false;
        double least = 1e9;
        // The limit on steps only stops the loop if no reset ever comes; the check after it then
        // fails.
        for (int step = 0; step < 200 && !reset; ++step) {
            const QRectF before = view->imageRect();
            ASSERT_TRUE(KitDriver::wheel(view, middle, move.notch));
            reset = view->currentZoom() < 1.001;
            // Judged by the rectangle before the notch, since after a reset the view shows the
            // fitted one. The picture must already have been within the margin for the next notch
            // to send it back.
            if (reset) {
                EXPECT_LT(move.inside(before, view->size()), ZoomableMaskView::kEdgeMargin) << "reset only near the edge";
            } else {
                // Only positions without a reset are taken, so this is the furthest the picture
                // was really shown.
                least = std::min(least, move.inside(view->imageRect(), view->size()));
                EXPECT_EQ(view->imageRect().size(), before.size());
                EXPECT_NE(view->imageRect().topLeft(), before.topLeft()) << "each notch moves the picture";
            }
        }
        EXPECT_TRUE(reset) << move.notch.x() << "," << move.notch.y();
        EXPECT_LT(least, ZoomableMaskView::kEdgeMargin) << "the picture went as far as the margin, past the view's own edge";
        EXPECT_EQ(view->imageRect(), fitted);
        scope.advance(1);
    }
}

TEST(ZoomableMaskViewTest, AResizeLeavesTheMaskOnItsPicturePixelsAndTheZoomAboutTheSamePoint)
{
    KitScope scope;
    ZoomableMaskView* view = shownWithPicture(scope);
    // A stroke over the picture's row 400, from x 300 to 900.
    const QPointF from = view->mapFromContent({300, 400});
    const QPointF to = view->mapFromContent({900, 400});
    ASSERT_TRUE(KitDriver::drag(view, from, to)) << KitDriver::failureReason().toStdString();
    // QImage shares its pixels until one side writes, so this stays the mask as drawn even if the
    // view changes its own later.
    const QImage drawn = view->drawView()->image()->bitmap();
    // Zoomed in about the picture's (800, 300).
    ASSERT_TRUE(KitDriver::pinchWithWheel(view, view->mapFromContent({800, 300}), 8));
    const double zoom = view->currentZoom();
    ASSERT_GT(zoom, 1.5);
    // Measured, not assumed to be (800, 300): the zoom keeps the point under the pointer in place,
    // which need not be the middle of the view.
    const QPointF focus = view->mapToContent(QPointF(view->width() / 2.0, view->height() / 2.0));
    const QSize size = scope.window().size();
    // Smaller, then wider, then back to the first size, with the same expectations each time, so
    // an error that adds up over several resizes shows too.
    for (const QSize resized : {QSize(size.width() - 90, size.height() - 300), QSize(size.width() + 250, size.height()), size}) {
        scope.window().resize(resized);
        // The new size reaches the mask view through the layout, which needs the event loop to
        // run.
        QCoreApplication::processEvents();
        EXPECT_EQ(view->drawView()->image()->bitmap(), drawn) << resized.width();
        EXPECT_NEAR(view->currentZoom(), zoom, 1e-6) << resized.width();
        const QPointF centre = view->mapToContent(QPointF(view->width() / 2.0, view->height() / 2.0));
        // One picture pixel of tolerance for rounding; the mask itself is compared exactly above.
        EXPECT_NEAR(centre.x(), focus.x(), 1) << resized.width();
        EXPECT_NEAR(centre.y(), focus.y(), 1) << resized.width();
    }
    // A stroke after the resizes lands on the picture pixels under the pointer.
    view->drawView()->setImage(std::nullopt);
    // Asked for anew after the resizes, as earlier view points no longer match the picture.
    const QPointF at = view->mapFromContent({760, 320});
    ASSERT_TRUE(KitDriver::drag(view, at - QPointF(10, 0), at + QPointF(10, 0)));
    // The middle of a drag 20 points long; the second point, 60 pixels lower, must stay clear,
    // which a stroke shifted by the resizes could miss.
    EXPECT_GT(alphaAt(*view->drawView()->image(), {760, 320}), 200);
    EXPECT_EQ(alphaAt(*view->drawView()->image(), {760, 380}), 0);
}

} // namespace
