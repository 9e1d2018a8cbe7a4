#pragma once

#include "platform/kit/base/ModalPresentationStyle.h"
#include "platform/kit/base/TraitCollection.h"

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ornivel {

class NavigationController;
class NavigationItem;
class SheetPresentationController;
class TabBarController;
class TabBarItem;
class Window;

// A screen: owns its root widget and receives the life-cycle calls in the phone's order.
//
// Controllers are held by std::shared_ptr: a window holds its root, a container its children, a
// presentation its presented controller. A controller nobody holds any longer goes away with
// its view. Everything runs on the main thread.
//
// The root widget is made on first use of view(): loadView() (a plain widget unless a subclass
// sets its own with setView()), then viewDidLoad(). Appearance calls come from the container
// that shows the controller: window, navigation or tab-bar controller, presentation, or the parent
// of an embedded child (a child gets them while its view sits inside its parent's appeared view).
class ViewController : public QObject, public std::enable_shared_from_this<ViewController> {
    Q_OBJECT
public:
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

    explicit ViewController(QString nibName = {});
    ~ViewController() override;

    QWidget* view();
    QWidget* viewIfLoaded() const { return m_view; }
    bool isViewLoaded() const { return m_view != nullptr; }
    QString nibName() const { return m_nibName; }

    QString title() const { return m_title; }
    void setTitle(const QString& title);

    // Containment. addChild calls willMoveToParent(this); the caller adds the child's view and
    // then calls child->didMoveToParent(this). removeFromParent calls didMoveToParent(nullptr);
    // the caller calls willMoveToParent(nullptr) first and takes the view out.
    void addChild(std::shared_ptr<ViewController> child);
    void removeFromParent();
    virtual void willMoveToParent(ViewController* parent);
    virtual void didMoveToParent(ViewController* parent);
    ViewController* parentViewController() const { return m_parent; }
    const std::vector<std::shared_ptr<ViewController>>& children() const { return m_children; }
    std::shared_ptr<ViewController> sharedFromThis() { return shared_from_this(); }

    // The nearest container above this controller (each container's source defines its lookup,
    // so that this class needs none of them).
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    template <typename Parent>
    Parent* nearestParent() const
    {
        for (ViewController* p = m_parent; p; p = p->m_parent)
            if (auto* found = qobject_cast<Parent*>(p)) return found;
        return nullptr;
    }
    // The window this controller is on, through its parents or its presentation.
    Window* window() const;

    // Presentation. Presenting while this context already presents, while another presentation
    // is running, or from a controller that is not on a window, does nothing (with a diagnostics
    // line); the completion does not run then. Asked for during a dismissal, it runs once that
    // has ended. The presentation context is the top-most parent of this controller.
    void present(std::shared_ptr<ViewController> controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this context presents, or, when it presents nothing, this context itself when
    // it is presented. When there is nothing to dismiss the completion still runs, at once. Asked
    // for while a presentation or dismissal runs, it waits until that has ended.
    void dismiss(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const;
    ViewController* presentingViewController() const;
    bool isBeingPresented() const { return m_beingPresented; }
    bool isBeingDismissed() const { return m_beingDismissed; }

    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    ModalTransitionStyle modalTransitionStyle() const { return m_transitionStyle; }
    void setModalTransitionStyle(ModalTransitionStyle style) { m_transitionStyle = style; }
    // The sheet's settings while the presentation style is a sheet; nullptr otherwise.
    SheetPresentationController* sheetPresentationController();
    // A controller that is modal in presentation is not dismissed by Escape, a drag or a tap
    // outside the sheet.
    bool isModalInPresentation() const { return m_modalInPresentation; }
    void setModalInPresentation(bool modal) { m_modalInPresentation = modal; }

    NavigationItem* navigationItem();
    TabBarItem* tabBarItem();

    AppearanceState appearanceState() const { return m_state; }
    // Containers drive the appearance calls with these two; they forward to the children that
    // childrenForAppearanceForwarding() names. Calls that do not change the state do nothing.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    TraitCollection traitCollection() const;
    // The window's safe area as it reaches this controller, plus its own additional insets.
    QMargins safeAreaInsets() const;
    QMargins additionalSafeAreaInsets() const { return m_additionalSafeArea; }
    void setAdditionalSafeAreaInsets(const QMargins& insets);

    // Escape or Alt+Left while this controller is on top: goes back one step, the way its own back
    // control would; true when it did. By default the children on screen are asked.
    virtual bool handleBackKey();

    // The responder chain: the controller whose view holds the widget, nearest first.
    static ViewController* owning(const QWidget* widget);

    // Called by the window when traits or the safe area change; forwards to children.
    void updateTraitCollection();
    void updateSafeAreaInsets();

signals:
    void titleChanged(const QString& title);

protected:
    virtual void loadView();
    void setView(QWidget* view);

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void viewSafeAreaInsetsDidChange() {}
    // previous is empty the first time the controller meets a window's traits.
    virtual void traitCollectionDidChange(const std::optional<TraitCollection>& previous) {}

    // Which children share this controller's appearance calls. By default: every child whose
    // view lies inside this view and is not hidden. Containers name only what they show.
    virtual QList<ViewController*> childrenForAppearanceForwarding() const;
    // Whether children start and stop appearing as their views enter and leave this view.
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }
    virtual QMargins safeAreaInsetsForChild(const ViewController* child) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Lets containers start a child's appearance during their own Appearing state so that their
    // endAppearanceTransition() also ends it.
    void adoptIntoAppearanceTransition(ViewController* child);
    // For containers that keep their children in a meaningful order (a navigation stack).
    std::vector<std::shared_ptr<ViewController>>& mutableChildren() { return m_children; }

private:
    friend class PresentationStack;
    friend class Window;

    void syncAppearanceWithParent();
    void layoutPass();

    QString m_nibName;
    QString m_title;
    QPointer<QWidget> m_view;
    bool m_loadingView = false;
    bool m_viewWasLoaded = false; // a view destroyed behind the controller is not loaded again
    ViewController* m_parent = nullptr;
    std::vector<std::shared_ptr<ViewController>> m_children;
    QPointer<Window> m_window; // set on roots and presented controllers only

    AppearanceState m_state = AppearanceState::Disappeared;
    bool m_transitionAnimated = false;
    QList<QPointer<ViewController>> m_forwarded;
    bool m_inLayoutPass = false;

    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::Automatic;
    ModalTransitionStyle m_transitionStyle = ModalTransitionStyle::CoverVertical;
    bool m_modalInPresentation = false;
    bool m_beingPresented = false;
    bool m_beingDismissed = false;
    SheetPresentationController* m_sheet = nullptr;
    NavigationItem* m_navigationItem = nullptr;
    TabBarItem* m_tabBarItem = nullptr;

    std::optional<TraitCollection> m_traits;
    QMargins m_additionalSafeArea;
    QMargins m_lastSafeArea;
};

} // namespace ornivel
