#pragma once

#include "platform/kit/base/Animation.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/input/SwipeGestureRecognizer.h"
#include "platform/kit/controllers/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace ornivel {

// A slide-in container presented over the whole screen: it dims what lies beneath and slides a
// panel holding its content controller in from the leading edge. A tap on the dimmed area or a
// swipe towards the leading edge closes it. Present it without animation; it animates itself.
class SideMenu : public ViewController {
    Q_OBJECT
public:
    explicit SideMenu(std::shared_ptr<ViewController> contentController);
    ~SideMenu() override;

    // Slides the panel out and dismisses the container; the completion runs after the dismissal.
    void close(std::function<void()> completion = {});
    // Escape slides the menu out, as a tap beside it does.
    bool handleBackKey() override;

    // Actions of the dim view's tap and of the container's swipe: fade the dim out, then close.
    void didTapBackgroundView();
    void didSwipedLeft(SwipeGestureRecognizer& recognizer);

    QWidget* backgroundDimView() const { return m_backgroundDimView; }
    QWidget* contentControllerView() const { return m_contentControllerView; }
    QWidget* safeAreaContentContainerView() const { return m_safeAreaContentContainerView; }
    ViewController* contentController() const { return m_contentController.get(); }

    // The dim view's own alpha, 0 (clear) to 1 (black at 40 %).
    double dimAlpha() const;
    // The panel's horizontal translation from its resting place.
    double panelTranslation() const { return m_panelTranslation; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // The content sits inside the safe area already.
    QMargins safeAreaInsetsForChild(const ViewController* child) const override;

private:
    void setupViews();
    void addSwipeGesture();
    void movePanelOffScreen();
    void dismissWithoutAnimation(std::function<void()> completion);
    void closeByUser();
    double offScreenTranslation() const;
    void setPanelTranslation(double translation);
    void animatePanel(double to, double duration, std::function<void()> completion);
    Qt::LayoutDirection layoutDirection() const;

    QPointer<LayerView> m_backgroundDimView;
    QPointer<LayerView> m_contentControllerView;
    QPointer<LayerView> m_safeAreaContentContainerView;
    std::shared_ptr<ViewController> m_contentController;

    QPointer<SwipeGestureRecognizer> m_swipe;
    double m_panelTranslation = 0;
    Animation::Id m_panelAnimation = 0;
    Animation::Id m_dimAnimation = 0;
    bool m_closing = false;
};

} // namespace ornivel
