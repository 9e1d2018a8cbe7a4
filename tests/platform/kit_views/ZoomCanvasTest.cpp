/*
 * Checks how zoomable views turn content points into view points and back, and how strokes land on
 * a raster canvas. Zoom and offset live in a view's scroll model; wheel, drag and double tap
 * change them, and the mapping and the painting must both follow. The raster canvas gathers the
 * changed area in a dirty rectangle until it is taken, and its view scales points between its own
 * size and the canvas's.
 */
#include "platform/kit/layers/RasterCanvas.h"
#include "platform/kit/views/RasterCanvasView.h"
#include "platform/kit/views/ZoomCanvasView.h"
#include "platform/kit/views/ZoomableImageView.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace ornivel;
using ornivel::test::KitDriver;

namespace {

class ZoomCanvasTest : public ::testing::Test {
protected:
    // Outlives the views, which are locals of the test bodies and so are destroyed before the
    // fixture.
    test::KitScope scope;
};

Image picture(int w, int h)
{
    QImage bitmap(w, h, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::red);
    return Image(bitmap);
}

} // namespace

TEST_F(ZoomCanvasTest, PointsMapThroughTheWholeTransformAndBack)
{
    ZoomCanvasView canvas;
    canvas.resize(300, 400);
    canvas.show();
    canvas.setContentSize(QSizeF(1000, 500));
    // Raised before the zoom is set, so that 2 lies within the allowed range.
    canvas.scrollModel().setMaximumZoomScale(5);
    canvas.scrollModel().setZoomScale(2);
    canvas.scrollModel().setContentOffset(QPointF(120, -30));
    QTransform turn;
    // QTransform applies the last call to a point first: the view's centre (150, 200) goes to the
    // origin, is turned, and is moved back.
    turn.translate(150, 200);
    turn.rotate(90);
    turn.translate(-150, -200);
    canvas.setViewTransform(turn);

    // Both corners of the content and a fractional point between them, so that any rounding on the
    // way would show.
    for (const QPointF p : {QPointF(0, 0), QPointF(321.5, 77.25), QPointF(1000, 500)}) {
        const QPointF view = canvas.mapFromContent(p);
        const QPointF back = canvas.mapToContent(view);
        EXPECT_NEAR(back.x(), p.x(), 1e-9);
        EXPECT_NEAR(back.y(), p.y(), 1e-9);
    }
    // Content (100, 50) at zoom 2 and offset (120, -30) sits at (80, 130) before the turn.
    const QPointF turned = canvas.mapFromContent(QPointF(100, 50));
    // Seen from the centre, (80, 130) is (-70, -70); a turn by 90 degrees makes (x, y) into (-y,
    // x), here (70, -70), which is (220, 130) in the view.
    EXPECT_NEAR(turned.x(), 150 - (130 - 200), 1e-9);
    EXPECT_NEAR(turned.y(), 200 + (80 - 150), 1e-9);
}

TEST_F(ZoomCanvasTest, CtrlWheelZoomsAboutThePointerAndADragPans)
{
    ZoomCanvasView canvas;
    canvas.resize(300, 300);
    canvas.show();
    canvas.setContentSize(QSizeF(300, 300));
    canvas.scrollModel().setMaximumZoomScale(4);
    const QPointF pointer(60, 90);
    // The content point under the pointer before the zoom; it must still be there after it.
    const QPointF under = canvas.mapToContent(pointer);

    KitDriver::pinchWithWheel(&canvas, pointer, 3);
    // A wheel step multiplies the scale by 1.1, so three give 1.331.
    EXPECT_NEAR(canvas.scrollModel().zoomScale(), std::pow(1.1, 3), 1e-9);
    const QPointF still = canvas.mapFromContent(under);
    EXPECT_NEAR(still.x(), pointer.x(), 1e-6);
    EXPECT_NEAR(still.y(), pointer.y(), 1e-6);

    const QPointF before = canvas.scrollModel().contentOffset();
    KitDriver::drag(&canvas, QPointF(150, 150), QPointF(100, 130));
    // The content follows the pointer, so a drag by (-50, -20) adds (50, 20) to the offset. At
    // 1.331 the content is 399.3 wide, which leaves 99.3 to pan, enough for this drag to stay
    // clear of the edge.
    EXPECT_EQ(canvas.scrollModel().contentOffset(), before + QPointF(50, 20));

    // Below the minimum it settles back, and the content is painted through the transform.
    KitDriver::pinchWithWheel(&canvas, pointer, -20);
    // Twenty steps down from 1.331 would give about 0.2, far below the minimum of 1.
    EXPECT_NEAR(canvas.scrollModel().zoomScale(), 1.0, 1e-12);
    // Paints the left half of the content; at scale 1 it covers the view up to x = 150, so 10 is
    // blue and 290 is not.
    canvas.setContentPainter([](QPainter& p, const QRectF&) { p.fillRect(QRectF(0, 0, 150, 300), Qt::blue); });
    const QImage shot = canvas.grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(290, 10), QColor(Qt::blue));
}

TEST_F(ZoomCanvasTest, ZoomableImageStartsFittedAndCentredAndDoubleTapToggles)
{
    ZoomableImageView view;
    view.resize(390, 600);
    view.show();
    view.setImage(picture(1000, 500));
    // The tighter side decides: 390 / 1000 = 0.39 against 600 / 500 = 1.2.
    EXPECT_DOUBLE_EQ(view.scrollModel().zoomScale(), 0.39);
    // 390 x 195 centred in 390 x 600.
    EXPECT_NEAR(view.mapFromContent(QPointF(0, 0)).y(), (600 - 195) / 2.0, 1e-9);
    EXPECT_NEAR(view.mapFromContent(QPointF(1000, 500)).x(), 390, 1e-9);

    // The middle of the view, which shows the middle of the picture: 500 x 0.39 = 195 and 202.5 +
    // 250 x 0.39 = 300.
    KitDriver::doubleTapAt(&view, QPointF(195, 300));
    EXPECT_NEAR(view.scrollModel().zoomScale(), 0.39 * ZoomableImageView::kDoubleTapZoomFactor, 1e-9);
    const QPointF tapped = view.mapFromContent(QPointF(500, 250)); // the tapped point comes to the middle
    EXPECT_NEAR(tapped.x(), 195, 1e-6);
    EXPECT_NEAR(tapped.y(), 300, 1e-6);
    view.resetZoom();
    EXPECT_DOUBLE_EQ(view.scrollModel().zoomScale(), 0.39);

    view.setImage(picture(100, 50)); // smaller than the view: its own size, in the middle
    EXPECT_DOUBLE_EQ(view.scrollModel().zoomScale(), 1.0);
    // (390 - 100) / 2 = 145.
    EXPECT_NEAR(view.mapFromContent(QPointF(0, 0)).x(), 145, 1e-9);
    view.setImage(Image());
    EXPECT_TRUE(view.image().isNull());
}

TEST(RasterCanvas, SegmentsReportWhatTheyChangedAndTheEraserClears)
{
    RasterCanvas canvas(QSize(200, 200));
    // Empties whatever creation marked, so the next take reports the stroke alone.
    canvas.takeDirtyRect();
    StrokeStyle brush;
    brush.width = 20;
    brush.color = Qt::white;
    const QRect changed = canvas.strokeSegment(QPointF(50, 50), QPointF(100, 50), brush);
    // The pen reaches 10 beyond both ends and to both sides: x from 40 to 110, y from 40 to 60.
    // The upper bound on the width keeps the report from growing to the whole canvas.
    EXPECT_TRUE(changed.contains(QRect(40, 40, 70, 20)));
    EXPECT_LT(changed.width(), 100);
    EXPECT_EQ(canvas.image().pixelColor(75, 50), QColor(Qt::white));
    EXPECT_EQ(canvas.image().pixelColor(75, 80).alpha(), 0);
    // Taking the rectangle also clears it.
    EXPECT_EQ(canvas.takeDirtyRect(), changed);
    EXPECT_TRUE(canvas.dirtyRect().isEmpty());

    // A tap is a round dot of the pen's width.
    canvas.strokeSegment(QPointF(150, 150), QPointF(150, 150), brush);
    EXPECT_EQ(canvas.image().pixelColor(150, 158), QColor(Qt::white));
    // (8, 8) from the centre is about 11.3 away, outside the radius of 10; a square dot would have
    // covered it.
    EXPECT_EQ(canvas.image().pixelColor(158, 158).alpha(), 0);

    StrokeStyle eraser = brush;
    eraser.erases = true;
    canvas.strokeSegment(QPointF(75, 30), QPointF(75, 70), eraser);
    EXPECT_EQ(canvas.image().pixelColor(75, 50).alpha(), 0);
    // The eraser covers x from 65 to 85, so the stroke remains at 55.
    EXPECT_EQ(canvas.image().pixelColor(55, 50), QColor(Qt::white));
}

TEST(RasterCanvas, TheViewMapsItsPointsOntoTheCanvas)
{
    RasterCanvasView view;
    view.resize(100, 100);
    view.canvas().reset(QSize(200, 200));
    StrokeStyle brush;
    brush.width = 10;
    brush.color = Qt::green;
    view.strokeSegment(QPointF(10, 10), QPointF(40, 10), brush); // (20, 20) to (80, 20) on the canvas
    EXPECT_EQ(view.canvas().image().pixelColor(50, 20), QColor(Qt::green));
    // The way back from canvas to view halves everything, as 200 canvas pixels are shown in 100.
    EXPECT_EQ(view.viewRect(QRect(20, 20, 60, 10)), QRect(10, 10, 30, 5));
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(25, 10), QColor(Qt::green));
}
