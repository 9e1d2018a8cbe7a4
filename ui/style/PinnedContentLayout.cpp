/*
 * Places child views by their ViewPins within the parent's rectangle. hold puts a view into its
 * parent's layout, creating that layout when the parent has none; Qt then calls minimumSize for
 * the room needed and setGeometry to place the views. Both walk m_items and look the pins up
 * afresh on each call.
 */
#include "ui/style/PinnedContentLayout.h"

#include "platform/kit/views/ViewOverflowScroll.h"
#include "ui/style/ViewPins.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ornivel {

void PinnedContentLayout::hold(QWidget* view)
{
    QWidget* parent = view ? view->parentWidget() : nullptr;
    // A view already held is skipped, so calling hold twice adds no second item.
    if (!parent || holding(view)) return;
    QLayout* existing = parent->layout();
    auto* layout = existing ? qobject_cast<PinnedContentLayout*>(existing) : new PinnedContentLayout(parent);
    if (!layout) return;
    layout->addWidget(view);
    layout->activate();
}

PinnedContentLayout* PinnedContentLayout::holding(const QWidget* view)
{
    QWidget* parent = view ? view->parentWidget() : nullptr;
    auto* layout = parent ? qobject_cast<PinnedContentLayout*>(parent->layout()) : nullptr;
    return layout && layout->indexOf(view) >= 0 ? layout : nullptr;
}

PinnedContentLayout::PinnedContentLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    // The view's own minimum size stays as it was set; the content's is reported, not imposed.
    setSizeConstraint(QLayout::SetNoConstraint);
}

PinnedContentLayout::~PinnedContentLayout()
{
    // This deletes the layout items, not the widgets they wrap, which belong to their parent
    // widget.
    qDeleteAll(m_items);
}

void PinnedContentLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* PinnedContentLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* PinnedContentLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) return nullptr;
    // From here the caller owns the item, as the destructor no longer sees it.
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

QSize PinnedContentLayout::minimumSize() const
{
    QSize minimum(0, 0);
    for (QLayoutItem* item : m_items) {
        QWidget* widget = item->widget();
        const ViewPins* pins = ViewPins::find(widget);
        // A hidden widget normally makes its item empty, so it asks for no room.
        if (!pins || item->isEmpty() || ViewOverflowScroll::of(widget)) continue;
        const QSize own = item->minimumSize();
        const auto [across, down] = pins->superviewRoom();
        // Takes the largest need, not a sum, as each view is placed on its own: an own width of
        // 100 with 15.2 across gives 100 + 16 = 116.
        if (across) minimum.setWidth(std::max(minimum.width(), own.width() + static_cast<int>(std::ceil(*across))));
        if (down) minimum.setHeight(std::max(minimum.height(), own.height() + static_cast<int>(std::ceil(*down))));
    }
    return minimum;
}

void PinnedContentLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    for (QLayoutItem* item : std::as_const(m_items))
        if (const ViewPins* pins = ViewPins::find(item->widget())) item->widget()->setGeometry(pins->frameIn(QRectF(rect)).toRect());
}

} // namespace ornivel
