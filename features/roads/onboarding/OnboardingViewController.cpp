/*
 * Runs the first-launch screen: a video fills the view, and a heading and button hidden above it
 * are brought in by reveal(). Three paths lead there: the one-second timer reaching kRevealAfter,
 * the video's end, and an appearance without a video; m_revealed lets only the first of them act.
 * Both the button and Escape leave through finish(), which stores the seen flag, pauses the video
 * and dismisses. The views exist only from loadView() on, and setupViews() and the timer rely on
 * them.
 */
#include "features/roads/onboarding/OnboardingViewController.h"

#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/roads/onboarding/FeatureVideoView.h"
#include "features/roads/onboarding/OnboardingStyle.h"
#include "platform/dispatch/RepeatingTimer.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/EnhancedAVPlayer.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewAnimations.h"

#include <QFile>
#include <QPointer>
#include <QGridLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {
const QString kVideoResource = QStringLiteral(":/ornivel/bundle/onboardingVideo.mp4");
// A still of the video, shown until it plays and where it cannot.
const QString kPosterResource = QStringLiteral(":/ornivel/bundle/onboardingPoster.png");
// The video's own backdrop, so that the white heading reads before the first frame too.
const QColor kBackdrop(0x1B, 0x12, 0x33);
} // namespace

OnboardingViewController::OnboardingViewController()
    : ViewController(QStringLiteral("OnboardingViewController"))
    , onboardingVideoUrl(QFile::exists(kVideoResource) ? QUrl(QStringLiteral("qrc") + kVideoResource) : QUrl::fromLocalFile(QString()))
{
}

OnboardingViewController::~OnboardingViewController() = default;

// Null until loadView() has made the video view.
EnhancedAVPlayer* OnboardingViewController::player() const
{
    return m_video ? m_video->player() : nullptr;
}

void OnboardingViewController::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(Color(kBackdrop));
    root->setObjectName(QStringLiteral("OnboardingViewController"));
    auto* stack = new QGridLayout(root);
    stack->setContentsMargins(0, 0, 0, 0);
    m_onboardingVideoContainerView = new QWidget(root);
    m_onboardingVideoContainerView->setObjectName(QStringLiteral("onboardingVideoContainerView"));
    auto* pin = new QVBoxLayout(m_onboardingVideoContainerView);
    pin->setContentsMargins(0, 0, 0, 0);
    m_video = new FeatureVideoView(m_onboardingVideoContainerView);
    m_video->setObjectName(QStringLiteral("onboardingVideo"));
    pin->addWidget(m_video);
    // The video and the front column share grid cell (0, 0), so both fill the screen and overlap
    // instead of standing side by side.
    stack->addWidget(m_onboardingVideoContainerView, 0, 0);

    auto* front = new QWidget(root);
    auto* column = new QVBoxLayout(front);
    column->setContentsMargins(24, 24, 24, 48);
    // The stretch takes the spare height, which keeps the heading and button at the bottom.
    column->addStretch(1);
    m_onboardingHeadingLabel = OnboardingStyle::makeHeading(localized(QStringLiteral("Pictures from your words")), front);
    m_onboardingHeadingLabel->setObjectName(QStringLiteral("onboardingHeadingLabel"));
    m_onboardingHeadingLabel->setTextColor(Color(QColor(Qt::white)));
    column->addWidget(m_onboardingHeadingLabel);
    column->addSpacing(24);
    m_getStartedButton = OnboardingStyle::makePrimaryButton(localized(QStringLiteral("Get Started")), front);
    m_getStartedButton->setObjectName(QStringLiteral("getStartedButton"));
    m_getStartedButton->setDefault(true);
    column->addWidget(m_getStartedButton);
    stack->addWidget(front, 0, 0);
    front->raise();
    connect(m_getStartedButton, &Button::clicked, this, &OnboardingViewController::didTapGetStartedButton);
    setView(root);
}

void OnboardingViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupViews();
    addPeriodicTimeObserver();
}

// Asked afresh each time rather than stored, since onboardingVideoUrl is public and can be
// replaced after construction.
bool OnboardingViewController::hasVideo() const
{
    if (!FeatureVideoView::isPlayable(onboardingVideoUrl)) return false;
    // A resource is checked for existence: "qrc:/a.mp4" has the path "/a.mp4", and the colon in
    // front makes the file name ":/a.mp4". A web address counts as a video unchecked; if it fails
    // to load, the timer still brings the button.
    return onboardingVideoUrl.scheme() != QStringLiteral("qrc") || QFile::exists(QLatin1Char(':') + onboardingVideoUrl.path());
}

void OnboardingViewController::setupViews()
{
    ViewAlpha::setAlpha(m_onboardingHeadingLabel, 0);
    ViewAlpha::setAlpha(m_getStartedButton, 0);
    // Invisible is not yet there: the button takes no click before it has come in.
    m_getStartedButton->setEnabled(false);
    m_getStartedButton->setCornerRadius(14);
    ViewAlpha::setAlpha(m_onboardingVideoContainerView, 0);
    m_video->setVideo(hasVideo() ? onboardingVideoUrl : QUrl());
    m_video->setThumbnail(QUrl(QStringLiteral("qrc") + kPosterResource));
    m_video->resumesWhen = [] { return true; };
    // A video shorter than kRevealAfter reveals at its end: a six-second one after about six
    // seconds, not ten. No loopsWhen is set here, so this screen does not ask for a restart.
    connect(m_video, &FeatureVideoView::playedToEnd, this, [this] { reveal(); });
}

void OnboardingViewController::addPeriodicTimeObserver()
{
    // Wall-clock seconds from the first showing: a video that stalls or never loads holds no one.
    m_timeObserver = RepeatingTimer::scheduledTimer(1.0, true, this, [this] {
        // Ticks before the first appearance do not count. Once one has counted, m_seconds is above
        // 0 and the clock runs on even while the screen is covered.
        if (appearanceState() != AppearanceState::Appeared && m_seconds == 0) return;
        m_seconds += 1.0;
        // With one-second ticks the tenth counted one gets here. reveal() also drops the timer, so
        // counting ends with it.
        if (m_seconds >= kRevealAfter) reveal();
    });
}

// Runs at every appearance, so a screen that comes back starts its video again; a repeated
// reveal() returns at once.
void OnboardingViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    ViewAnimations::fadeIn(m_onboardingVideoContainerView, 0.5);
    if (!hasVideo()) {
        reveal();
        return;
    }
    m_video->play();
}

void OnboardingViewController::reveal()
{
    if (m_revealed) return;
    // Set before anything else happens, so that the timer, the video's end and a new appearance
    // cannot start the fades twice.
    m_revealed = true;
    m_timeObserver.reset();
    ViewAnimations::showWithFade(m_onboardingHeadingLabel, 1.0);
    m_getStartedButton->setEnabled(true);
    // The one control of the screen has the keys as soon as it has come in, before any Tab.
    ViewAnimations::fadeIn(m_getStartedButton, 1.0, 0.5, [button = QPointer<Button>(m_getStartedButton), root = QPointer<QWidget>(view())](bool) {
        // The fade may end after the screen has gone; the QPointers are null then, and a view
        // without a window has no focus to give.
        if (!button || !root || !root->window()) return;
        QWidget* focused = root->window()->focusWidget();
        // Focus already inside the screen stays where it is. isAncestorOf() is false for root
        // itself, so focus resting on the bare root moves to the button.
        if (!focused || !root->isAncestorOf(focused)) button->setFocus(Qt::OtherFocusReason);
    });
}

void OnboardingViewController::didBecameActive()
{
    m_video->didBecameActive();
}

void OnboardingViewController::didTapGetStartedButton()
{
    // The disabled button sends no click, but this slot is public and can be called directly;
    // before the reveal such a call does nothing.
    if (!m_revealed) return;
    AnalyticalManager::shared().logEventOnce(QStringLiteral("Click_Get_Started"));
    finish();
}

bool OnboardingViewController::handleBackKey()
{
    // A second Escape during the dismissal is swallowed: without this check finish() would run
    // again. Escape works before the reveal too, and logs no Click_Get_Started.
    if (isBeingDismissed()) return true;
    finish();
    return true;
}

// The flag is stored before the dismissal starts, so it is already set when the delegate takes
// over and decides what comes next.
void OnboardingViewController::finish()
{
    StandardDefaults::shared().setBool(QString::fromLatin1(UserDefaultsKeys::hasViewedOnboarding), true);
    m_video->pause();
    // The delegate is asked only once the screen has gone, so that its routing can present;
    // the screen itself may be released by then.
    dismiss(true, [delegate = m_delegate] {
        if (delegate) delegate->onboardingDidFinish();
    });
}

} // namespace ornivel
