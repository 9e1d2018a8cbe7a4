/*
 * Turns a one-finger drag into whole-number vertical steps for a callback. The recogniser is its
 * own delegate: it turns down presses over widgets that take drags themselves, then checks
 * direction and room to scroll before beginning. After that the action added in the constructor
 * passes on each step.
 */
#include "platform/kit/input/VerticalDragRecognizer.h"

#include <QWidget>

#include <cmath>

namespace ornivel {

VerticalDragRecognizer::VerticalDragRecognizer(QWidget* view, std::function<bool()> scrolls, std::function<void(int dy)> moved)
    : PanGestureRecognizer(view), m_scrolls(std::move(scrolls))
{
    setMaximumNumberOfTouches(1);
    setDelegate(this);
    addAction([moved = std::move(moved)](GestureRecognizer& recognizer) {
        auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
        if (pan.state() != GestureState::Began && pan.state() != GestureState::Changed) return;
        const int dy = int(std::lround(pan.translation().y()));
        if (dy == 0) return;
        // Only the whole part is used up, so slow drags lose nothing: 3.4 reports 3 and keeps 0.4,
        // and a further 0.3 makes 0.7, which reports 1 and leaves -0.3.
        pan.setTranslation(QPointF(pan.translation().x(), pan.translation().y() - dy));
        moved(dy);
    });
}

bool VerticalDragRecognizer::gestureRecognizerShouldBegin(GestureRecognizer&)
{
    const QPointF moved = translation();
    // An exact diagonal does not begin, and an empty test counts as room to scroll.
    return std::abs(moved.y()) > std::abs(moved.x()) && (!m_scrolls || m_scrolls());
}

bool VerticalDragRecognizer::takesOwnDrags(const QWidget* widget)
{
    if (widget->property(kTakesOwnDrags).toBool()) return true;
    // Matched by class name through Qt's meta-objects, subclasses included, so renaming a class
    // means changing its string here.
    static const char* const kinds[] = {"QAbstractSlider", "QLineEdit", "QAbstractSpinBox", "ornivel::Slider",
                                        "ornivel::ZoomCanvasView", "ornivel::RasterCanvasView", "ornivel::SheetGrabber"};
    for (const char* kind : kinds)
        if (widget->inherits(kind)) return true;
    // Scroll areas scroll themselves; those of the kit give the drag on when they cannot.
    return widget->inherits("QAbstractScrollArea") && !widget->inherits("ornivel::ScrollView")
        && !widget->inherits("ornivel::CollectionView");
}

bool VerticalDragRecognizer::gestureRecognizerShouldReceive(GestureRecognizer&, const QPointF& point)
{
    // Climbs from the innermost child, so a plain child inside a slider is refused too; the view
    // itself is not tested.
    for (QWidget* w = view()->childAt(point.toPoint()); w && w != view(); w = w->parentWidget())
        if (takesOwnDrags(w)) return false;
    return true;
}

} // namespace ornivel
