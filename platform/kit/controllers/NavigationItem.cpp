/*
 * Holds what the navigation bar shows for a screen and emits changed() after an update so that a
 * listener can redraw. Title, title view and back flag setters stay silent when the value is the
 * same, while the item setters signal on each call.
 */
#include "platform/kit/controllers/NavigationItem.h"

#include "platform/kit/controllers/BarButtonItem.h"

namespace ornivel {

NavigationItem::NavigationItem(QObject* parent) : QObject(parent) {}

NavigationItem::~NavigationItem()
{
    delete m_titleView.data();
}

void NavigationItem::setTitle(const QString& title)
{
    if (title == m_title) return;
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget* view)
{
    if (view == m_titleView) return;
    // The QPointer reads null once the view has been destroyed elsewhere, so this cannot delete it
    // twice.
    delete m_titleView.data();
    m_titleView = view;
    emit changed();
}

void NavigationItem::setLeftBarButtonItems(const QList<Item>& items, bool)
{
    m_left.clear();
    // Null entries are dropped, so index 0 is a real item whenever the list is not empty.
    for (const auto& item : items)
        if (item) m_left << item;
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(const Item& item)
{
    setLeftBarButtonItems(item ? QList<Item>{item} : QList<Item>{});
}

void NavigationItem::setRightBarButtonItems(const QList<Item>& items, bool)
{
    m_right.clear();
    for (const auto& item : items)
        if (item) m_right << item;
    emit changed();
}

void NavigationItem::setRightBarButtonItem(const Item& item)
{
    setRightBarButtonItems(item ? QList<Item>{item} : QList<Item>{});
}

void NavigationItem::setHidesBackButton(bool hides)
{
    if (hides == m_hidesBackButton) return;
    m_hidesBackButton = hides;
    emit changed();
}

} // namespace ornivel
