#pragma once

#include "features/roads/crop_outpaint/geometry/OrnivelUncropAspectRatio.h"
#include "features/roads/crop_outpaint/geometry/UncropEdgeConstants.h"
#include "features/roads/crop_outpaint/uncrop/ResizableView.h"
#include "features/roads/crop_outpaint/uncrop/ResizableViewDelegate.h"
#include "features/roads/crop_outpaint/uncrop/UncropCanvasView.h"
#include "platform/core/Image.h"
#include "platform/kit/controllers/ViewController.h"

#include <QPointer>

#include <optional>

namespace ornivel {

class DraggableResizableImageView;
class GridLinesView;

// The uncrop canvas: the picture inside a resizable outline whose uncovered area is what
// generation will fill. Both the outline and the picture view are kept as layout constants
// relative to the container (leading and top positive, trailing and bottom negative); a drag
// proposes constants, which are taken only while the outline still holds the picture and keeps
// clear of the container's margins.
class OrnivelUncropViewController : public ViewController, public ResizableViewDelegate {
    Q_OBJECT
public:
    static constexpr double kInitialBoxAdditionalInset = 72;

    // insets: the usable area's margins, right and bottom negative (16, 16, -16, -16).
    OrnivelUncropViewController(Image image, UncropEdgeConstants insets);
    ~OrnivelUncropViewController() override;

    const UncropEdgeConstants initialContainerInsets;
    bool lastFrameUpdateStatusHolder = false;

    ResizableView& outerResizableView() { return m_outline; }
    DraggableResizableImageView& draggableImageView() const { return *m_picture; }
    GridLinesView& gridLinesView() const { return *m_grid; }
    UncropCanvasView* containerView() const { return m_container; }

    std::optional<UncropEdgeConstants> outerConstraints() const { return m_outer; }
    std::optional<UncropEdgeConstants> draggableConstraints() const { return m_draggable; }
    QSizeF containerSize() const;
    QRectF outlineRect() const;
    QRectF pictureViewRect() const;
    // The picture's frame in the container.
    QRectF pictureFrame() const;

    // More than a point of new area in either direction.
    bool isCanvasExtended() const;
    void setShowSideHandles(const OrnivelUncropAspectRatio& ratio);
    UncropEdgeConstants insetsForAspectRatio(const OrnivelUncropAspectRatio& ratio) const;
    void setOuterConstraints(const UncropEdgeConstants& constants);
    void setDraggableConstraints(const UncropEdgeConstants& constants);
    void syncDraggableConstraintsToOuter();
    // A ratio chosen from the panel: the outline and the picture view take its largest
    // rectangle and the picture is fitted afresh.
    void applyAspectRatio(const OrnivelUncropAspectRatio& ratio);

    // The picture view drawn at one pixel per point: the picture's colours where it lies, fully
    // transparent elsewhere.
    Image canvasImage() const;

    // ResizableViewDelegate.
    void resizableViewDidBeginDragging() override;
    void resizableViewDidProposeFrame(double leading, double trailing, double top, double bottom) override;
    void resizableViewDidEndDragging() override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    // The canvas's rectangles in a container of a size.
    struct CanvasPlacement {
        QSizeF container;
        QRectF outline;
        QRectF pictureView;
        QRectF picture;
        bool operator==(const CanvasPlacement&) const = default;
    };

    void relayout();
    // A new container size: an untouched canvas is placed afresh; one the user has shaped scales.
    void containerResized(const QSizeF& size);

    Image m_image;
    ResizableView m_outline;
    DraggableResizableImageView* m_picture;
    GridLinesView* m_grid;
    QPointer<UncropCanvasView> m_container;
    std::optional<UncropEdgeConstants> m_outer;
    std::optional<UncropEdgeConstants> m_draggable;
    QSizeF m_laidOutSize;
    bool m_outlineEdited = false;
    // As the user left the canvas, and as the last resize placed it.
    std::optional<CanvasPlacement> m_userPlacement;
    CanvasPlacement m_resizedPlacement;
};

} // namespace ornivel
