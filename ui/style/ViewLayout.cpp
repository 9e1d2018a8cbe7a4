/*
 * Turns layout requests such as filling, centring, fixed sizes and aspect fits into rules on the
 * placed view's ViewPins. The rules stay with the view, so asking again for the same attribute
 * replaces the earlier rule instead of adding a second one. Edge rules are measured from the
 * superview or a given container, so the view needs its parent before they can place it.
 * addScrollView builds on the same helpers and adds a small event filter for the height of
 * sideways content.
 */
#include "ui/style/ViewLayout.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/views/ScrollView.h"
#include "ui/style/PinnedContentLayout.h"
#include "ui/style/ViewPins.h"

#include <QEvent>
#include <QScrollBar>

#include <cmath>

namespace ornivel {

namespace {
// A null reference means the superview. Right and bottom insets change sign because constants are
// added to the reference's edge: insets of 8 in a container 100 wide give edges at 8 and 92, so a
// width of 84.
void pinEdges(QWidget* view, QWidget* reference, const QMarginsF& insets)
{
    ViewPins& pins = ViewPins::of(view);
    pins.pin(PinAttribute::Leading, insets.left(), reference);
    pins.pin(PinAttribute::Trailing, -insets.right(), reference);
    pins.pin(PinAttribute::Top, insets.top(), reference);
    pins.pin(PinAttribute::Bottom, -insets.bottom(), reference);
}

// Keeps a sideways-scrolling content as high as the scroll view's viewport.
class HeightFollower : public QObject {
public:
    // The content is the QObject parent, so the follower is deleted together with the widget it
    // resizes.
    HeightFollower(QWidget* viewport, QWidget* content) : QObject(content), m_content(content)
    {
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt delivers Resize after the new geometry is set, so height() is already the new height.
        if (event->type() == QEvent::Resize) m_content->setFixedHeight(static_cast<QWidget*>(watched)->height());
        return false;
    }

private:
    QWidget* m_content;
};
} // namespace

void addAndPin(QWidget* view, QWidget* container, double inset)
{
    // Reparenting comes first, because frames are worked out in the parent's coordinates. It also
    // hides the widget, hence the show() at the end.
    view->setParent(container);
    pinEdges(view, container, QMarginsF(inset, inset, inset, inset));
    // The container reports the content's minimum, as a layout around it would.
    PinnedContentLayout::hold(view);
    view->show();
}

QWidget* pinToSuperview(QWidget* view, const std::optional<QMarginsF>& insets)
{
    if (!view->parentWidget()) return view;
    pinEdges(view, nullptr, insets.value_or(QMarginsF()));
    return view;
}

void pinSubview(QWidget* view, QWidget* container)
{
    addAndPin(view, container, 0);
}

QWidget* centerInSuperview(QWidget* view)
{
    if (!view->parentWidget()) return view;
    ViewPins& pins = ViewPins::of(view);
    pins.pin(PinAttribute::CenterX, 0);
    pins.pin(PinAttribute::CenterY, 0);
    return view;
}

QWidget* constrainSize(QWidget* view, double width, double height)
{
    ViewPins& pins = ViewPins::of(view);
    pins.pin(PinAttribute::Height, height);
    pins.pin(PinAttribute::Width, width);
    return view;
}

QWidget* deactivateOwnConstraints(QWidget* view)
{
    // Uses find, not of, so that a view without rules is not given an empty rule object. Unpinning
    // does not move the view; it keeps its geometry until the rules are next applied.
    if (ViewPins* pins = ViewPins::find(view)) {
        pins->unpin(PinAttribute::Width);
        pins->unpin(PinAttribute::Height);
    }
    return view;
}

std::optional<QRectF> aspectFitRect(const QSizeF& container, double ratio)
{
    const double w = container.width();
    const double h = container.height();
    // The negated comparisons also refuse NaN, which a plain "<= 0" test would let through.
    if (!(w > 0) || !(h > 0) || !(ratio > 0) || !std::isfinite(ratio)) return std::nullopt;
    // Full width is used if the resulting height fits, otherwise full height. In 200 x 100, ratio
    // 4 gives 200 x 50 at y 25, while ratio 1 would need a height of 200 and so becomes 100 x 100
    // at x 50.
    QSizeF size = w / ratio <= h ? QSizeF(w, w / ratio) : QSizeF(h * ratio, h);
    return QRectF(QPointF((w - size.width()) / 2, (h - size.height()) / 2), size);
}

void aspectFitInside(QWidget* view, QWidget* container, double ratio)
{
    const auto fitted = aspectFitRect(QSizeF(container->size()), ratio);
    if (!fitted) {
        // A bad ratio is refused like an empty container rather than dividing by it.
        Diagnostics::log(QStringLiteral("aspectFitInside(_:atRatio:)"),
                         container->width() > 0 && container->height() > 0 ? QStringLiteral("Invalid ratio")
                                                                          : QStringLiteral("Zero frame of container"));
        return;
    }
    ViewPins& pins = ViewPins::of(view);
    // Width and height are stored as constants taken from the container's present size. A later
    // resize of the container does not change them; calling again replaces all four rules.
    pins.pin(PinAttribute::Height, fitted->height());
    pins.pin(PinAttribute::Width, fitted->width());
    pins.pin(PinAttribute::CenterX, 0, container);
    pins.pin(PinAttribute::CenterY, 0, container);
}

ScrollView* addScrollView(QWidget* receiver, Qt::Orientation axis, QWidget* content)
{
    auto* scroll = new ScrollView(receiver);
    scroll->setShowsScrollIndicators(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setContentView(content);
    // Made before the pinning and show() below, so that it sees the viewport resizes they cause.
    if (axis == Qt::Horizontal) new HeightFollower(scroll->viewport(), content);
    pinToSuperview(scroll);
    scroll->show();
    return scroll;
}

} // namespace ornivel
