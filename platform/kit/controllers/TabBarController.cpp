/*
 * Keeps the tabs as child controllers in bar order and shows the selected one's view in a content
 * area above the bar. Setters and accepted taps meet in select(), which updates the index and the
 * bar and, once the view is loaded, has showSelected() swap the views and send the appearance
 * calls. m_selected is the chosen index and m_shown the screen last put in place; they can differ
 * before loading and during a change. Only taps consult m_shouldSelect and emit didSelect.
 */
#include "platform/kit/controllers/TabBarController.h"

#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/controllers/TabBar.h"
#include "platform/kit/controllers/TabBarItem.h"

#include <QApplication>

#include <algorithm>

namespace ornivel {

TabBarController::TabBarController() = default;

TabBarController::~TabBarController()
{
    // Once the bar is inside the root view it is deleted along with that view by the base
    // destructor; only a bar that never got a parent is deleted here.
    if (m_bar && !m_bar->parent()) delete m_bar;
}

TabBar* TabBarController::tabBar()
{
    if (!m_bar) m_bar = new TabBar;
    return m_bar;
}

void TabBarController::setTabBar(TabBar* bar)
{
    if (!bar || bar == m_bar) return;
    if (isViewLoaded()) {
        bar->setParent(viewIfLoaded());
        bar->show();
    }
    // The controller owns its bar, so replacing it destroys the old one, its slots and its
    // connections.
    delete m_bar;
    m_bar = bar;
    connect(m_bar, &TabBar::itemTapped, this, &TabBarController::onTapped);
    refreshBar();
    if (isViewLoaded()) viewDidLayoutSubviews();
}

void TabBarController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("tabBarView"));
    m_content = new QWidget(root);
    m_content->setObjectName(QStringLiteral("tabBarContent"));
    TabBar* bar = tabBar();
    bar->setParent(root);
    bar->show();
    // A bar given to setTabBar() is already connected; without the unique flag each tap on it
    // would arrive twice.
    connect(bar, &TabBar::itemTapped, this, &TabBarController::onTapped, Qt::UniqueConnection);
    // The view is set before the first tab is shown because the layout at the end of
    // showSelected() does nothing without it.
    setView(root);
    refreshBar();
    showSelected(nullptr);
}

TabBarController::Tabs TabBarController::viewControllers() const
{
    Tabs out;
    for (const auto& c : children()) out << c;
    return out;
}

ViewController* TabBarController::selectedViewController() const
{
    const auto& kids = children();
    return m_selected >= 0 && m_selected < int(kids.size()) ? kids[m_selected].get() : nullptr;
}

QList<ViewController*> TabBarController::childrenForAppearanceForwarding() const
{
    // Just the tab on screen takes part when this container appears or disappears; tabs in the
    // background get no calls.
    if (m_shown) return {m_shown.data()};
    return {};
}

QMargins TabBarController::safeAreaInsetsForChild(const ViewController*) const
{
    QMargins insets = safeAreaInsets();
    insets.setBottom(0); // the bar takes the bottom inset
    return insets;
}

void TabBarController::setViewControllers(const Tabs& controllers, bool)
{
    // Read before the children change, since m_selected is an index into the old list.
    ViewController* previous = selectedViewController();
    Tabs wanted;
    // Nulls and repeats are dropped: A, null, B, A becomes A, B.
    for (const auto& c : controllers)
        if (c && !wanted.contains(c)) wanted << c;
    // These shared pointers keep removed controllers alive until the end of the method, so
    // previous can still be compared safely with the new tabs.
    const Tabs old = viewControllers();
    for (const auto& c : old) {
        if (wanted.contains(c)) continue;
        c->willMoveToParent(nullptr);
        if (QWidget* v = c->viewIfLoaded()) {
            v->hide();
            v->setParent(nullptr);
        }
        // removeFromParent() sends the disappearance calls for this screen, so showSelected() must
        // not get it as the outgoing one.
        if (c.get() == m_shown) m_shown = nullptr;
        c->removeFromParent();
    }
    for (const auto& c : wanted) {
        if (old.contains(c)) continue;
        addChild(c);
        c->didMoveToParent(this);
    }
    // addChild() appends, so the children are put into the requested order here; parent links are
    // already right, and tab indexes are indexes into this list.
    mutableChildren().assign(wanted.begin(), wanted.end());

    const auto stillThere = std::find_if(wanted.begin(), wanted.end(), [previous](const auto& c) { return c.get() == previous; });
    if (wanted.isEmpty()) {
        m_selected = -1;
    } else if (stillThere != wanted.end()) {
        m_selected = int(stillThere - wanted.begin());
    } else {
        // Going from five tabs with index 3 to two new ones selects 1; from no tabs, index -1
        // becomes 0.
        m_selected = std::clamp(m_selected, 0, int(wanted.size()) - 1);
    }
    refreshBar();
    if (isViewLoaded()) showSelected(m_shown);
}

void TabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= int(children().size())) return;
    select(index);
}

void TabBarController::setSelectedViewController(ViewController* controller)
{
    const auto& kids = children();
    for (int i = 0; i < int(kids.size()); ++i)
        if (kids[i].get() == controller) select(i);
}

void TabBarController::select(int index)
{
    ViewController* from = m_shown;
    m_selected = index;
    if (m_bar) m_bar->setSelectedIndex(index);
    if (isViewLoaded()) showSelected(from);
}

void TabBarController::onTapped(int index)
{
    if (index < 0 || index >= int(children().size())) return;
    ViewController* target = children()[index].get();
    // Also asked for a tap on the tab already selected, and didSelect follows if it is allowed.
    if (m_shouldSelect && !m_shouldSelect(target)) return;
    select(index);
    emit didSelect(target);
}

void TabBarController::showSelected(ViewController* from)
{
    ViewController* to = selectedViewController();
    // With the same screen in place there is nothing to swap, so only the layout is refreshed. A
    // screen whose view is not loaded yet goes on to be loaded.
    if (from == to && (!to || to->viewIfLoaded())) {
        viewDidLayoutSubviews();
        return;
    }
    QWidget* toView = to ? to->view() : nullptr;
    // The focus inside the tab that goes would go with it (to the window): it moves to the tab
    // that comes, as on a pushed screen.
    QWidget* fromView = from && from != to ? from->viewIfLoaded() : nullptr;
    // Noted before anything is hidden, because hiding the outgoing view takes the focus away from
    // it.
    QWidget* focused = QApplication::focusWidget();
    const bool focusLeaves = fromView && focused && (focused == fromView || fromView->isAncestorOf(focused));
    if (toView) {
        toView->setParent(m_content);
        toView->setGeometry(m_content->rect());
        toView->show();
    }
    // Updated before the appearance calls, since layout and appearance forwarding both read
    // m_shown and a screen may trigger either from its callbacks.
    m_shown = to;
    const bool onScreen = appearanceState() == AppearanceState::Appeared;
    if (onScreen) {
        // On screen, both screens get their "will" calls before the old view is hidden and their
        // "did" calls after it.
        if (from && from != to) from->beginAppearanceTransition(false, false);
        if (to) to->beginAppearanceTransition(true, false);
    } else if (appearanceState() == AppearanceState::Appearing && to) {
        // The container is between its own begin and end: the tab begins now and is adopted so
        // that the container's end finishes it too. In a container that has disappeared no calls
        // are sent; forwarding sends them when it appears.
        to->beginAppearanceTransition(true, false);
        adoptIntoAppearanceTransition(to);
    }
    if (from && from != to && from->viewIfLoaded()) from->viewIfLoaded()->hide();
    if (onScreen) {
        if (from && from != to) from->endAppearanceTransition();
        if (to) to->endAppearanceTransition();
    }
    viewDidLayoutSubviews();
    if (focusLeaves) focusSelectedTab();
}

void TabBarController::focusSelectedTab()
{
    QWidget* focused = QApplication::focusWidget();
    QWidget* v = viewIfLoaded();
    // What the appearance did with the focus stands (a screen that focuses a control of its own).
    if (!v || (focused && focused != v->window() && focused->isVisible() && v->isAncestorOf(focused) && !KeyboardFocus::isScreenView(focused)))
        return;
    QWidget* target = m_shown && m_shown->viewIfLoaded() ? KeyboardFocus::firstControl(m_shown->viewIfLoaded()) : nullptr;
    // A screen with no control to focus leaves the focus to the selected tab's button, found by
    // the object name TabSlot gives it.
    if (!target && m_bar) target = m_bar->findChild<QWidget*>(QStringLiteral("tabBarItem%1").arg(m_selected));
    if (target) target->setFocus(Qt::OtherFocusReason);
}

void TabBarController::refreshBar()
{
    TabBar* bar = tabBar();
    QList<TabBarItem*> items;
    for (const auto& c : children()) {
        TabBarItem* item = c->tabBarItem();
        // The controller's title only fills an empty item title, so a tab title set on the item
        // itself is kept.
        if (item->title().isEmpty() && !c->title().isEmpty()) item->setTitle(c->title());
        items << item;
    }
    bar->setItems(items);
    // Follows setItems() so that the new slots are drawn with the current selection.
    bar->setSelectedIndex(m_selected);
}

void TabBarController::viewDidLayoutSubviews()
{
    QWidget* v = viewIfLoaded();
    if (!v || !m_bar) return;
    const int bottom = safeAreaInsets().bottom();
    // The preferred height covers the inset: in a view 800 tall, a bar of 83 with an inset of 34
    // sits at 717, its slots get 49 and the content gets 717.
    const int barHeight = m_bar->preferredHeight(bottom);
    m_bar->setBottomInset(bottom);
    m_bar->setGeometry(0, v->height() - barHeight, v->width(), barHeight);
    m_content->setGeometry(0, 0, v->width(), std::max(0, v->height() - barHeight));
    if (m_shown && m_shown->viewIfLoaded()) m_shown->viewIfLoaded()->setGeometry(m_content->rect());
}

void TabBarController::viewSafeAreaInsetsDidChange()
{
    viewDidLayoutSubviews();
}

TabBarController* ViewController::tabBarController() const
{
    return nearestParent<TabBarController>();
}

} // namespace ornivel
