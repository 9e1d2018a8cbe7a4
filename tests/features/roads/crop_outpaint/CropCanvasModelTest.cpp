// The crop canvas's model on a 375 x 600 canvas with a 20-point inset, without a window: where the
// grid goes, how drags move it, the editing reports and the one-second re-fit, quarter turns,
// mirroring, the dial's zoom memory and the crop it renders.
#include "features/roads/crop_outpaint/crop/CropCanvasModel.h"
#include "platform/dispatch/ManualClockScope.h"
#include "platform/dispatch/ManualScheduler.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/views/ScrollModel.h"

#include "tests/features/roads/crop_outpaint/QuadrantPicture.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPolygonF>

#include <functional>
#include <vector>

using namespace ornivel;

namespace {

// Sets up a canvas whose usable area is 335 x 560 at (20, 20), which is 375 x 600 less 20 on each
// side. Animations are off, so changes jump to their end, and time passes only when a test
// advances the clock.
class CropCanvasModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The animation switch is shared by the whole process, so its old value is kept and put
        // back in TearDown, even after a test that turns animations on.
        m_animations = Animation::areEnabled();
        Animation::setEnabled(false);
        model.setInsetGrid(QMarginsF(20, 20, 20, 20));
        model.layout(QSizeF(375, 600));
        // Connected after the first layout, because a layout pass reports an end of its own. Tests
        // that compare the reports still clear the list after setting a picture.
        QObject::connect(&model, &CropCanvasModel::didBeginEditing, [this] { reports << "begin"; });
        QObject::connect(&model, &CropCanvasModel::didEndEditing, [this] { reports << "end"; });
    }
    void TearDown() override { Animation::setEnabled(m_animations); }

    // A finger on the grid's border, moved to a point and lifted there.
    void dragGrid(const QPointF& from, const QPointF& to)
    {
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on with
        // the grid unmoved.
        ASSERT_TRUE(model.shouldBeginGridDrag(from));
        model.beginGridDrag(from);
        model.moveGrid(to);
        model.endGridDrag(to);
    }

    ManualClockScope clock;
    ScrollModel scroll;
    // Declared after the scroll model it is built on, so it is also destroyed before it.
    CropCanvasModel model{scroll};
    QStringList reports;
    bool m_animations = false;
};

TEST_F(CropCanvasModelTest, APictureIsFittedUnderTheGridAndItsCropKeepsThePicturesResolution)
{
    model.setImage(Image(test::quadrantPicture(1000, 500)));
    // A ratio of 2 is limited by the width: 335 wide gives 167.5 high, centred at 20 + (560 -
    // 167.5) / 2 = 216.25. The zoom is 335 / 1000.
    EXPECT_EQ(model.gridFrame(), QRectF(20, 216.25, 335, 167.5));
    EXPECT_DOUBLE_EQ(scroll.zoomScale(), 0.335);
    const auto crop = model.croppedImage();
    ASSERT_TRUE(crop);
    // 335 / 0.335 is just under 1000; both sides are truncated.
    EXPECT_EQ(crop->pixelSize(), QSize(999, 499));
    EXPECT_EQ(crop->bitmap().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(crop->bitmap().pixelColor(990, 490), QColor(Qt::white));

    // The grid dragged onto the top-left quarter crops exactly that quarter.
    dragGrid({355, 383.75}, {187.5, 300});
    EXPECT_EQ(model.gridFrame(), QRectF(20, 216.25, 167.5, 83.75));
    const auto quarter = model.croppedImage();
    ASSERT_TRUE(quarter);
    EXPECT_NEAR(quarter->pixelSize().width(), 500, 1);
    EXPECT_NEAR(quarter->pixelSize().height(), 250, 1);
    const QImage q = quarter->bitmap();
    // Samples just inside the four corners. If the crop reached into a neighbouring quarter, at
    // least one of them would not be red.
    for (const QPoint& p : {QPoint(2, 2), QPoint(q.width() - 3, 2), QPoint(2, q.height() - 3), QPoint(q.width() - 3, q.height() - 3)})
        EXPECT_EQ(q.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
}

TEST_F(CropCanvasModelTest, ASquareLockPutsTheSquareGridAndDragsKeepItSquare)
{
    model.setImage(Image(test::quadrantPicture(1000, 500)));
    model.setAspectRatio(1);
    // The largest square in 335 x 560 has a side of 335 and starts at 20 + (560 - 335) / 2 =
    // 132.5.
    EXPECT_EQ(model.gridFrame(), QRectF(20, 132.5, 335, 335));
    EXPECT_EQ(model.outerLineWidths(), (std::array<double, 4>{2, 2, 2, 2})) << "a locked ratio thickens all four sides";
    // The picture grows to cover the square.
    EXPECT_GE(scroll.contentSize().height(), 335 - 1e-9);

    // The right side moves from 355 to 200, which leaves a width of 200 - 20 = 180. The lock makes
    // the height 180 too, spread evenly about the old middle: 300 - 90 = 210 for the top.
    dragGrid({355, 300}, {200, 300});
    EXPECT_EQ(model.gridFrame(), QRectF(20, 210, 180, 180));
    EXPECT_EQ(model.edgePanGrid(), GridEdge::right);
    EXPECT_EQ(model.outerLineWidths(), (std::array<double, 4>{2, 2, 2, 2}));

    // Reset goes back to the picture's ratio while the lock stays.
    model.reset(false);
    EXPECT_EQ(model.gridFrame(), QRectF(20, 216.25, 335, 167.5));
    EXPECT_DOUBLE_EQ(model.aspectRatio(), 1);
    // Zero stands for a free ratio.
    model.setAspectRatio(0);
    EXPECT_EQ(model.gridFrame(), QRectF(20, 216.25, 335, 167.5)) << "freeing leaves the grid";
    EXPECT_EQ(model.outerLineWidths(), (std::array<double, 4>{1, 1, 1, 1}));
}

TEST_F(CropCanvasModelTest, AFreeSideDragThickensOnlyThatSideAndTheMiddlePansInstead)
{
    model.setImage(Image(test::quadrantPicture(500, 500)));
    EXPECT_FALSE(model.shouldBeginGridDrag({187.5, 300})) << "the grid's middle pans the picture";
    // The left side of the grid lies at x = 20, the inset. The first of the four line widths
    // belongs to that side, and lifting the finger makes it thin again.
    model.beginGridDrag({10 + 10, 300});
    EXPECT_EQ(model.edgePanGrid(), GridEdge::left);
    EXPECT_EQ(model.outerLineWidths(), (std::array<double, 4>{2, 1, 1, 1}));
    model.endGridDrag({20, 300});
    EXPECT_EQ(model.outerLineWidths(), (std::array<double, 4>{1, 1, 1, 1}));
    // With this flag set, the very point that started a drag above is refused.
    model.disableCorners = true;
    EXPECT_FALSE(model.shouldBeginGridDrag({20, 300}));
}

TEST_F(CropCanvasModelTest, EditingReportsOnceEachWayAndTheRefitRunsOnlyAfterAFullSecondOfRest)
{
    model.setImage(Image(test::quadrantPicture(1000, 500)));
    reports.clear();
    dragGrid({355, 300}, {250, 300});
    EXPECT_EQ(reports, (QStringList{"begin", "end"}));
    const QRectF dragged = model.gridFrame();
    EXPECT_LT(dragged.width(), 335);
    EXPECT_TRUE(model.hasPendingRefit());

    // The touch at 0.6 s drops the pending re-fit, and its end starts a new second. At 1.2 s only
    // 0.6 s of rest have passed. The next advance leads to 1.7 s, which is 1.1 s of rest, so the
    // re-fit has run.
    clock.clock().advance(0.6);
    model.touchesBegan(); // a new touch within the second cancels the re-fit
    EXPECT_FALSE(model.hasPendingRefit());
    model.touchesEnded();
    clock.clock().advance(0.6);
    EXPECT_EQ(model.gridFrame(), dragged) << "1.2 s after the first end, 0.6 s after the last: no re-fit yet";
    clock.clock().advance(0.5);
    EXPECT_FALSE(model.hasPendingRefit());
    // The grid grows to the largest rectangle of its own ratio, the picture with it.
    const double ratio = dragged.width() / dragged.height();
    EXPECT_NEAR(model.gridFrame().width() / model.gridFrame().height(), ratio, 1e-9);
    // The largest grid of the same ratio within the insets; a grid of 200 x 100, for example,
    // would become 335 x 167.5.
    EXPECT_EQ(model.gridFrame(), model.maxGridRect(ratio));
    // The second pair belongs to the touch. The re-fit adds no report of its own.
    EXPECT_EQ(reports, (QStringList{"begin", "end", "begin", "end"}));

    // A layout pass reports the end even when nothing was being edited.
    reports.clear();
    model.layout(QSizeF(375, 600));
    EXPECT_EQ(reports, QStringList{"end"});
}

TEST_F(CropCanvasModelTest, WithAnimationsTheRefitGlidesAndEndsExactlyWhereItWouldJump)
{
    model.setImage(Image(test::quadrantPicture(1000, 500)));
    dragGrid({355, 300}, {250, 300});
    const QRectF dragged = model.gridFrame();
    const QRectF target = model.maxGridRect(dragged.width() / dragged.height());
    // Switched on after the drag, so the starting grid is reached without a glide and the target
    // is known beforehand.
    Animation::setEnabled(true);
    // The first advance uses up the rest period and starts the glide, the second goes halfway into
    // it. The checks ask only for a width between start and target, so they do not depend on the
    // easing curve.
    clock.clock().advance(CropCanvasModel::kDurationWait);
    clock.clock().advance(CropCanvasModel::kDurationAnimation / 2);
    const QRectF halfway = model.gridFrame();
    EXPECT_GT(halfway.width(), dragged.width());
    EXPECT_LT(halfway.width(), target.width());
    EXPECT_DOUBLE_EQ(model.overlayAlpha(), 1) << "a re-fit without a turn keeps grid and dial shown";
    clock.clock().advance(CropCanvasModel::kDurationAnimation);
    EXPECT_EQ(model.gridFrame(), target);
    EXPECT_DOUBLE_EQ(model.shownAngle(), model.totalAngle());

    // A quarter turn shows its way round, then stands at the new orientation.
    model.rotateRight();
    clock.clock().advance(CropCanvasModel::kDurationAnimation / 2);
    EXPECT_GT(model.shownAngle(), 0.1);
    EXPECT_LT(model.shownAngle(), M_PI / 2 - 0.1);
    EXPECT_DOUBLE_EQ(model.overlayAlpha(), 0) << "grid and dial hide while it turns";
    // Together with the half before it, this is one and a half durations, so the turn is certainly
    // over.
    clock.clock().advance(CropCanvasModel::kDurationAnimation);
    EXPECT_DOUBLE_EQ(model.shownAngle(), M_PI / 2);
    EXPECT_DOUBLE_EQ(model.overlayAlpha(), 1);
}

TEST_F(CropCanvasModelTest, QuarterTurnsSwapALockedRatioAndFourOfThemComeBackUp)
{
    model.setImage(Image(test::quadrantPicture(600, 800)));
    model.setAspectRatio(0.75);
    model.rotateLeft();
    EXPECT_EQ(model.orientation(), CropImageOrientation::left);
    // A quarter turn exchanges the sides, so the locked ratio becomes its inverse: 1 / 0.75 = 4 /
    // 3.
    EXPECT_NEAR(model.aspectRatio(), 4.0 / 3, 1e-9);
    EXPECT_NEAR(model.gridFrame().width() / model.gridFrame().height(), 4.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(model.overlayAlpha(), 1) << "grid and dial are back once the turn has ended";
    // The turned picture (800 wide now) covers the 4:3 grid.
    EXPECT_GE(scroll.zoomScale() * 800, model.gridFrame().width() - 1e-6);
    model.rotateLeft();
    model.rotateLeft();
    model.rotateLeft();
    EXPECT_EQ(model.orientation(), CropImageOrientation::up);
    model.rotateLeft();
    model.rotateRight();
    EXPECT_EQ(model.orientation(), CropImageOrientation::up);
}

TEST_F(CropCanvasModelTest, MirroringTwiceRestoresThePictureAndANewPictureClearsTheFlags)
{
    const Image picture(test::quadrantPicture(400, 400));
    model.setImage(picture);
    model.flipHorizontally();
    EXPECT_TRUE(model.isFlipHorizontally());
    EXPECT_EQ(model.image()->orientation(), Image::Orientation::UpMirrored);
    const auto mirrored = model.croppedImage();
    ASSERT_TRUE(mirrored);
    // The top left corner was red before and now shows the green of the top right quarter, so the
    // mirror is in the crop's pixels and not just in the orientation flag.
    EXPECT_EQ(mirrored->bitmap().pixelColor(5, 5), QColor(Qt::green)) << "the crop carries the mirror";
    model.flipHorizontally();
    EXPECT_FALSE(model.isFlipHorizontally());
    EXPECT_EQ(model.image()->orientation(), Image::Orientation::Up);

    model.flipVertically();
    model.setImage(Image(test::quadrantPicture(400, 400)));
    EXPECT_FALSE(model.isFlipVertically());
    EXPECT_EQ(model.image()->orientation(), Image::Orientation::Up);
    model.setImage(std::nullopt);
    // Without a picture the model falls back to a size of 100 x 100, so the size is never empty
    // here even though there is nothing to crop.
    EXPECT_EQ(model.imageSize(), QSizeF(100, 100));
    EXPECT_FALSE(model.croppedImage()) << "no picture, no crop";
}

TEST_F(CropCanvasModelTest, DegreesTurnAboutTheInsetAreasCentreAndTheDialRemembersTheZoom)
{
    // The larger bottom inset moves the centre of the usable area away from that of the canvas: it
    // runs from 20 to 500, so its middle is at 260 and not at 300. With equal insets the two could
    // not be told apart.
    model.setInsetGrid(QMarginsF(20, 20, 20, 100));
    model.layout(QSizeF(375, 600));
    model.setImage(Image(test::quadrantPicture(1000, 500)));
    model.setDegrees(90);
    EXPECT_NEAR(model.degrees(), 90, 1e-9);
    const QPointF pivot = model.pivot();
    EXPECT_EQ(pivot, QPointF(187.5, 260));
    // The pivot must map onto itself, which holds for a turn about that point and not for one
    // about another centre.
    const QPointF mapped = model.viewTransform().map(pivot);
    EXPECT_NEAR(mapped.x(), pivot.x(), 1e-9);
    EXPECT_NEAR(mapped.y(), pivot.y(), 1e-9);
    model.reset(false);
    EXPECT_DOUBLE_EQ(model.degrees(), 0);

    const double before = scroll.zoomScale();
    model.degreesViewDidBeginRotating();
    EXPECT_TRUE(model.isEditing());
    model.degreesViewDidRotateTo(20);
    EXPECT_GT(scroll.zoomScale(), before) << "the turned picture still covers the grid";
    // Back at 0 the zoom must be the one from before the turn. If the dial did not remember it,
    // the picture would stay as large as 20 degrees had made it.
    model.degreesViewDidRotateTo(0);
    EXPECT_DOUBLE_EQ(scroll.zoomScale(), before);
    model.degreesViewDidEndRotating();

    // A pinch in between forgets the remembered zoom.
    model.degreesViewDidBeginRotating();
    model.degreesViewDidRotateTo(20);
    model.degreesViewDidEndRotating();
    // Called directly, as the end of a pinch would be reported. A remembered zoom of 0 means there
    // is none, so a later turn of the dial does not undo the pinch.
    model.scrollViewDidEndZooming(scroll, scroll.zoomScale());
    EXPECT_DOUBLE_EQ(model.startRotatingZoom(), 0);
}

// Where the grid's corners lie on the picture, in picture points.
QPolygonF gridOnPicture(const CropCanvasModel& model)
{
    // A polygon and not a rectangle, because on a turned picture the grid's sides are slanted. Qt
    // closes a polygon made from a rectangle by repeating its first point, so the callers compare
    // the first four.
    return model.pictureToCanvas().inverted().map(QPolygonF(model.gridFrame()));
}

TEST_F(CropCanvasModelTest, AResizeKeepsThePartOfThePictureUnderTheGridAndTheCropWithIt)
{
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"a smaller grid over a panned picture",
         [this] {
             dragGrid({20, 216.25}, {120, 250});
             // The offset is clamped to what the scroll model allows, so the pan cannot start the
             // case with the grid hanging over the picture's edge.
             scroll.setContentOffset(scroll.clamped(scroll.contentOffset() + QPointF(-40, 10)));
         }},
        {"a picture turned 15 degrees", [this] { model.setDegrees(15); }},
        {"a quarter turn", [this] { model.rotateRight(); }},
    };
    for (const auto& [name, arrange] : cases) {
        SCOPED_TRACE(name);
        model.layout(QSizeF(375, 600));
        model.setImage(Image(test::quadrantPicture(1000, 500)));
        arrange();
        const QPolygonF chosen = gridOnPicture(model);
        const auto cropBefore = model.croppedImage();
        ASSERT_TRUE(cropBefore);
        // A narrower canvas, a wide and low one, and then the first size again. The corners are
        // compared with those chosen at the start and not with the previous step, so small errors
        // that add up from one layout to the next would show.
        for (const QSizeF size : {QSizeF(300, 520), QSizeF(700, 450), QSizeF(375, 600)}) {
            model.layout(size);
            EXPECT_TRUE(model.insetArea().adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(model.gridFrame())) << size.width();
            const QPolygonF shown = gridOnPicture(model);
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(shown[i].x(), chosen[i].x(), 1e-6) << size.width() << " corner " << i;
                EXPECT_NEAR(shown[i].y(), chosen[i].y(), 1e-6) << size.width() << " corner " << i;
            }
        }
        // Back at the first size, the crop is the one chosen there, pixel for pixel in size and
        // quadrant colours: no black band, nothing missing.
        const auto cropAfter = model.croppedImage();
        ASSERT_TRUE(cropAfter);
        // One pixel of difference is allowed, because truncating the sides can turn a tiny
        // rounding error into a whole pixel.
        EXPECT_NEAR(cropAfter->pixelSize().width(), cropBefore->pixelSize().width(), 1);
        EXPECT_NEAR(cropAfter->pixelSize().height(), cropBefore->pixelSize().height(), 1);
        const QImage a = cropBefore->bitmap();
        const QImage b = cropAfter->bitmap();
        // Given as fractions of the sides, so the samples match even when the two crops differ by
        // that pixel.
        for (const QPointF f : {QPointF(0.1, 0.1), QPointF(0.9, 0.1), QPointF(0.1, 0.9), QPointF(0.9, 0.9), QPointF(0.5, 0.5)})
            EXPECT_EQ(b.pixelColor(int(f.x() * (b.width() - 1)), int(f.y() * (b.height() - 1))),
                      a.pixelColor(int(f.x() * (a.width() - 1)), int(f.y() * (a.height() - 1))))
                << f.x() << "," << f.y();
    }
}

} // namespace

// The keyboard moves the grid over the picture as it is shown: after any number of quarter turns
// a step to the right brings the picture's point under the grid's middle that far to the left.
TEST_F(CropCanvasModelTest, AKeyStepMovesTheGridOverThePictureAlongTheScreenAtEveryQuarterTurn)
{
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(turns);
        model.setImage(Image(test::quadrantPicture(1000, 500)));
        for (int i = 0; i < turns; ++i) model.rotateRight();
        // Makes the grid narrower than the fitted picture, so there is room to move along the
        // screen. The fitted grid is 335 wide upright and 280 wide on its side, where 500 x 1000
        // is limited by the height of 560.
        model.resizeGridBy({-120, 0});
        const QRectF grid = model.gridFrame();
        ASSERT_GT(grid.width(), 100);
        // The point is kept in picture coordinates, which do not change with the move. Mapped to
        // the canvas again afterwards, it must lie 30 further left at the same height, whatever
        // the turn.
        const QPointF under = model.pictureToCanvas().inverted().map(grid.center());
        model.moveGridOverPicture({30, 0});
        EXPECT_EQ(model.gridFrame(), grid) << "the grid stays where it is on screen";
        const QPointF now = model.pictureToCanvas().map(under);
        EXPECT_NEAR(now.x(), grid.center().x() - 30, 1e-6);
        EXPECT_NEAR(now.y(), grid.center().y(), 1e-6);
        EXPECT_TRUE(model.hasPendingRefit()) << "each step is an edit";
        // As far as the picture goes, and no further.
        for (int i = 0; i < 40; ++i) model.moveGridOverPicture({30, 0});
        // Forty steps of 30 are 1200 points, far more than the picture's width on this canvas, so
        // the end has been reached and the later steps must not go past it.
        EXPECT_TRUE(model.scroll().isWithinBounds());
    }
}
