/*
 * Shows a pager in a centred card over a dimmed background and handles the ways to close it.
 * setupViews() lays the cross into the card's container and puts a tap recognizer on the whole
 * view; viewDidLoad() then embeds the pager in that container and lifts the cross above it. The
 * cross goes through closeOnboarding(), which stores a flag before dismissing, while a tap beside
 * the card and Escape go through didTapView(), which stores nothing.
 */
#include "features/roads/onboarding/PromptHistoryOnboardingViewController.h"

#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAnimations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

PromptHistoryOnboardingViewController::PromptHistoryOnboardingViewController()
    : ViewController(QStringLiteral("PromptHistoryOnboardingViewController"))
{
}

void PromptHistoryOnboardingViewController::loadView()
{
    // Presented over the full screen: the home screen stays visible under the dimming.
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("PromptHistoryOnboardingViewController"));
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_onboardingPagerContainerView = new QWidget(root);
    m_onboardingPagerContainerView->setObjectName(QStringLiteral("onboardingPagerContainerView"));
    m_onboardingPagerContainerView->setMinimumSize(300, 440);
    m_onboardingPagerContainerView->setMaximumSize(440, 520);
    m_onboardingPagerContainerView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretch of 100 against 1 on each side lets the card grow first, up to its maximum; what
    // is left then centres it. In a view 800 wide, 760 lies inside the margins, the card stops at
    // 440 and each side gets about 160.
    row->addWidget(m_onboardingPagerContainerView, 100);
    row->addStretch(1);
    outer->addLayout(row, 100);
    outer->addStretch(1);

    m_crossButton = new Button(root);
    m_crossButton->setObjectName(QStringLiteral("crossButton"));
    m_crossButton->setImage(ImageAssets::named(QStringLiteral("whiteFilledCross")));
    m_crossButton->setContentInsets(QMargins(8, 8, 8, 8));
    m_crossButton->setCursor(Qt::PointingHandCursor);
    m_crossButton->setAccessibleName(localized(QStringLiteral("Close")));
    m_crossButton->setToolTip(localized(QStringLiteral("Close")));
    // Named for what it introduces; its pages say themselves.
    root->setAccessibleName(localized(QStringLiteral("Prompt history")));
    setView(root);
}

void PromptHistoryOnboardingViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupViews();
    // The name is resolved at run time and may give no pager; the card then stays empty, but the
    // cross and the tap still close the screen.
    m_pager = Storyboard(QStringLiteral("PromptHistory")).instantiate(QStringLiteral("PromptHistoryPagingViewController"));
    if (m_pager) {
        embedChild(*this, m_pager, m_onboardingPagerContainerView);
        // The pages paint the card: round it with them.
        LayerHost::of(m_pager->view()).backLayer().setCornerRadius(24);
    }
    // Has to follow the embedding: the pager's view enters the same container after the cross and
    // would otherwise cover it and take its clicks.
    m_crossButton->raise();
}

void PromptHistoryOnboardingViewController::setupViews()
{
    auto* tap = new TapGestureRecognizer(view());
    // As delegate, this screen decides in gestureRecognizerShouldReceive() which touches count, so
    // that taps on the card do not close it.
    tap->setDelegate(this);
    tap->addAction([this](GestureRecognizer&) { didTapView(); });
    connect(m_crossButton, &Button::clicked, this, &PromptHistoryOnboardingViewController::didTapCrossButton);
    // In the card's top-right corner, over the pages.
    m_crossButton->setFixedSize(kCrossSize, kCrossSize);
    auto* corner = new QGridLayout(m_onboardingPagerContainerView);
    corner->setContentsMargins(0, 0, 0, 0);
    // Adding the cross to this layout also makes the container its parent in place of root, so
    // raise() orders it among the container's children, the pager's view included.
    corner->addWidget(m_crossButton, 0, 0, Qt::AlignTop | Qt::AlignRight);
}

void PromptHistoryOnboardingViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    QPointer<QWidget> root(view());
    // The dimming starts shortly after the screen has appeared and fades in to black at 128 of
    // 255, about half opaque. The view may be gone by then, hence the guarded pointer.
    MainQueue::asyncAfter(0.16, this, [root] {
        if (root) ViewAnimations::transitionBackgroundColor(root, Color(QColor(0, 0, 0, 128)), 0.4);
    });
}

bool PromptHistoryOnboardingViewController::gestureRecognizerShouldReceive(GestureRecognizer&, const QPointF& point)
{
    QWidget* touched = view()->childAt(point.toPoint());
    // childAt() gives null where only the bare root lies, which counts as beside the card. The
    // container and whatever is inside it, the cross and pages included, are refused here and
    // handle their own input.
    return !touched || (touched != m_onboardingPagerContainerView && !m_onboardingPagerContainerView->isAncestorOf(touched));
}

void PromptHistoryOnboardingViewController::didTapView()
{
    dismiss(true);
}

bool PromptHistoryOnboardingViewController::handleBackKey()
{
    // While a dismissal is running the key is consumed without starting another.
    if (!isBeingDismissed()) didTapView();
    return true;
}

void PromptHistoryOnboardingViewController::didTapCrossButton()
{
    closeOnboarding();
}

// The only path that stores the flag; any new control meant to close the introduction for good has
// to come through here.
void PromptHistoryOnboardingViewController::closeOnboarding()
{
    StandardDefaults::shared().setBool(QString::fromLatin1(UserDefaultsKeys::hasClosedPromptHistoryOnboarding), true);
    dismiss(true);
}

} // namespace ornivel
