#pragma once

#include "platform/kit/controllers/ViewController.h"

#include <QList>

#include <functional>
#include <memory>

namespace ornivel {

class TabBar;

// Tabs of screens with a bar at the bottom; one tab's screen is on screen at a time, and a
// change of tab moves the appearance calls from one screen to the other.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    using Tabs = QList<std::shared_ptr<ViewController>>;

    TabBarController();
    ~TabBarController() override;

    // The selected screen stays selected when it is still among the tabs; otherwise the selection
    // keeps its index, within the new number of tabs.
    void setViewControllers(const Tabs& controllers, bool animated = false);
    Tabs viewControllers() const;

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const;
    void setSelectedViewController(ViewController* controller);

    // The bar; a subclass of TabBar (a bar of its own height) can be set before the view loads.
    TabBar* tabBar();
    void setTabBar(TabBar* bar);

    // Asked before a tap on the bar changes the tab.
    void setShouldSelect(std::function<bool(ViewController*)> shouldSelect) { m_shouldSelect = std::move(shouldSelect); }

signals:
    // The user chose a tab on the bar.
    void didSelect(ornivel::ViewController* controller);

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;
    void viewSafeAreaInsetsDidChange() override;
    QList<ViewController*> childrenForAppearanceForwarding() const override;
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
    QMargins safeAreaInsetsForChild(const ViewController* child) const override;

private:
    void select(int index);
    void showSelected(ViewController* from);
    void focusSelectedTab();
    void refreshBar();
    void onTapped(int index);

    TabBar* m_bar = nullptr;
    QWidget* m_content = nullptr;
    int m_selected = -1;
    QPointer<ViewController> m_shown;
    std::function<bool(ViewController*)> m_shouldSelect;
};

} // namespace ornivel
