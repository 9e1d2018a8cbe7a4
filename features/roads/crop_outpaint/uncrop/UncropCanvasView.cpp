/*
 * Routes touches, pinches and arrow keys to the outline and picture models, then paints those
 * models with the grid. A touch first passes Rules, which gives it to either the handle pan or the
 * picture's gestures; the recognizers' actions then forward state and movement to the model. Arrow
 * keys take the same path by playing a short pan into the models, so they follow the same limits
 * as a finger. The models are held by reference and must outlive the widget.
 */
#include "features/roads/crop_outpaint/uncrop/UncropCanvasView.h"

#include "features/roads/crop_outpaint/uncrop/DraggableResizableImageView.h"
#include "features/roads/crop_outpaint/uncrop/GridLinesView.h"
#include "features/roads/crop_outpaint/uncrop/ResizableView.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/input/ArrowKeys.h"
#include "platform/kit/input/GestureRecognizerDelegate.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/PanGestureRecognizer.h"
#include "platform/kit/input/PinchGestureRecognizer.h"
#include "ui/style/UIColor.h"

#include <QKeyEvent>
#include <QPainter>

namespace ornivel {

// Handles come before the picture, as the outline lies on top; the picture's two gestures work
// together.
class UncropCanvasView::Rules : public GestureRecognizerDelegate {
public:
    explicit Rules(UncropCanvasView& view) : m_view(view) {}
    bool gestureRecognizerShouldReceive(GestureRecognizer& recognizer, const QPointF& point) override
    {
        const auto handle = m_view.m_outline.hitTest(point);
        if (&recognizer == m_view.m_handlePan) {
            // The handle is remembered at the touch, since the finger may have left it by the time
            // the pan begins.
            m_view.m_activeHandle = handle;
            return handle.has_value();
        }
        // A touch on a handle is refused here even where the picture lies under it, so one finger
        // cannot start both drags.
        return !handle && m_view.m_picture.isImageContainerInteractive() && m_view.pictureFrame().contains(point);
    }
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override
    {
        if (&recognizer == m_view.m_handlePan) return m_view.m_activeHandle.has_value();
        // The pinch is tested again at its own location when it begins, as that can differ from
        // the point where a finger first landed.
        if (&recognizer == m_view.m_pinch)
            return m_view.m_picture.isImageContainerInteractive() && m_view.pictureFrame().contains(recognizer.location());
        return m_view.m_picture.isImageContainerInteractive();
    }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b) override
    {
        const auto picture = [this](GestureRecognizer& r) { return &r == m_view.m_picturePan || &r == m_view.m_pinch; };
        // Both have to be picture gestures: a pair that includes the handle pan gets false, which
        // keeps the picture from moving while the outline is resized.
        return picture(a) && picture(b);
    }

private:
    UncropCanvasView& m_view;
};

UncropCanvasView::UncropCanvasView(ResizableView& outline, DraggableResizableImageView& picture, GridLinesView& grid,
                                   QWidget* parent)
    : QWidget(parent)
    , m_outline(outline)
    , m_picture(picture)
    , m_grid(grid)
    , m_handlePan(new PanGestureRecognizer(this))
    , m_picturePan(new PanGestureRecognizer(this))
    , m_pinch(new PinchGestureRecognizer(this))
    , m_rules(std::make_unique<Rules>(*this))
{
    setObjectName(QStringLiteral("containerView"));
    for (GestureRecognizer* r : {static_cast<GestureRecognizer*>(m_handlePan), static_cast<GestureRecognizer*>(m_picturePan),
                                 static_cast<GestureRecognizer*>(m_pinch)})
        r->setDelegate(m_rules.get());
    // The handle is cleared only after the final state has been passed on; clearing it first would
    // keep the outline from ending its drag. The repaint is asked for here because the outline,
    // unlike the picture and grid, has no changed signal.
    m_handlePan->addAction([this](GestureRecognizer&) {
        if (m_activeHandle) m_outline.handlePan(*m_activeHandle, m_handlePan->state(), m_handlePan->translation());
        if (m_handlePan->state() == GestureState::Ended || m_handlePan->state() == GestureState::Cancelled) m_activeHandle.reset();
        update();
    });
    m_picturePan->addAction([this](GestureRecognizer&) { m_picture.handlePan(m_picturePan->state(), m_picturePan->translation()); });
    m_pinch->addAction([this](GestureRecognizer&) {
        const GestureState state = m_pinch->state();
        if (state == GestureState::Began) m_lastPinchScale = 1;
        // The recognizer's scale runs from the start of the pinch, while the picture is given the
        // factor since the last call: scales of 1.2 and then 1.5 give steps of 1.2 and 1.25. A
        // last scale of zero gives a step of 1 instead of a division by zero.
        const double step = m_lastPinchScale > 0 ? m_pinch->scale() / m_lastPinchScale : 1;
        m_lastPinchScale = m_pinch->scale();
        m_picture.handlePinch(state, state == GestureState::Cancelled ? 1 : step);
    });
    setFocusPolicy(Qt::StrongFocus);
    Accessibility::setRole(this, Accessibility::Role::Canvas);
    setAccessibleName(localized(QStringLiteral("Outpaint frame")));
    setAccessibleDescription(localized(QStringLiteral(
        "Arrow keys move the frame over the picture, Shift with them in larger steps. Ctrl with the arrow keys makes it wider, narrower, taller or shorter.")));
    connect(&m_picture, &DraggableResizableImageView::changed, this, qOverload<>(&QWidget::update));
    connect(&m_grid, &GridLinesView::changed, this, qOverload<>(&QWidget::update));
}

// Defined here because the unique_ptr needs the complete Rules type to delete it, and the header
// only declares it.
UncropCanvasView::~UncropCanvasView() = default;

void UncropCanvasView::setPictureViewRect(const QRectF& rect)
{
    m_pictureView = rect;
    update();
}

QRectF UncropCanvasView::pictureFrame() const
{
    // The container frame is relative to the picture view: a container at (10, 5) in a view at
    // (20, 40) lies at (30, 45) in this widget.
    return m_picture.imageContainerFrame().translated(m_pictureView.topLeft());
}

bool UncropCanvasView::event(QEvent* event)
{
    // The arrows are the frame's while it has the focus, whatever shortcut they make.
    return ArrowKeys::claimsShortcut(event) || QWidget::event(event);
}

void UncropCanvasView::keyPressEvent(QKeyEvent* event)
{
    const std::optional<ArrowKeys::Step> arrow = ArrowKeys::step(*event);
    if (!arrow) return QWidget::keyPressEvent(event);
    if (arrow->resizes) resizeOutlineBy(arrow->by);
    else moveOutlineOverPicture(arrow->by);
    event->accept();
}

void UncropCanvasView::moveOutlineOverPicture(const QPointF& step)
{
    // As a drag of the picture the other way: it springs back inside the outline where it would leave it.
    m_picture.handlePan(GestureState::Began, QPointF());
    // The whole step arrives with Ended, with no Changed before it. A step of (10, 0) pans the
    // picture by -10, which leaves the outline 10 further right over it.
    m_picture.handlePan(GestureState::Ended, -step);
}

void UncropCanvasView::resizeOutlineBy(const QPointF& step)
{
    using Handle = ResizableViewHandlePosition;
    // A horizontal step takes the right edge, any other the bottom one.
    Handle handle = step.x() != 0 ? Handle::right : Handle::bottom;
    // A locked ratio shows only the corners.
    if (m_outline.isHandleHidden(handle)) handle = Handle::bottomRight;
    // Began stores the frame that Changed measures from, Changed makes the proposal, and Ended
    // closes the drag without using the step.
    m_outline.handlePan(handle, GestureState::Began, QPointF());
    m_outline.handlePan(handle, GestureState::Changed, step);
    m_outline.handlePan(handle, GestureState::Ended, step);
    update();
}

void UncropCanvasView::paintPictureView(QPainter& painter) const
{
    // The painter's origin must already be at the picture view's top left, as paintEvent arranges.
    m_picture.paint(painter);
}

void UncropCanvasView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), UIColor::orNeutral(UIColor::surface()).resolved(this));
    const QRectF outline = m_outline.frame();
    painter.fillRect(outline, UIColor::orNeutral(UIColor::surfaceContainerLow()).resolved(this));
    // The shift applies to the picture alone; the grid and handles are drawn in widget
    // coordinates, after it so that they lie on top.
    painter.save();
    painter.translate(m_pictureView.topLeft());
    paintPictureView(painter);
    painter.restore();
    m_grid.paint(painter, outline, this);
    m_outline.paint(painter, this);
}

void UncropCanvasView::resizeEvent(QResizeEvent*)
{
    emit resized(QSizeF(size()));
}

} // namespace ornivel
