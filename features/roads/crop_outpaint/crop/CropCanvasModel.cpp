/*
 * Keeps the geometry of an interactive crop: a picture zoomed and offset by a scroll model, turned
 * about a pivot, under a grid rectangle in canvas coordinates. Grid drags, dial turns and quarter
 * turns adjust zoom, insets and offset together so that the picture covers the grid, then signal a
 * change for repainting. layout() supplies the bounds that placement depends on; until then,
 * requests such as a new ratio are mostly just remembered. croppedImage() uses the same transform
 * as the canvas, so the result matches what is seen.
 */
#include "features/roads/crop_outpaint/crop/CropCanvasModel.h"

#include "features/roads/crop_outpaint/geometry/CropFrameMath.h"
#include "features/roads/crop_outpaint/geometry/CropImageRendering.h"
#include "platform/kit/views/ScrollModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ornivel {

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
} // namespace

CropCanvasModel::CropCanvasModel(ScrollModel& scroll, QObject* parent)
    : QObject(parent)
    , m_scroll(scroll)
    , m_overlay(this, [this] { emitChanged(); })
    , m_editing(scroll, this, kDurationWait,
                {[this] {
                     emit didBeginEditing();
                     m_overlay.fadeInForEditing(kDurationAnimation);
                 },
                 [this] { emit didEndEditing(); }, [this] { timerTriggered(); }})
    , m_glide(*this)
{
    m_scroll.setDelegate(this);
    m_scroll.setAlwaysBounceHorizontal(true);
    m_scroll.setAlwaysBounceVertical(true);
    m_scroll.setMaximumZoomScale(kMaximumZoom);
    m_scroll.setMinimumZoomScale(1);
    m_scroll.setZoomingContentSize(imageSize());
    // The grid lines start hidden, the dial shown.
    m_overlay.resetVisibility();
    // Sets only insets and zoom; the grid itself is placed by layout() or reset() once there is an
    // area for it.
    fitImage(m_aspectRatio > 0 ? m_aspectRatio : imageRatio());
}

CropCanvasModel::~CropCanvasModel()
{
    // The refit calls back into this model, so it is cancelled before the members go away.
    m_editing.cancelRefit();
    // The scroll model is only referenced, not owned; if another delegate has taken over
    // meanwhile, it is left in place.
    if (m_scroll.delegate() == this) m_scroll.setDelegate(nullptr);
}

QSizeF CropCanvasModel::imageSize() const
{
    // Without a picture a square of default size stands in, so ratios and zooms computed from the
    // size do not divide by zero.
    if (!m_image || m_image->isNull()) return QSizeF(kDefaultSide, kDefaultSide);
    return m_image->size();
}

double CropCanvasModel::imageRatio() const
{
    const QSizeF size = imageSize();
    return size.width() / size.height();
}

QRectF CropCanvasModel::insetArea() const
{
    const QMarginsF& i = m_insetGrid;
    // Comes out empty when the insets use up the bounds, which is why callers test isEmpty()
    // before placing a grid.
    return QRectF(i.left(), i.top(), m_bounds.width() - i.left() - i.right(), m_bounds.height() - i.top() - i.bottom());
}

double CropCanvasModel::totalAngle() const
{
    // The dial's fine angle plus the quarter turns, in radians; degrees() reports the dial's part
    // alone.
    return m_angle + orientationAngle(m_orientation);
}

double CropCanvasModel::degrees() const
{
    return m_angle * 180 / std::numbers::pi;
}

void CropCanvasModel::setDegrees(double degrees)
{
    m_angle = degrees * kRadiansPerDegree;
    applyRotationTransforms();
    adjustZoomForRotation(m_grid);
    emitChanged();
}

QRectF CropCanvasModel::maxGridRect(double ratio) const
{
    return CropFrameMath::maxGridRect(insetArea(), ratio);
}

double CropCanvasModel::gridFitScale() const
{
    // With the picture on its side, its height runs along the grid's width, so both the ratio and
    // the divisor swap. A 4000 x 3000 picture then has ratio 0.75, and if the largest grid is 300
    // wide the scale is 300 / 3000 = 0.1.
    const QSizeF size = imageSize();
    if (m_orientation == CropImageOrientation::up || m_orientation == CropImageOrientation::down) {
        const double r = m_aspectRatio > 0 ? m_aspectRatio : imageRatio();
        return maxGridRect(r).width() / size.width();
    }
    const double r = m_aspectRatio > 0 ? m_aspectRatio : 1 / imageRatio();
    return maxGridRect(r).width() / size.height();
}

double CropCanvasModel::shownAngle() const
{
    // While a change glides, the angle in between is used, so painting and mapping follow what is
    // on screen; otherwise it is the full angle.
    return m_glide.shownAngle().value_or(totalAngle());
}

QTransform CropCanvasModel::viewTransform() const
{
    const QPointF p = pivot();
    QTransform t;
    // Qt applies the last call first: the pivot moves to the origin, the turn happens there, and
    // the pivot moves back.
    t.translate(p.x(), p.y());
    t.rotateRadians(shownAngle());
    t.translate(-p.x(), -p.y());
    return t;
}

QTransform CropCanvasModel::pictureToCanvas() const
{
    // Qt multiplies from left to right, so zoom and offset apply before the turn; swapping the
    // factors would turn the picture about the wrong point.
    return m_scroll.contentTransform() * viewTransform();
}

void CropCanvasModel::setContentInsets(const QRectF& r)
{
    // Turns a rectangle into margins from the bounds: in 400 x 600, a 300 x 400 rectangle at (50,
    // 100) gives 50 left and right and 100 above and below.
    m_scroll.setContentInset(QMarginsF(r.left(), r.top(), m_bounds.width() - r.right(), m_bounds.height() - r.bottom()));
}

void CropCanvasModel::fitImage(double ratio)
{
    const QRectF r = maxGridRect(ratio > 0 ? ratio : imageRatio());
    setContentInsets(r);
    const double zoom = r.width() / imageSize().width();
    m_scroll.setMinimumZoomScale(zoom);
    m_scroll.setZoomScale(zoom);
}

void CropCanvasModel::placeGrid(const QRectF& r)
{
    setContentInsets(r);
    const double zoom = r.width() / imageSize().width();
    m_scroll.setMinimumZoomScale(zoom);
    m_scroll.setZoomScale(zoom);
    // The new zoom changes the content size, so the old offset may now lie out of range and is
    // clamped afterwards.
    m_scroll.setContentOffset(m_scroll.clamped(m_scroll.contentOffset()));
    setGrid(r);
}

void CropCanvasModel::setGrid(const QRectF& r)
{
    m_grid = r;
    // The dial hangs centred below the grid and is derived here, so a grid changed without
    // setGrid() would leave it behind.
    m_dialFrame = QRectF(r.center().x() - kDegreesSize.width() / 2, r.bottom(), kDegreesSize.width(), kDegreesSize.height());
    emitChanged();
}

void CropCanvasModel::applyRotationTransforms()
{
    // The painter reads the transform from the angle and the orientation; nothing to store.
    emitChanged();
}

void CropCanvasModel::adjustZoomForRotation(const QRectF& r)
{
    if (r.isEmpty()) return;
    // The grid is turned back into the scroll view's own axes, and the upright box around it is
    // what the picture must cover. A 300 x 300 grid at 45 degrees needs about 424 x 424, so a 1000
    // x 800 picture needs a zoom of at least 0.53, from its height.
    const QRectF turned = CropFrameMath::rotated(r, -totalAngle(), pivot());
    const QSizeF size = imageSize();
    const double fitsWidth = turned.width() / size.width();
    const double fitsHeight = turned.height() / size.height();
    m_scroll.setMinimumZoomScale(std::max({gridFitScale(), fitsWidth, fitsHeight}));
    const QSizeF content = m_scroll.contentSize();
    // Outside a dial turn, a picture that already covers the box keeps its zoom. With a remembered
    // starting zoom the other branch always runs, so the zoom grows as the angle demands and falls
    // back to its starting value when the dial returns.
    if (!(m_startRotatingZoom > 0) && content.width() >= turned.width() && content.height() >= turned.height()) {
        setContentInsets(turned);
    } else {
        m_scroll.setZoomScale(std::max({m_startRotatingZoom, fitsWidth, fitsHeight}));
        setContentInsets(turned);
    }
    // The picture keeps covering the grid.
    m_scroll.setContentOffset(m_scroll.clamped(m_scroll.contentOffset()));
}

void CropCanvasModel::layout(const QSizeF& bounds)
{
    // A change still gliding ends first: it was aimed at the old bounds.
    m_glide.finish();
    // The picture point under the grid's centre, taken before the pivot moves with the bounds.
    const bool placed = !m_grid.isEmpty() && std::isfinite(m_grid.width() / m_grid.height());
    const QPointF gridPoint = placed ? pictureToCanvas().inverted().map(m_grid.center()) : QPointF();
    m_bounds = bounds;
    m_scroll.setBoundsSize(bounds);
    if (!insetArea().isEmpty()) {
        if (!placed) {
            // Nothing was placed yet (no size until now): place as the host's ratio asks.
            const double ratio = m_aspectRatio > 0 ? m_aspectRatio : imageRatio();
            const QRectF target = maxGridRect(ratio);
            placeGrid(target);
            adjustZoomForRotation(target);
        } else {
            // Uses the grid's present ratio, not the requested one, so a freely dragged shape
            // survives a resize.
            keepContentUnderGrid(maxGridRect(m_grid.width() / m_grid.height()), gridPoint);
        }
    }
    m_editing.endWithoutRefit();
    m_overlay.resetVisibility();
}

void CropCanvasModel::keepContentUnderGrid(const QRectF& target, const QPointF& gridPoint)
{
    // Grid and picture grow or shrink together, so every resize (and the first real size) leaves
    // the same part of the picture under the grid; a crop then takes exactly what was chosen.
    const double s = target.width() / m_grid.width();
    const QRectF turned = CropFrameMath::rotated(target, -totalAngle(), pivot());
    m_scroll.setMinimumZoomScale(std::min(target.width() / imageSize().width(), s * m_scroll.minimumZoomScale()));
    setContentInsets(turned);
    m_scroll.setZoomScale(s * m_scroll.zoomScale());
    const QPointF shown = viewTransform().inverted().map(target.center());
    // The remembered picture point, scaled by the new zoom, has to land where the grid's centre
    // falls in the unturned axes. Point (1000, 800) at zoom 0.3 is (300, 240); shown at (200,
    // 150), it needs offset (100, 90). The zoom must therefore be set before this line.
    m_scroll.setContentOffset(gridPoint * m_scroll.zoomScale() - shown);
    setGrid(target);
}

void CropCanvasModel::replaceImage(std::optional<Image> image)
{
    m_image = std::move(image);
    m_scroll.setZoomingContentSize(imageSize());
    emitChanged();
}

// Starts afresh: a null picture is stored as none, and the closing reset() clears the turn and
// places the grid for the new ratio. The flags must be cleared before that, or reset() would
// mirror the new picture.
void CropCanvasModel::setImage(std::optional<Image> image)
{
    // The mirror flags belong to the outgoing picture.
    m_flipH = false;
    m_flipV = false;
    m_scroll.setMinimumZoomScale(1);
    m_scroll.setZoomScale(1);
    if (image && image->isNull()) image.reset();
    replaceImage(std::move(image));
    reset(false);
}

void CropCanvasModel::reset(bool animated)
{
    m_editing.endWithoutRefit();
    const QRectF target = maxGridRect(imageRatio());
    if (m_orientation != CropImageOrientation::up) m_overlay.hideForMove();
    m_overlay.hideGridLines();
    auto changes = [this, target] {
        // Mirroring a second time restores the picture, so the flags are all that is needed to
        // undo earlier flips.
        if (m_flipH) {
            m_flipH = false;
            if (m_image) replaceImage(CropImageRendering::flippedHorizontally(*m_image));
        }
        if (m_flipV) {
            m_flipV = false;
            if (m_image) replaceImage(CropImageRendering::flippedVertically(*m_image));
        }
        m_orientation = CropImageOrientation::up;
        m_angle = 0;
        applyRotationTransforms();
        emit dialDegreesReset();
        // Without a usable area the placing is left to the next layout().
        if (!insetArea().isEmpty()) placeGrid(target);
    };
    if (animated) {
        animateChange(changes, [this] { m_overlay.showAfterMove(); });
    } else {
        changes();
        m_overlay.showAfterMove();
    }
}

void CropCanvasModel::setAspectRatio(double ratio)
{
    // A ratio that is not finite becomes 0, which stands for a free shape; the grid then stays as
    // it is and only the highlighting is cleared.
    m_aspectRatio = std::isfinite(ratio) ? ratio : 0;
    if (!(m_aspectRatio > 0)) {
        m_overlay.highlightSides({});
        return;
    }
    m_overlay.setAllLinesWidth(GridGeometry::kHighlightedLineWidth);
    // The ratio is already stored, so the first layout() with a real size will place the grid by
    // it.
    if (insetArea().isEmpty()) return;
    const QRectF target = maxGridRect(m_aspectRatio);
    animateChange([this, target] {
        adjustZoomForRotation(target);
        setGrid(target);
    });
}

void CropCanvasModel::rotateOrientation(CropImageOrientation from, CropImageOrientation to)
{
    if (m_grid.isEmpty() || insetArea().isEmpty()) {
        m_orientation = to;
        return;
    }
    // Read before the orientation changes, because without a running glide it comes from that
    // orientation; it gives the animation the angle to start from.
    const double shownBefore = shownAngle();
    m_orientation = to;
    const double turn = (orientationDegrees(to) - orientationDegrees(from)) * kRadiansPerDegree;
    // A 300 x 200 grid after a quarter turn measures 200 x 300, ratio 0.667. If the largest grid
    // of that ratio is 360 x 540, k is 360 / 200 = 1.8, and the picture is enlarged by the same
    // factor.
    const QSizeF turned = QTransform().rotateRadians(turn).mapRect(QRectF(QPointF(), m_grid.size())).size();
    const double c = std::abs(turned.width() / turned.height());
    const QRectF target = maxGridRect(c);
    double k = target.width() / std::abs(turned.width());
    // The enlargement stops at the maximum zoom, even if the grid itself grows further.
    if (k * m_scroll.zoomScale() > m_scroll.maximumZoomScale()) k = m_scroll.maximumZoomScale() / m_scroll.zoomScale();
    const QRectF fromGrid = CropFrameMath::rotated(m_grid, -(m_angle + orientationAngle(from)), pivot());
    const QRectF toGrid = CropFrameMath::rotated(target, -(m_angle + orientationAngle(to)), pivot());
    const QPointF offset = m_scroll.contentOffset();
    // A fixed ratio turns with the grid, so 3:2 becomes 2:3. This precedes the minimum below
    // because gridFitScale() reads the stored ratio.
    if (m_aspectRatio > 0) setAspectRatio(c);
    const QSizeF size = imageSize();
    const double minimum = std::max({gridFitScale(), toGrid.width() / size.width(), toGrid.height() / size.height()});
    if (from != to) m_overlay.hideForMove();
    m_overlay.hideGridLines();
    emitChanged();
    ++m_pendingTurns;
    animateChange([this, target, minimum, k, fromGrid, toGrid, offset] {
        setGrid(target);
        applyRotationTransforms();
        m_scroll.setMinimumZoomScale(minimum);
        m_scroll.setZoomScale(k * m_scroll.zoomScale());
        // Keeps the picture point at the old box's corner on the new box's corner. With k 1.8, old
        // corner 100, offset 40 and new corner 60, the offset becomes 1.8 * 140 - 60 = 192.
        m_scroll.setContentOffset(QPointF(k * (fromGrid.x() + offset.x()) - toGrid.x(), k * (fromGrid.y() + offset.y()) - toGrid.y()));
        setContentInsets(toGrid);
    }, [this] {
        // Grid and dial come back once every running turn has ended.
        if (--m_pendingTurns > 0) return;
        m_overlay.showAfterMove();
    }, shownBefore);
}

void CropCanvasModel::rotateLeft()
{
    rotateOrientation(m_orientation, orientationTurnedLeft(m_orientation));
}

void CropCanvasModel::rotateRight()
{
    rotateOrientation(m_orientation, orientationTurnedRight(m_orientation));
}

// Mirrors the picture itself, not the canvas, so grid, zoom and angle stay; the flag records it
// for reset().
void CropCanvasModel::flipHorizontally()
{
    m_flipH = !m_flipH;
    replaceImage(m_image ? CropImageRendering::flippedHorizontally(*m_image) : std::nullopt);
}

void CropCanvasModel::flipVertically()
{
    m_flipV = !m_flipV;
    replaceImage(m_image ? CropImageRendering::flippedVertically(*m_image) : std::nullopt);
}

std::optional<Image> CropCanvasModel::croppedImage() const
{
    if (!m_image || m_grid.isEmpty()) return std::nullopt;
    const std::optional<QImage> upright = CropImageRendering::fixedOrientationImage(*m_image);
    if (!upright) return std::nullopt;
    const double z = m_scroll.zoomScale();
    const QSizeF view = imageSize();
    const QPointF centre(view.width() / 2, view.height() / 2);
    // The picture centred on the origin, to the crop centred on the origin, in canvas points:
    // exactly what the canvas shows under the grid.
    const QTransform toCrop = QTransform::fromTranslate(centre.x(), centre.y()) * pictureToCanvas()
                              * QTransform::fromTranslate(-m_grid.center().x(), -m_grid.center().y());
    // The grid's width divided by the zoom is the crop's width in picture points, free of the
    // screen scale: 300 at zoom 0.1 is 3000.
    const auto bitmap = CropImageRendering::transformedImage(*upright, toCrop, m_grid.width() / z, m_grid.size(), view);
    if (!bitmap) return std::nullopt;
    return Image(*bitmap, 1.0);
}

void CropCanvasModel::updateEditingState()
{
    m_editing.update();
}

void CropCanvasModel::timerTriggered()
{
    // Turning to the same orientation is a turn by zero: the grid keeps its shape but grows to the
    // largest size that fits, and the picture scales with it.
    rotateOrientation(m_orientation, m_orientation);
}

void CropCanvasModel::touchesBegan()
{
    m_editing.setTouchesBegan(true);
    updateEditingState();
}

void CropCanvasModel::touchesEnded()
{
    m_editing.setTouchesBegan(false);
    updateEditingState();
}

void CropCanvasModel::moveGridOverPicture(const QPointF& step)
{
    if (!m_image || step.isNull()) return;
    touchesBegan();
    // The offset is in the turned scroll view's own axes.
    const QTransform turn = viewTransform();
    // Only the turning part is inverted, since a step has a direction but no position. On a canvas
    // turned by 90 degrees, a step of (10, 0) becomes (0, -10) in the scroll view's axes.
    const QPointF along = QTransform(turn.m11(), turn.m12(), turn.m21(), turn.m22(), 0, 0).inverted().map(step);
    m_scroll.setContentOffset(m_scroll.clamped(m_scroll.contentOffset() + along));
    touchesEnded();
}

void CropCanvasModel::resizeGridBy(const QPointF& step)
{
    if (disableCorners || !m_image || step.isNull()) return;
    // A horizontal step moves the right border and otherwise the bottom one moves; a step with
    // both parts is handled from the right border.
    const QPointF edge = step.x() != 0 ? QPointF(m_grid.right(), m_grid.center().y()) : QPointF(m_grid.center().x(), m_grid.bottom());
    beginGridDrag(edge);
    endGridDrag(edge + step);
}

bool CropCanvasModel::shouldBeginGridDrag(const QPointF& point) const
{
    return !disableCorners && GridGeometry::isOnBorder(point, m_grid);
}

void CropCanvasModel::beginGridDrag(const QPointF& point)
{
    if (disableCorners) return;
    m_editing.setCroping(true);
    updateEditingState();
    // Drops the zoom remembered from the dial, so resizing the grid raises the zoom only when the
    // picture no longer covers it.
    m_startRotatingZoom = 0;
    m_frameStartCroping = m_grid;
    m_edge = GridGeometry::edge(point, m_grid);
    if (m_aspectRatio == 0 && GridGeometry::isSide(m_edge)) m_overlay.highlightSides({GridGeometry::sideOf(m_edge)});
    moveGrid(point);
}

void CropCanvasModel::moveGrid(const QPointF& point)
{
    if (disableCorners) return;
    // Computed from the grid as it was when the drag began, so rounding and limits do not add up
    // over many moves.
    const QRectF r = CropFrameMath::movedGrid(m_frameStartCroping, insetArea(), m_aspectRatio, m_edge, point);
    adjustZoomForRotation(r);
    setGrid(r);
}

void CropCanvasModel::endGridDrag(const QPointF& point)
{
    if (disableCorners) return;
    m_editing.setCroping(false);
    updateEditingState();
    if (m_aspectRatio == 0) m_overlay.highlightSides({});
    moveGrid(point);
}

void CropCanvasModel::degreesViewDidBeginRotating()
{
    m_editing.setRotating(true);
    // Remembered only if none is held, so several dial turns in a row share one starting zoom; a
    // grid drag or a finished zoom clears it.
    if (m_startRotatingZoom == 0) m_startRotatingZoom = m_scroll.zoomScale();
    updateEditingState();
}

void CropCanvasModel::degreesViewDidRotateTo(double degrees)
{
    m_angle = degrees * kRadiansPerDegree;
    applyRotationTransforms();
    adjustZoomForRotation(m_grid);
}

void CropCanvasModel::degreesViewDidEndRotating()
{
    m_editing.setRotating(false);
    updateEditingState();
}

void CropCanvasModel::scrollViewDidScroll(ScrollModel&)
{
    emitChanged();
}

void CropCanvasModel::scrollViewDidZoom(ScrollModel&)
{
    emitChanged();
}

void CropCanvasModel::scrollViewDidEndZooming(ScrollModel&, double)
{
    // The zoom just chosen replaces the one remembered from the dial, which would otherwise pull
    // the picture back at the next turn.
    m_startRotatingZoom = 0;
    updateEditingState();
}

} // namespace ornivel
