/*
 * Runs the start of the program from the first painted frame to the home or the onboarding.
 * Loading starts the configuration fetch, subscribes to its results and starts the status timer.
 * After a successful fetch, whichever comes last, the result or the end of the status texts, calls
 * routeToNextScreen(). A failed connection leads to a dialog instead, whose buttons retry, go on
 * without the fetch or, for a settings problem, quit. The flags m_isSuccess, m_timeElapsed and
 * m_isProcessing carry the state between these callbacks.
 */
#include "app/splash/SplashViewController.h"

#include "ui/home/HomeViewModel.h"
#include "app/launch/FirstFrame.h"
#include "app/launch/LaunchNotificationNames.h"
#include "app/launch/SettingsProblemDialog.h"
#include "app/navigation/HomeNavigationController.h"
#include "app/splash/SplashAnimation.h"
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/roads/onboarding/OnboardingViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/RepeatingTimer.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/media/AnimatedImagePlayer.h"
#include "platform/notify/NotificationCenter.h"
#include "ui/dialogs/DatabaseWriteNotice.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

// Without an argument it takes a share in the shared model through shared_from_this(), which needs
// that model to be owned by a shared_ptr already.
SplashViewController::SplashViewController(std::shared_ptr<HomeViewModel> home)
    : m_home(home ? std::move(home) : HomeViewModel::shared().shared_from_this())
    , m_statuses(statuses())
{
}

// Defined here because m_timer is a unique_ptr to a type the header merely declares; deleting it
// needs the full type.
SplashViewController::~SplashViewController() = default;

QStringList SplashViewController::statuses()
{
    return {localized(QStringLiteral("Loading App Settings")), localized(QStringLiteral("Getting the app ready")),
            localized(QStringLiteral("Finishing Up"))};
}

Label* SplashViewController::statusLabel() const
{
    return m_statusLabel;
}

ImageView* SplashViewController::animationView() const
{
    return m_animationView;
}

void SplashViewController::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::launchBackground());
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch(3);

    m_animationView = new ImageView(root);
    m_animationView->setObjectName(QStringLiteral("animationView"));
    m_animationView->setFixedSize(200, 200);
    layout->addWidget(m_animationView, 0, Qt::AlignHCenter);
    layout->addSpacing(28);

    // The first frame has no text: the status line gets its font, and the fonts are read, only with
    // its first text, so that the window shows without waiting for the font database.
    m_statusLabel = new Label(root);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setTextColor(UIColor::launchStatusText());
    m_statusLabel->setFixedHeight(kStatusHeight);
    m_statusLabel->hide();
    layout->addWidget(m_statusLabel);
    // An empty widget of the same height stands in for the hidden label, so the animation does not
    // jump when the first text appears.
    m_statusSpace = new QWidget(root);
    m_statusSpace->setFixedHeight(kStatusHeight);
    layout->addWidget(m_statusSpace);
    layout->addStretch(4);

    setView(root);
}

void SplashViewController::viewDidLoad()
{
    NotificationCenter::defaultCenter().addObserver(QString::fromLatin1(LaunchNotificationNames::onboarded), this,
                                                    [this](const Notification&) { userOnboarded(); });

    // One dialog controller serves for the whole life of the splash. It must exist before
    // bindHomeViewModel(), since showNoConnectionDialog() does nothing without it.
    m_dialogVC = std::make_shared<DialogViewController>();
    m_dialogVC->delegate.reset(this);

    m_home->fetchRemoteConfig();
    // Set before the subscriptions are made, so that a report of a live connection does not start
    // a second fetch beside this one.
    m_isProcessing = true;
    bindHomeViewModel();

    m_animationView->setBackgroundColor(Color());
    m_animationView->setContentMode(ContentMode::ScaleAspectFit);
    AnimatedImagePlayer::play(m_animationView, SplashAnimation::make());

    m_timer = RepeatingTimer::scheduledTimer(kStatusInterval, true, this, [this] { advanceStatus(); });

    StandardDefaults& defaults = StandardDefaults::shared();
    const QString firstLoad = QString::fromLatin1(UserDefaultsKeys::isFirstLoad);
    // A missing key counts as a first load, as does a stored true. The flag is read here, before
    // the delayed write below turns it to false.
    if (!defaults.isKeyPresent(firstLoad) || defaults.boolForKey(firstLoad)) m_home->showInteractiveOnboarding = true;
    // Written behind the first frame: the settings file's atomic write waits for the disk.
    FirstFrame::whenPainted(this, [firstLoad] { StandardDefaults::shared().setBool(firstLoad, false); });
}

void SplashViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // On the first appearance the player from viewDidLoad() is already there; a new one is needed
    // after viewDidDisappear() has stopped it.
    if (m_animationView && !AnimatedImagePlayer::of(m_animationView))
        AnimatedImagePlayer::play(m_animationView, SplashAnimation::make());
}

void SplashViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    if (!m_animationView) return;
    AnimatedImagePlayer::stop(m_animationView);
    m_animationView->setImage(Image());
}

void SplashViewController::bindHomeViewModel()
{
    // An empty value means there is no result yet and is passed over. While the status texts are
    // still running the result is just stored, and advanceStatus() reads it at its last tick.
    m_cancellables += m_home->remoteSuccess.sink([this](const std::optional<bool>& success) {
        if (!success) return;
        m_isSuccess = *success;
        if (m_timeElapsed) routeToNextScreen();
    });
    // An empty optional does not equal false, so an unknown status shows no dialog.
    m_cancellables += m_home->InternetStatus.sink([this](const std::optional<bool>& status) {
        if (status == false) showNoConnectionDialog();
    });
    // Path reports arrive on the monitor's own queue.
    m_cancellables += m_home->LiveInternetConnection.sink([this](const std::optional<bool>& live) {
        if (live != true) return;
        // The flags are tested inside the queued block, on the main thread, where the rest of this
        // class changes them. A returning connection starts a fetch if none is under way and the
        // configuration has not been loaded.
        MainQueue::async(this, [this] {
            if (!m_isProcessing && !m_home->isRmoteConfigLoaded) m_home->fetchRemoteConfig();
        });
    });
}

void SplashViewController::showNoConnectionDialog()
{
    if (!m_dialogVC) return;
    // When the settings keep the app from its services, the network is not to blame; an address
    // that cannot be reached is named with the file it came from.
    const bool settingsAtFault = SettingsProblemDialog::applies();
    QPointer<SplashViewController> self(this);
    const std::optional<QString> unreachable = settingsAtFault ? std::nullopt : SettingsProblemDialog::unreachableMessage();
    // The same controller is used again, so whatever it shows is dismissed first and the new
    // content is put up in the completion. The weak pointer covers a splash that is destroyed
    // during the dismissal.
    m_dialogVC->dismiss(true, [self, settingsAtFault, unreachable] {
        if (!self) return;
        // Recorded before the dialog is shown, because the button handlers use it to tell the
        // settings dialog from other custom ones.
        self->m_showsSettingsProblem = settingsAtFault;
        if (settingsAtFault) SettingsProblemDialog::show(*self, self->m_dialogVC);
        else showDialog(*self, self->m_dialogVC, DialogType::NoInternetConnection, unreachable);
        // From here on a live connection may start a new fetch by itself.
        self->m_isProcessing = false;
    });
}

void SplashViewController::advanceStatus()
{
    if (m_currentIndex <= 2) {
        if (m_statusSpace) {
            m_statusLabel->setFont(Typography::font(FontFace::Medium, 16));
            // Deleting the spacer clears the QPointer, so this block runs at the first text and is
            // skipped afterwards.
            delete m_statusSpace;
            m_statusLabel->show();
        }
        m_statusLabel->setText(m_statuses.value(m_currentIndex));
        ++m_currentIndex;
        return;
    }
    m_timeElapsed = true;
    if (m_isSuccess) routeToNextScreen();
    m_timer->invalidate();
}

// Before the fetch has succeeded the notification has no effect; the result or the last timer tick
// routes later.
void SplashViewController::userOnboarded()
{
    if (m_isSuccess) routeToNextScreen();
}

void SplashViewController::onboardingDidFinish()
{
    routeToNextScreen();
}

// Several callbacks can ask for this, in an order that is not fixed. The onboarding is shown when
// it has not been viewed and the configuration asks for it; a user who has viewed it goes home
// without the configuration being consulted.
void SplashViewController::routeToNextScreen()
{
    // Once something is presented over the splash screen, a further request changes nothing.
    if (presentedViewController()) return;
    const bool hasViewedOnboarding =
        StandardDefaults::shared().boolForKey(QString::fromLatin1(UserDefaultsKeys::hasViewedOnboarding));
    if (!hasViewedOnboarding && m_home->remoteConfigUseCases.getShowOnboarding->execute())
        presentOnboarding();
    else
        presentHome();
}

void SplashViewController::presentHome()
{
    auto home = Storyboard(QStringLiteral("Home")).instantiate<HomeNavigationController>(QStringLiteral("HomeNavigationController"));
    // If the home cannot be made, nothing is presented and the splash stays.
    if (!home) return;
    home->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    home->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    present(home, true);
    // What an earlier run kept and this start could not make is said on the first screen it has.
    DatabaseWriteNotice::sayEarlierChangesNotMade(*home);
}

void SplashViewController::presentOnboarding()
{
    // The onboarding is looked up in the splash's own storyboard. Its end comes back through the
    // delegate as onboardingDidFinish(), which asks for the route again.
    auto onboarding =
        Storyboard(QStringLiteral("Splash")).instantiate<OnboardingViewController>(QStringLiteral("OnboardingViewController"));
    if (!onboarding) return;
    onboarding->setDelegate(this);
    onboarding->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    onboarding->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    present(onboarding, false);
}

// The three dialog handlers test this first, so an answer to another type of dialog is ignored.
bool SplashViewController::isNoConnectionDialog() const
{
    return currentDialogType() == DialogType::NoInternetConnection || isSettingsProblemDialog();
}

// The type Custom alone does not identify the settings dialog, hence the flag set when it was
// shown.
bool SplashViewController::isSettingsProblemDialog() const
{
    return m_showsSettingsProblem && currentDialogType() == DialogType::Custom;
}

void SplashViewController::didTapPrimary(DialogViewController&)
{
    if (!isNoConnectionDialog()) return;
    if (isSettingsProblemDialog()) {
        SettingsProblemDialog::quit();
        return;
    }
    // The new fetch starts once the dialog has gone, so that a quick failure can show it again.
    m_isProcessing = true;
    // m_isProcessing is already true during the dismissal, so a live-connection report in that
    // time does not fetch as well.
    QPointer<SplashViewController> self(this);
    m_dialogVC->dismiss(true, [self] {
        if (self) self->m_home->fetchRemoteConfig();
    });
}

// Goes on without a fetched configuration. Success is set so that later callbacks may route too,
// and routing waits for the dismissal because routeToNextScreen() does nothing while a dialog is
// presented.
void SplashViewController::didTapSecondary(DialogViewController&, const QString&)
{
    if (!isNoConnectionDialog()) return;
    QPointer<SplashViewController> self(this);
    m_dialogVC->dismiss(true, [self] {
        if (!self) return;
        self->m_isSuccess = true;
        self->routeToNextScreen();
    });
}

// Unlike didTapSecondary() this leaves m_isSuccess as it is. With m_isProcessing cleared, a later
// live connection can still fetch a configuration that has not loaded.
void SplashViewController::didClose(DialogViewController&)
{
    if (!isNoConnectionDialog()) return;
    m_isProcessing = false;
    routeToNextScreen();
}

} // namespace ornivel
