/*
 * Draws a ring around the focused control and keeps it there as things move. follow() puts event
 * filters on the target and the views around it; their moves, resizes and stacking changes lead
 * back to place(), which sets the geometry, has colorOver() choose a colour and shows the ring.
 * paintEvent() draws with the radius and colour stored by then. When the target loses the focus,
 * clear() takes the filters off again.
 */
#include "platform/kit/focus/FocusRing.h"

#include "platform/kit/base/ColorContrast.h"
#include "platform/kit/layers/LayerView.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVariant>

#include <algorithm>

namespace ornivel {

namespace {

const char* const kFrameProperty = "ornivelFocusFrame";

// The least contrast a colour reaches against the sampled pixels.
double leastContrast(const QColor& color, const QList<QColor>& under)
{
    // The highest contrast ratio there is, black against white, so pixels can only lower it; an
    // empty list leaves it at 21.
    double least = 21;
    for (const QColor& pixel : under) least = std::min(least, ColorContrast::ratio(color, pixel));
    return least;
}

} // namespace

void FocusRing::setFrame(QWidget* control, QWidget* frame)
{
    if (control) control->setProperty(kFrameProperty, QVariant::fromValue(static_cast<QObject*>(frame)));
}

QWidget* FocusRing::framed() const
{
    if (!m_target) return nullptr;
    auto* frame = qobject_cast<QWidget*>(m_target->property(kFrameProperty).value<QObject*>());
    return frame && frame->isVisible() && m_target->isAncestorOf(frame) ? frame : m_target.data();
}

FocusRing::FocusRing(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::follow(QWidget* target)
{
    if (target == m_target) {
        place();
        return;
    }
    watch(false);
    // The new target must be set before watch(true), which starts its walk up the parents from
    // m_target.
    m_target = target;
    watch(true);
    place();
}

void FocusRing::clear()
{
    watch(false);
    m_target = nullptr;
    hide();
}

void FocusRing::watch(bool on)
{
    if (!on) {
        for (const auto& w : m_watched)
            if (w) w->removeEventFilter(this);
        m_watched.clear();
        return;
    }
    // The control and every view around it: a scroll or a layout moves one of them.
    for (QWidget* w = m_target; w && w != parentWidget(); w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
}

void FocusRing::place()
{
    QWidget* window = parentWidget();
    if (!m_target || !window || !m_target->isVisible() || !m_target->hasFocus()) {
        hide();
        return;
    }
    // Only the part of the control its scroll views let show.
    QWidget* shape = framed();
    const QRect visible = shape->visibleRegion().boundingRect();
    if (visible.isEmpty()) {
        hide();
        return;
    }
    const QRect target(shape->mapTo(window, visible.topLeft()), visible.size());
    // The margin is 2 + 2 = 4: a control of 100 by 30 at (10, 10) gets a ring of 108 by 38 at (6,
    // 6), cut off at the window's edges.
    const int margin = kWidth + kGap;
    const QRect ring = target.adjusted(-margin, -margin, margin, margin).intersected(window->rect());
    setGeometry(ring);
    // Round as the shape it frames, a gap away from it.
    auto* layered = qobject_cast<LayerView*>(shape);
    // This is the radius of the pen's middle line, hence half the pen taken off: a corner of 12
    // gives 12 + 4 - 1 = 15. Only the top left corner is asked, and a shape without a rounded one
    // gets 8.
    m_radius = layered && layered->layer().cornerRadii().topLeft > 0 ? layered->layer().cornerRadii().topLeft + margin - kWidth / 2.0 : 8.0;
    // A call that comes in while sampling keeps the colour it has, as sampling again from here
    // would recurse.
    if (!m_sampling) m_color = colorOver(ring);
    show();
    raise();
    update();
}

QColor FocusRing::colorOver(const QRect& band) const
{
    const QColor highlight = palette().color(QPalette::Highlight);
    QWidget* window = parentWidget();
    if (!window || band.isEmpty()) return highlight;
    // Drawing what is under the ring can lay out and move views, which asks for the ring again.
    auto* self = const_cast<FocusRing*>(this);
    self->m_sampling = true;
    QImage under(band.size(), QImage::Format_ARGB32_Premultiplied);
    under.fill(window->palette().color(window->backgroundRole()));
    {
        QPainter painter(&under);
        for (QObject* child : window->children()) {
            auto* view = qobject_cast<QWidget*>(child);
            if (!view || view == this || view->isWindow() || !view->isVisible()) continue;
            const QRect overlap = view->geometry() & band;
            if (overlap.isEmpty()) continue;
            // The offset is where the overlap lands in the image, while the region is that same
            // overlap in the view's own coordinates.
            view->render(&painter, overlap.topLeft() - band.topLeft(), QRegion(overlap.translated(-view->pos())),
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
    }
    self->m_sampling = false;
    // The band the pen covers, along each side.
    QList<QColor> pixels;
    const int w = under.width();
    const int h = under.height();
    // Reading every pixel is not needed: for 108 by 38 the step is 4, which gives 27 columns and
    // 10 rows with two pixels each.
    const int step = std::max(1, std::max(w, h) / 24);
    const int edge = kWidth / 2;
    for (int x = 0; x < w; x += step) {
        pixels << under.pixelColor(x, std::min(edge, h - 1)) << under.pixelColor(x, std::max(0, h - 1 - edge));
    }
    for (int y = 0; y < h; y += step) {
        pixels << under.pixelColor(std::min(edge, w - 1), y) << under.pixelColor(std::max(0, w - 1 - edge), y);
    }
    if (leastContrast(highlight, pixels) >= kLeastContrast) return highlight;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // The worst pixel decides, so a colour that shows well on most of the band but vanishes on one
    // part loses; a tie goes to white.
    return leastContrast(white, pixels) >= leastContrast(black, pixels) ? white : black;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        if (watched == m_target) clear();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        // Hide comes here as well, because place() checks visibility and focus anew and hides the
        // ring itself.
        place();
        break;
    case QEvent::Destroy:
        if (watched == m_target) clear();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    if (!m_target) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color.isValid() ? m_color : palette().color(QPalette::Highlight), kWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke lies half on each side of its path, so the path is inset by half the pen to stay
    // inside the widget.
    const QRectF ring = QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0);
    const double radius = std::min(m_radius, std::min(ring.width(), ring.height()) / 2);
    painter.drawRoundedRect(ring, radius, radius);
}

} // namespace ornivel
