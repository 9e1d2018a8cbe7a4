#include "platform/kit/views/ViewOverflowScroll.h"

#include "platform/kit/views/ScrollBarStyle.h"
#include "platform/kit/input/VerticalDragRecognizer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace ornivel {

namespace {
// One wheel notch, as the scroll areas of the desktop move: three lines of 20 points.
constexpr int kWheelNotch = 60;
const char* const kObjectName = "viewOverflowScroll";
} // namespace

ViewOverflowScroll* ViewOverflowScroll::attach(QWidget* view)
{
    if (!view) return nullptr;
    if (ViewOverflowScroll* existing = of(view)) return existing;
    return new ViewOverflowScroll(view);
}

ViewOverflowScroll* ViewOverflowScroll::of(const QWidget* view)
{
    return view ? view->findChild<ViewOverflowScroll*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly) : nullptr;
}

ViewOverflowScroll::ViewOverflowScroll(QWidget* view) : QObject(view), m_view(view)
{
    setObjectName(QString::fromLatin1(kObjectName));
    view->installEventFilter(this);
    new VerticalDragRecognizer(
        view, [this] { return m_maximum > 0; }, [this](int dy) { setOffset(m_offset - dy); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
}

int ViewOverflowScroll::neededHeight(const QWidget* view)
{
    QLayout* layout = view ? view->layout() : nullptr;
    if (!layout) return 0;
    int needed = layout->totalMinimumSize().height();
    if (layout->hasHeightForWidth()) needed = std::max(needed, layout->totalMinimumHeightForWidth(view->width()));
    return needed;
}

void ViewOverflowScroll::relayout()
{
    if (!m_view || m_applying) return;
    QLayout* layout = m_view->layout();
    const int needed = neededHeight(m_view);
    const int height = m_view->height();
    const int maximum = layout && needed > height && height > 0 ? needed - height : 0;
    if (maximum == 0 && m_maximum == 0) return; // fits, as it always did: the layout's own geometry stands
    m_applying = true;
    m_maximum = maximum;
    m_offset = std::clamp(m_offset, 0, m_maximum);
    const QRect area = m_view->contentsRect();
    if (layout) {
        QRect laid = area;
        if (m_maximum > 0) laid.setHeight(area.height() + m_maximum);
        // The base's own setter only forgets the last rectangle, so that the next call lays
        // everything out afresh, from where the widgets were shifted to.
        forget(layout);
        layout->setGeometry(laid);
        // A layout keeps its widgets inside their parent (it would squeeze those above the top):
        // the offset moves them after it.
        if (m_offset > 0) shift(layout, -m_offset);
    }
    if (m_maximum > 0) {
        if (!m_bar) {
            m_bar = new QScrollBar(Qt::Vertical, m_view);
            m_bar->setObjectName(QStringLiteral("viewOverflowScrollBar"));
            m_bar->setFocusPolicy(Qt::NoFocus);
            m_bar->setSingleStep(20);
            connect(m_bar, &QScrollBar::valueChanged, this, &ViewOverflowScroll::setOffset);
        }
        m_bar->setRange(0, m_maximum);
        m_bar->setPageStep(height);
        m_bar->setValue(m_offset);
        m_bar->setGeometry(m_view->width() - ScrollBarStyle::kExtent, 0, ScrollBarStyle::kExtent, height);
        m_bar->show();
        m_bar->raise();
    } else if (m_bar) {
        m_bar->hide();
    }
    m_applying = false;
}

void ViewOverflowScroll::forget(QLayout* layout)
{
    // Nested layouts too: one given its last rectangle again would leave its shifted widgets be.
    layout->QLayout::setGeometry(QRect());
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout()) forget(inner);
}

void ViewOverflowScroll::shift(QLayout* layout, int dy)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) widget->move(widget->x(), widget->y() + dy);
        else if (QLayout* inner = item->layout()) shift(inner, dy);
    }
}

void ViewOverflowScroll::setOffset(int offset)
{
    const int clamped = std::clamp(offset, 0, m_maximum);
    if (clamped == m_offset) return;
    m_offset = clamped;
    relayout();
}

void ViewOverflowScroll::ensureVisible(const QWidget* widget)
{
    if (!m_view || m_maximum == 0 || !widget || !m_view->isAncestorOf(widget)) return;
    const QRect frame(widget->mapTo(m_view, QPoint(0, 0)), widget->size());
    if (frame.top() < 0) setOffset(m_offset + frame.top());
    else if (frame.bottom() >= m_view->height()) setOffset(m_offset + std::min(frame.top(), frame.bottom() - m_view->height() + 1));
}

void ViewOverflowScroll::onFocusChanged(QWidget* now)
{
    if (m_maximum == 0 || !now || !m_view || !m_view->isAncestorOf(now)) return;
    // A control inside a scroll area that scrolls is brought into sight by that area; the view
    // shows the area. A scroll area kept still, as tall as its content, leaves it to the view.
    const QWidget* target = now;
    for (QWidget* w = now->parentWidget(); w && w != m_view; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && area->verticalScrollBar()->maximum() > 0) target = w;
    // A view taller than the window that already shows in part (a still scroll view, focused by
    // a click on it) stays where it is.
    const QRect frame(target->mapTo(m_view, QPoint(0, 0)), target->size());
    if (frame.height() > m_view->height() && frame.intersects(m_view->rect())) return;
    ensureVisible(target);
}

bool ViewOverflowScroll::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::Show:
        relayout();
        break;
    case QEvent::Wheel: {
        // A turn that nothing inside took: the view scrolls, until its end, then lets it go on.
        if (m_maximum == 0) break;
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = !wheel->pixelDelta().isNull() ? wheel->pixelDelta().y() : wheel->angleDelta().y() * kWheelNotch / 120;
        const int before = m_offset;
        setOffset(m_offset - delta);
        if (m_offset != before) {
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ornivel
