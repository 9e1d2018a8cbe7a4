#pragma once

#include "platform/kit/base/Animation.h"
#include "platform/kit/focus/FocusOpener.h"
#include "platform/kit/controllers/ViewController.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace ornivel {

class NavigationBar;

// A stack of screens with a bar on top. Pushing and popping give the life-cycle calls in the
// phone's order: the leaving screen's viewWillDisappear, the coming screen's viewWillAppear, then
// their viewDidDisappear and viewDidAppear. A change made while a transition runs first finishes
// that transition, so that no screen is lost.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    using Stack = QList<std::shared_ptr<ViewController>>;

    static constexpr double kTransitionDuration = 0.35;

    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);
    ~NavigationController() override;

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    std::shared_ptr<ViewController> popViewController(bool animated);
    Stack popToRootViewController(bool animated);
    Stack popToViewController(ViewController* controller, bool animated);
    void setViewControllers(const Stack& controllers, bool animated);
    // Swaps the top screen for another, as one transition.
    void replaceTopViewController(std::shared_ptr<ViewController> controller, bool animated);

    Stack viewControllers() const;
    ViewController* topViewController() const;
    // The top screen, or what it presents.
    ViewController* visibleViewController() const;

    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    bool isTransitioning() const { return m_transition != 0; }

    // The top screen first; then, above the root, its back item (the screen's own rules) or a pop.
    bool handleBackKey() override;


protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;
    void viewSafeAreaInsetsDidChange() override;
    QList<ViewController*> childrenForAppearanceForwarding() const override;
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
    QMargins safeAreaInsetsForChild(const ViewController* child) const override;

private:
    enum class Direction { Forward, Backward };

    void transition(ViewController* from, ViewController* to, Direction direction, bool animated,
                    std::function<void()> done);
    void finishRunningTransition();
    void placeFocus(ViewController* from, ViewController* to, bool forward);
    void updateBar();
    void layoutChildren(double progress, Direction direction, ViewController* from, ViewController* to);
    QRect contentRect() const;

    NavigationBar* m_bar = nullptr;
    QWidget* m_content = nullptr;
    bool m_barHidden = false;
    Animation::Id m_transition = 0;
    QPointer<ViewController> m_visibleTop;
    QMetaObject::Connection m_titleConnection;
    QList<ViewController*> m_leaving; // popped screens still on their way out
    // The control that had the focus when each screen was pushed, given it back when it is popped.
    QHash<const ViewController*, FocusOpener> m_openers;
};

} // namespace ornivel
