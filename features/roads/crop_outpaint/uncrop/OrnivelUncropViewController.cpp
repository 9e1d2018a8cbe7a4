/*
 * Runs the uncrop canvas by keeping two sets of edge constants, one for the outline and one for
 * the picture view, and turning them into rectangles for the current container size. While a
 * handle is dragged just the outline's constants change; the end of the drag copies them to the
 * picture view and shifts the picture so that it stays still on screen. relayout() is the common
 * step that pushes the constants to the outline, the picture and the canvas widget. Container
 * resizes either place the canvas afresh or scale what the user shaped, and canvasImage() renders
 * the result for generation.
 */
#include "features/roads/crop_outpaint/uncrop/OrnivelUncropViewController.h"

#include "features/roads/crop_outpaint/geometry/FittedFrameUtility.h"
#include "features/roads/crop_outpaint/geometry/UncropFrameMath.h"
#include "features/roads/crop_outpaint/uncrop/DraggableResizableImageView.h"
#include "features/roads/crop_outpaint/uncrop/GridLinesView.h"
#include "features/roads/crop_outpaint/uncrop/UncropCanvasView.h"
#include "platform/kit/services/Haptics.h"
#include "ui/style/UIColor.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

// Members are built in declaration order, so m_image is filled before m_picture copies from it.
// The picture and the grid are QObject children of this controller, which deletes them. Four grid
// lines each way, the outer ones on the border, split the outline into thirds.
OrnivelUncropViewController::OrnivelUncropViewController(Image image, UncropEdgeConstants insets)
    : initialContainerInsets(insets)
    , m_image(std::move(image))
    , m_picture(new DraggableResizableImageView(m_image, this))
    , m_grid(new GridLinesView(4, 4, UIColor::orNeutral(UIColor::surfaceContainerHigh()), UIColor::orNeutral(UIColor::primary()),
                               1, 1, this))
{
}

// The outline is a member and outlives this body, so it is detached from a delegate that is
// already being torn down.
OrnivelUncropViewController::~OrnivelUncropViewController()
{
    m_outline.setDelegate(nullptr);
}

void OrnivelUncropViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("OrnivelUncropViewController"));
    m_container = new UncropCanvasView(m_outline, *m_picture, *m_grid, root);
    // The container fills the view.
    auto* fill = new QVBoxLayout(root);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_container);
    connect(m_container, &UncropCanvasView::resized, this, [this](const QSizeF& size) { containerResized(size); });
    setView(root);
}

void OrnivelUncropViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_outline.setDelegate(this);
    // The grid starts hidden, without a fade.
    m_grid->animateGridLinesVisibility = false;
    m_grid->setGridVisible(false);
    m_grid->animateGridLinesVisibility = true;
    // The free outline, 72 points inside the margins (less in a very small container).
    const UncropEdgeConstants start = insetsForAspectRatio(OrnivelUncropAspectRatio::free());
    // From here on the constraint setters take effect; they ignore calls while these values are
    // unset.
    m_outer = start;
    m_draggable = start;
    relayout();
}

QSizeF OrnivelUncropViewController::containerSize() const
{
    return m_container ? QSizeF(m_container->size()) : QSizeF();
}

QRectF OrnivelUncropViewController::outlineRect() const
{
    return m_outer ? m_outer->rect(containerSize()) : QRectF();
}

QRectF OrnivelUncropViewController::pictureViewRect() const
{
    return m_draggable ? m_draggable->rect(containerSize()) : QRectF();
}

// The picture's frame is relative to its view: with the view at (16, 88), a frame at (10, 0) lies
// at (26, 88) in the container.
QRectF OrnivelUncropViewController::pictureFrame() const
{
    return m_picture->imageContainerFrame().translated(pictureViewRect().topLeft());
}

void OrnivelUncropViewController::relayout()
{
    if (!m_container) return;
    m_outline.setSuperviewSize(containerSize());
    m_outline.setFrame(outlineRect());
    const QRectF picture = pictureViewRect();
    m_container->setPictureViewRect(picture);
    // With an empty container there is no usable rectangle, so the picture keeps its last size and
    // frame.
    if (!containerSize().isEmpty()) m_picture->setBoundsSize(picture.size());
    m_container->update();
}

void OrnivelUncropViewController::containerResized(const QSizeF& size)
{
    if (size.isEmpty()) return relayout();
    // The widget already has its new size, so the old rectangles can be rebuilt only from the size
    // remembered here.
    const QSizeF before = m_laidOutSize;
    m_laidOutSize = size;
    if (!m_outer || !m_draggable) return relayout();
    const QRectF outline = m_outer->rect(before);
    // The first size, a canvas untouched since its ratio placed it, or one too small to hold an
    // outline: placed afresh for this size.
    if (before.isEmpty() || !outline.isValid() || (!m_outlineEdited && !m_picture->isMovedByUser()))
        return applyAspectRatio(m_outline.aspectRatio);
    // Once the user has shaped it, the whole canvas scales about the usable area's centre, so the
    // outline keeps its shape and the picture its place in it: what the user extended is sent. It
    // scales from the size the user left it at, so a window made smaller and larger again gives
    // back exactly that canvas.
    const QRectF pictureView = m_draggable->rect(before);
    const CanvasPlacement current{before, outline, pictureView, m_picture->imageContainerFrame().translated(pictureView.topLeft())};
    // If the canvas still equals what the last resize produced, the user has not touched it since
    // and the older starting point stays. Otherwise the current canvas becomes the new starting
    // point. Going from 800 to 400 and back to 800 wide thus scales from the 800 canvas both
    // times, with no rounding piling up.
    if (!m_userPlacement || !(current == m_resizedPlacement)) m_userPlacement = current;
    const CanvasPlacement& from = *m_userPlacement;
    const QTransform scaled = UncropFrameMath::scaledWithContainer(from.container, size, initialContainerInsets);
    const QRectF newView = scaled.mapRect(from.pictureView);
    m_outer = UncropEdgeConstants::of(scaled.mapRect(from.outline), size);
    m_draggable = UncropEdgeConstants::of(newView, size);
    // Set before relayout(), which would otherwise check the old frame against the new bounds and
    // pull it in. Subtracting the view's corner turns container coordinates back into the view's
    // own.
    m_picture->setImageContainerFrame(scaled.mapRect(from.picture).translated(-newView.topLeft()));
    relayout();
    // Read back after relayout(), which may have corrected the picture, so that the next
    // comparison sees what was really placed.
    m_resizedPlacement = {size, outlineRect(), pictureViewRect(), pictureFrame()};
}

bool OrnivelUncropViewController::isCanvasExtended() const
{
    return UncropFrameMath::isCanvasExtended(m_outline.frame().size(), m_picture->imageContainerFrame().size());
}

void OrnivelUncropViewController::setShowSideHandles(const OrnivelUncropAspectRatio& ratio)
{
    m_outline.showSideHandles = ratio.isFree();
    if (m_container) m_container->update();
}

UncropEdgeConstants OrnivelUncropViewController::insetsForAspectRatio(const OrnivelUncropAspectRatio& ratio) const
{
    const QSizeF container = containerSize();
    return UncropFrameMath::insetsForAspectRatio(ratio, container, initialContainerInsets,
                                                 UncropFrameMath::additionalInset(container, initialContainerInsets, kInitialBoxAdditionalInset));
}

// Moves the outline alone; the picture view keeps its rectangle until
// syncDraggableConstraintsToOuter().
void OrnivelUncropViewController::setOuterConstraints(const UncropEdgeConstants& constants)
{
    if (!m_outer) return;
    m_outer = constants;
    relayout();
}

void OrnivelUncropViewController::setDraggableConstraints(const UncropEdgeConstants& constants)
{
    if (!m_draggable) return;
    m_draggable = constants;
    relayout();
}

void OrnivelUncropViewController::syncDraggableConstraintsToOuter()
{
    if (!m_draggable) return;
    if (m_outer) m_draggable = m_outer;
    relayout();
}

void OrnivelUncropViewController::applyAspectRatio(const OrnivelUncropAspectRatio& ratio)
{
    // Kept even before the view has loaded: the first real container size applies the stored
    // ratio.
    m_outline.aspectRatio = ratio;
    setShowSideHandles(ratio);
    const UncropEdgeConstants constants = insetsForAspectRatio(ratio);
    if (m_outer) m_outer = constants;
    if (m_draggable) m_draggable = constants;
    // Must be set before relayout(), since setBoundsSize() reads it to decide on a fresh fit.
    m_picture->shouldUpdateFrameOnBoundsChange = true;
    m_outlineEdited = false;
    m_userPlacement.reset();
    relayout();
}

Image OrnivelUncropViewController::canvasImage() const
{
    const QSizeF size = pictureViewRect().size();
    const QSize pixels(int(std::lround(size.width())), int(std::lround(size.height())));
    if (pixels.isEmpty()) return Image();
    QImage bitmap(pixels, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    // Rounding changes the size slightly, so the painter is scaled to fill the bitmap exactly: a
    // view of 300.4 x 200.6 becomes 300 x 201 pixels, drawn at 300 / 300.4 across and 201 / 200.6
    // down.
    painter.scale(pixels.width() / size.width(), pixels.height() / size.height());
    m_picture->paint(painter);
    // The painter must let go of the bitmap before it is moved away.
    painter.end();
    return Image(std::move(bitmap), 1.0);
}

void OrnivelUncropViewController::resizableViewDidBeginDragging()
{
    m_grid->setGridVisible(true);
}

void OrnivelUncropViewController::resizableViewDidProposeFrame(double leading, double trailing, double top, double bottom)
{
    const QSizeF container = containerSize();
    // The order differs from the parameters': top, leading, bottom, trailing.
    const UncropEdgeConstants proposal{top, leading, bottom, trailing};
    FittedFrameUtility fit;
    fit.testFrame = proposal.rect(container);
    fit.innerViewFrame = pictureFrame();
    fit.containerViewFrame = QRectF(QPointF(), container);
    fit.containerInsets = initialContainerInsets;
    fit.activatedPanHandlePosition = m_outline.lastActivatedPanHandlePosition;
    // A proposal that breaks either rule is dropped whole, so the outline stays at the last
    // accepted frame.
    if (fit.coversInnerFrame() && fit.staysInsideContainer()) {
        setOuterConstraints(proposal);
        lastFrameUpdateStatusHolder = true;
        return;
    }
    // One tap of the haptics when the outline first meets a limit.
    if (lastFrameUpdateStatusHolder) Haptics::shared()->impactOccurred(Haptics::Impact::Medium);
    lastFrameUpdateStatusHolder = false;
}

void OrnivelUncropViewController::resizableViewDidEndDragging()
{
    m_outlineEdited = true;
    m_grid->setGridVisible(false);
    std::optional<QRectF> moved;
    // Shifts the picture against the movement of the view's corner. If leading goes from 88 to 40,
    // a picture at x 10 moves to 58, and 88 + 10 equals 40 + 58, so it stays put on screen. This
    // must be worked out before the sync, which makes both constants equal, and applied after it,
    // because the sync's layout may correct the old frame.
    if (m_outer && m_draggable && (m_outer->leading != m_draggable->leading || m_outer->top != m_draggable->top)) {
        moved = m_picture->imageContainerFrame().translated(-(m_outer->leading - m_draggable->leading),
                                                            -(m_outer->top - m_draggable->top));
    }
    syncDraggableConstraintsToOuter();
    if (moved) m_picture->setImageContainerFrame(*moved);
}

} // namespace ornivel
