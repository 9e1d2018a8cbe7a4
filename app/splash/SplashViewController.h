#pragma once

#include "features/roads/onboarding/OnboardingViewControllerDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/reactive/CancellableBag.h"
#include "ui/dialogs/DialogDelegate.h"

#include <QStringList>

#include <memory>

namespace ornivel {

class DialogViewController;
class HomeViewModel;
class ImageView;
class Label;
class RepeatingTimer;

// The first screen: starts the remote-configuration fetch, plays the launch animation, shows a
// status text every 1.5 s, offers the no-connection dialog when the fetch fails (the settings
// dialog instead when the settings file keeps the app from its services), and then routes
// to the first-run onboarding or to the home screen. It stays underneath what it presents, and
// keeps watching the shared home state for the whole run.
class SplashViewController : public ViewController, public dialogDelegate, public OnboardingViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr double kStatusInterval = 1.5;
    static constexpr int kStatusHeight = 24; // one line of the status text

    // Works on the shared home state unless given another.
    explicit SplashViewController(std::shared_ptr<HomeViewModel> home = nullptr);
    ~SplashViewController() override;

    // The status texts, localised, in the order they are shown.
    static QStringList statuses();

    void routeToNextScreen();
    void presentHome();
    void presentOnboarding();
    void bindHomeViewModel();
    void advanceStatus();
    void userOnboarded();

    // dialogDelegate: the no-connection dialog's three ways out.
    void didTapPrimary(DialogViewController& dialog) override;
    void didTapSecondary(DialogViewController& dialog, const QString& text) override;
    void didClose(DialogViewController& dialog) override;
    // OnboardingViewControllerDelegate.
    void onboardingDidFinish() override;

    bool isSuccess() const { return m_isSuccess; }
    bool timeElapsed() const { return m_timeElapsed; }
    bool isProcessing() const { return m_isProcessing; }
    int currentIndex() const { return m_currentIndex; }
    DialogViewController* dialogVC() const { return m_dialogVC.get(); }
    Label* statusLabel() const;
    ImageView* animationView() const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    // The launch animation plays only while the splash is shown: once a screen covers it, its
    // frames are let go, and it starts again should the splash show again.
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void showNoConnectionDialog();
    // The no-connection dialog, or the settings dialog shown in its place.
    bool isNoConnectionDialog() const;
    bool isSettingsProblemDialog() const;

    std::shared_ptr<HomeViewModel> m_home;
    bool m_isSuccess = false;
    bool m_timeElapsed = false;
    bool m_isProcessing = false;
    bool m_showsSettingsProblem = false;
    std::shared_ptr<DialogViewController> m_dialogVC;
    QStringList m_statuses;
    int m_currentIndex = 0;
    std::unique_ptr<RepeatingTimer> m_timer;
    CancellableBag m_cancellables;
    QPointer<Label> m_statusLabel;
    QPointer<QWidget> m_statusSpace; // holds the status line's place until its first text
    QPointer<ImageView> m_animationView;
};

} // namespace ornivel
