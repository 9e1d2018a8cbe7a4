/*
 * A frameless, transparent scroll area that scrolls vertically by default and reports its offset.
 * The scroll bars hold the position even while hidden, so contentOffset() and setContentOffset()
 * go through them, and scrollContentsBy() announces each move.
 */
#include "platform/kit/ScrollView.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace ornivel {

ScrollView::ScrollView(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

void ScrollView::setContentView(QWidget* content)
{
    setWidget(content);
    // Must follow setWidget(), which turns the background fill on. The scroll area owns the
    // content and deletes it when another is set.
    if (content) content->setAutoFillBackground(false);
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    applyBars();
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

void ScrollView::setContentOffset(const QPoint& offset)
{
    // The bars clamp the values to their ranges. A diagonal move sets them one after the other, so
    // didScroll can fire twice, first with the old y.
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled) {
        // An ignored wheel event goes on to the parent, so an outer view can scroll instead.
        event->ignore();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void ScrollView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    // Sent after the base class has moved the content, so receivers see it in its new place.
    emit didScroll(contentOffset());
}

} // namespace ornivel
