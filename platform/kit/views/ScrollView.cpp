/*
 * Adapts QScrollArea to a frameless view that scrolls by touch drag, wheel and keys. The scroll
 * bars hold the offset even when hidden, and all movement goes through their values, which leads
 * to scrollContentsBy and the didScroll signal. Two flags restrain the user: with scrolling
 * disabled the view asks for its content's full height, while a held offset can still be moved by
 * code.
 */
#include "platform/kit/views/ScrollView.h"

#include "platform/kit/input/VerticalDragRecognizer.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace ornivel {

ScrollView::ScrollView(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    new VerticalDragRecognizer(
        viewport(), [this] { return m_scrollEnabled && !m_offsetHeld && verticalScrollBar()->maximum() > 0; },
        [this](int dy) { verticalScrollBar()->setValue(verticalScrollBar()->value() - dy); });
}

void ScrollView::setContentView(QWidget* content)
{
    setWidget(content);
    if (!content) return;
    // Must follow setWidget, which turns the background fill on. setWidget also takes ownership
    // and deletes the content it replaces.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    applyBars();
    // minimumSizeHint depends on the flag, so the enclosing layout has to ask again.
    updateGeometry();
}

void ScrollView::setOffsetHeld(bool held)
{
    m_offsetHeld = held;
    // A disabled bar takes no drag yet still follows setValue.
    verticalScrollBar()->setEnabled(!held);
    horizontalScrollBar()->setEnabled(!held);
}

QSize ScrollView::minimumSizeHint() const
{
    QSize hint = QScrollArea::minimumSizeHint();
    const QWidget* content = widget();
    if (m_scrollEnabled || !content) return hint;
    int height = content->minimumSizeHint().height();
    // Wrapped content can need more height at the present width than its minimum hint says.
    if (content->hasHeightForWidth()) height = std::max(height, content->heightForWidth(viewport()->width()));
    const QMargins frame = contentsMargins();
    hint.setHeight(std::max(hint.height(), height + frame.top() + frame.bottom()));
    return hint;
}

bool ScrollView::eventFilter(QObject* watched, QEvent* event)
{
    // The content's own layout changed: a scroll view that shows all of it asks again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest && !m_scrollEnabled) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void ScrollView::setShowsScrollIndicators(bool shows)
{
    m_showsIndicators = shows;
    applyBars();
}

void ScrollView::applyBars()
{
    setVerticalScrollBarPolicy(m_scrollEnabled && m_showsIndicators ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QPoint ScrollView::contentOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// Each bar that changes reports by itself, so a move on both axes emits didScroll twice, first
// with only x changed.
void ScrollView::setContentOffset(const QPoint& offset)
{
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    // Held, the turn is taken here, not passed to what encloses the view.
    if (m_offsetHeld) {
        event->accept();
        return;
    }
    if (!m_scrollEnabled) {
        // Ignored, the event goes on to the parent, so an enclosing scroll view can turn instead.
        event->ignore();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void ScrollView::keyPressEvent(QKeyEvent* event)
{
    // Keys pressed with Alt are left to the parent widgets.
    if (m_offsetHeld || (event->modifiers() & Qt::AltModifier)) {
        event->ignore();
        return;
    }
    QScrollArea::keyPressEvent(event);
}

void ScrollView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    emit didScroll(contentOffset());
}

} // namespace ornivel
