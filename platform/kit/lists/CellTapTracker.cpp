/*
 * Decides whether a press and the release after it are a tap, and calls back before forgetting the
 * pressed item, so one press gives at most one tap.
 */
#include "platform/kit/lists/CellTapTracker.h"

namespace ornivel {

void CellTapTracker::press(const std::optional<IndexPath>& item, bool moving)
{
    m_pressed = true;
    m_dragSincePress = moving;
    m_pressItem = item;
}

void CellTapTracker::release(const std::optional<IndexPath>& item, bool inside, const std::function<void(const IndexPath&)>& tap)
{
    m_pressed = false;
    if (!m_dragSincePress && m_pressItem && item == m_pressItem && inside) tap(*item);
    m_pressItem.reset();
}

} // namespace ornivel
