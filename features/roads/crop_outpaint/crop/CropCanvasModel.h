#pragma once

#include "features/roads/crop_outpaint/crop/CropCanvasOverlay.h"
#include "features/roads/crop_outpaint/crop/CropEditingSession.h"
#include "features/roads/crop_outpaint/crop/CropPoseGlide.h"
#include "features/roads/crop_outpaint/geometry/CropImageOrientation.h"
#include "features/roads/crop_outpaint/geometry/GridGeometry.h"
#include "platform/core/Image.h"
#include "platform/kit/views/ScrollViewDelegate.h"

#include <QMarginsF>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <array>
#include <functional>
#include <optional>

namespace ornivel {

class ScrollModel;

// The crop canvas in plain code: the picture on a zooming scroll model turned about the centre of
// the inset area, the crop grid over it, the grid drags, the editing state with its one-second
// re-fit, the dial's reactions, quarter turns, mirroring and the rendering of the crop. A widget
// paints it (CropImageView); tests drive it without one.
class CropCanvasModel : public QObject, public ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr double kDurationAnimation = 0.35;
    static constexpr double kDurationWait = 1;
    static constexpr double kMaximumZoom = 10;
    static constexpr double kDefaultSide = 100;
    static inline const QSizeF kDegreesSize{300, 50};

    // scroll: the main picture's scroll model; the model becomes its delegate.
    explicit CropCanvasModel(ScrollModel& scroll, QObject* parent = nullptr);
    ~CropCanvasModel() override;

    ScrollModel& scroll() const { return m_scroll; }

    // The layout pass: new bounds, the grid re-fitted to them keeping its ratio and the part of the
    // picture under it.
    void layout(const QSizeF& bounds);
    QSizeF bounds() const { return m_bounds; }

    const std::optional<Image>& image() const { return m_image; }
    // Resets everything (not animated); a mirrored picture is shown unmirrored.
    void setImage(std::optional<Image> image);
    double aspectRatio() const { return m_aspectRatio; }
    // Above 0 locks the grid to the ratio at once; otherwise the grid stays and its lines thin.
    void setAspectRatio(double ratio);
    QMarginsF insetGrid() const { return m_insetGrid; }
    // Takes effect at the next layout pass.
    void setInsetGrid(const QMarginsF& inset) { m_insetGrid = inset; }
    bool disableCorners = false;

    double angle() const { return m_angle; }
    double degrees() const;
    void setDegrees(double degrees);
    CropImageOrientation orientation() const { return m_orientation; }
    bool isFlipHorizontally() const { return m_flipH; }
    bool isFlipVertically() const { return m_flipV; }

    void reset(bool animated);
    void rotateLeft();
    void rotateRight();
    void flipHorizontally();
    void flipVertically();
    // The part of the picture under the grid, at the picture's own point resolution; nothing
    // without a picture or when the size is not usable.
    std::optional<Image> croppedImage() const;

    // Geometry.
    QSizeF imageSize() const;
    double imageRatio() const;
    QRectF insetArea() const;
    QPointF pivot() const { return insetArea().center(); }
    double totalAngle() const;
    QRectF maxGridRect(double ratio) const;
    double gridFitScale() const;
    QRectF gridFrame() const { return m_grid; }
    QRectF dialFrame() const { return m_dialFrame; }
    // Unzoomed picture to canvas: zoom and offset, then the turn about the pivot.
    QTransform pictureToCanvas() const;
    QTransform viewTransform() const;
    // The turn the painter shows: the total angle, or where a quarter turn has got to.
    double shownAngle() const;

    // Opacities and line widths the painter reads.
    double gridLinesAlpha() const { return m_overlay.gridLinesAlpha(); }
    double overlayAlpha() const { return m_overlay.overlayAlpha(); }
    double dialAlpha() const { return m_overlay.dialAlpha(); }
    // The blurred backdrop between the dimmed picture and the one under the grid: made by the
    // first edit, faded out by every edit.
    bool hasBlurLayer() const { return m_overlay.hasBlurLayer(); }
    double blurAlpha() const { return m_overlay.blurAlpha(); }
    const std::array<double, 4>& outerLineWidths() const { return m_overlay.outerLineWidths(); }

    // Editing.
    bool isEditing() const { return m_editing.isEditing(); }
    bool isTouchesBegan() const { return m_editing.isTouchesBegan(); }
    bool isCroping() const { return m_editing.isCroping(); }
    bool isRotating() const { return m_editing.isRotating(); }
    bool hasPendingRefit() const { return m_editing.hasPendingRefit(); }
    double startRotatingZoom() const { return m_startRotatingZoom; }
    void touchesBegan();
    void touchesEnded();
    // The keyboard's edits, by a step in canvas points, each one edit with the re-fit a second
    // later: the grid moves over the picture (the picture moves the other way under it, at any
    // turn), or its right edge (a sideways step) or bottom edge moves by the step.
    void moveGridOverPicture(const QPointF& step);
    void resizeGridBy(const QPointF& step);
    // The grid recogniser begins only on the grid's border band (and not with corners disabled).
    bool shouldBeginGridDrag(const QPointF& point) const;
    void beginGridDrag(const QPointF& point);
    void moveGrid(const QPointF& point);
    void endGridDrag(const QPointF& point);
    GridEdge edgePanGrid() const { return m_edge; }

    // The dial's reports.
    void degreesViewDidBeginRotating();
    void degreesViewDidRotateTo(double degrees);
    void degreesViewDidEndRotating();

    // ScrollViewDelegate.
    void scrollViewDidScroll(ScrollModel&) override;
    void scrollViewDidZoom(ScrollModel&) override;
    void scrollViewWillBeginZooming(ScrollModel&) override { updateEditingState(); }
    void scrollViewWillBeginDragging(ScrollModel&) override { updateEditingState(); }
    void scrollViewDidEndDragging(ScrollModel&, bool) override { updateEditingState(); }
    void scrollViewWillBeginDecelerating(ScrollModel&) override { updateEditingState(); }
    void scrollViewDidEndDecelerating(ScrollModel&) override { updateEditingState(); }
    void scrollViewDidEndScrollingAnimation(ScrollModel&) override { updateEditingState(); }
    void scrollViewDidEndZooming(ScrollModel&, double) override;

    void updateEditingState();
    // The re-fit timer's action: grid and picture grow to the largest grid of the grid's ratio.
    void timerTriggered();

signals:
    void didBeginEditing();
    void didEndEditing();
    // Something the painter shows changed.
    void changed();
    // The dial goes back to 0 (reset).
    void dialDegreesReset();

private:
    friend class CropPoseGlide;

    // Makes the change at once and glides the painted pose there over the animation's duration.
    // fromAngle: the turn shown before the change, when the change has already moved it.
    void animateChange(const std::function<void()>& change, const std::function<void()>& done = {},
                       std::optional<double> fromAngle = std::nullopt)
    {
        m_glide.run(kDurationAnimation, change, done, fromAngle);
    }
    void setContentInsets(const QRectF& rect);
    void fitImage(double ratio);
    void placeGrid(const QRectF& rect);
    // Moves the grid to target with the picture point gridPoint at its centre, zooming by as much
    // as the grid grows.
    void keepContentUnderGrid(const QRectF& target, const QPointF& gridPoint);
    void applyRotationTransforms();
    void adjustZoomForRotation(const QRectF& rect);
    void setGrid(const QRectF& rect);
    void rotateOrientation(CropImageOrientation from, CropImageOrientation to);
    void replaceImage(std::optional<Image> image);
    void emitChanged() { emit changed(); }

    ScrollModel& m_scroll;
    QSizeF m_bounds;
    std::optional<Image> m_image;
    double m_aspectRatio = 0;
    double m_angle = 0;
    CropImageOrientation m_orientation = CropImageOrientation::up;
    bool m_flipH = false;
    bool m_flipV = false;
    double m_startRotatingZoom = 0;
    QRectF m_frameStartCroping;
    QMarginsF m_insetGrid;
    GridEdge m_edge = GridEdge::top;
    QRectF m_grid;
    QRectF m_dialFrame;
    int m_pendingTurns = 0;
    CropCanvasOverlay m_overlay;
    CropEditingSession m_editing;
    CropPoseGlide m_glide;
};

} // namespace ornivel
