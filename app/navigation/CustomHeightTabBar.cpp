/*
 * Picks one of two fixed bar heights from the first window's bottom inset and remembers both
 * values for the getters.
 */
#include "app/navigation/CustomHeightTabBar.h"

#include "platform/kit/controllers/Window.h"

namespace ornivel {

CustomHeightTabBar::CustomHeightTabBar(QWidget* parent)
    : TabBar(parent)
{
}

int CustomHeightTabBar::preferredHeight(int) const
{
    const QList<Window*> windows = Window::windows();
    if (windows.isEmpty()) {
        m_bottomPadding = 0;
        m_height = kHeightWithoutBottomInset;
    } else {
        // An inset of 34 gives 80, an inset of 0 gives 70; the inset itself is not added to the
        // height.
        m_bottomPadding = windows.first()->safeAreaInsets().bottom();
        m_height = m_bottomPadding > 0 ? kHeightWithBottomInset : kHeightWithoutBottomInset;
    }
    return m_height;
}

} // namespace ornivel
