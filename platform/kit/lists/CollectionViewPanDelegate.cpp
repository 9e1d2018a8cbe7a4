/*
 * Decides whether a pan may move the collection view and then feeds it to the scroll model. The
 * decision also fixes whether vertical movement is turned sideways, and panned() relies on that
 * flag for the rest of the gesture, so the begin check has to run first.
 */
#include "platform/kit/lists/CollectionViewPanDelegate.h"

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/input/PanGestureRecognizer.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/views/ViewOverflowScroll.h"

#include <QScrollBar>

#include <cmath>

namespace ornivel {

bool CollectionViewPanDelegate::gestureRecognizerShouldBegin(GestureRecognizer&)
{
    const QPointF t = m_view.m_pan->translation();
    // A tie between the axes counts as vertical. For a movement of (0, -30) the flag makes
    // applied() return (-30, 0).
    sideways = m_view.m_pan->isScrolling() && std::abs(t.y()) >= std::abs(t.x()) && m_view.m_scroll->isScrollEnabled()
            && m_view.m_scroll->canScrollHorizontally() && !m_view.m_scroll->canScrollVertically() && !enclosedByVerticalScroll();
    return sideways || m_view.shouldBeginScrolling(t);
}

void CollectionViewPanDelegate::panned()
{
    PanGestureRecognizer& pan = *m_view.m_pan;
    ScrollModel& scroll = *m_view.m_scroll;
    switch (pan.state()) {
    case GestureState::Began:
        scroll.beginDragging();
        [[fallthrough]];
    case GestureState::Changed:
        scroll.dragBy(applied(pan.translation()));
        // Zeroing the translation makes the next event report only its own step; otherwise moves
        // of 5 and 3 would arrive as 5 and 8.
        pan.setTranslation(QPointF());
        break;
    case GestureState::Ended:
        scroll.endDragging(applied(pan.velocity()));
        break;
    case GestureState::Cancelled:
        // Zero velocity, so a cancelled drag passes on no flick.
        scroll.endDragging(QPointF());
        break;
    default:
        break;
    }
}

bool CollectionViewPanDelegate::enclosedByVerticalScroll() const
{
    for (const QWidget* w = m_view.parentWidget(); w; w = w->parentWidget()) {
        if (const auto* list = qobject_cast<const CollectionView*>(w)) {
            if (list->m_scroll->isScrollEnabled() && list->m_scroll->canScrollVertically()) return true;
        } else if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w)) {
            const auto* page = qobject_cast<const ScrollView*>(w);
            const QScrollBar* bar = area->verticalScrollBar();
            // A ScrollView with scrolling switched off does not count, even if its bar has a
            // range.
            if ((!page || page->isScrollEnabled()) && bar && bar->maximum() > bar->minimum()) return true;
        }
        if (const ViewOverflowScroll* overflow = ViewOverflowScroll::of(w); overflow && overflow->maximumOffset() > 0)
            return true;
    }
    return false;
}

} // namespace ornivel
