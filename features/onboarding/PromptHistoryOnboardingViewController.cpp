/*
 * Lays a card with a cross button over a translucent black root. loadView builds the card and
 * connects the button to didTapCrossButton, which stores the closed flag and dismisses the screen
 * without telling a delegate.
 */
#include "features/onboarding/PromptHistoryOnboardingViewController.h"

#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/onboarding/OnboardingStyle.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayerView.h"
#include "platform/kit/Localizable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

PromptHistoryOnboardingViewController::PromptHistoryOnboardingViewController() = default;

void PromptHistoryOnboardingViewController::loadView()
{
    // Presented over the full screen: the home screen stays visible under the dimming.
    auto* root = new LayerView;
    // An alpha of 140 out of 255 covers what lies beneath with about 55 percent black.
    root->layer().setBackgroundColor(QColor(0, 0, 0, 140));
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(20, 20, 20, 20);
    // Together with the equal stretch after the card, this centres it vertically.
    outer->addStretch(1);

    auto* card = OnboardingStyle::makeCard(root);
    card->setObjectName(QStringLiteral("onboardingPagerContainerView"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 12, 20, 24);

    auto* top = new QHBoxLayout;
    // Pushes the cross button to the right edge of the card.
    top->addStretch(1);
    m_crossButton = OnboardingStyle::makeCloseButton(card);
    m_crossButton->setObjectName(QStringLiteral("crossButton"));
    top->addWidget(m_crossButton);
    column->addLayout(top);

    column->addWidget(OnboardingStyle::makeHeading(localized(QStringLiteral("Your prompt history")), card));
    column->addSpacing(8);
    column->addWidget(OnboardingStyle::makeBody(
        localized(QStringLiteral("Every prompt you use is kept, so you can pick it up again in one tap.")), card));
    outer->addWidget(card);
    outer->addStretch(1);

    connect(m_crossButton, &Button::clicked, this, &PromptHistoryOnboardingViewController::didTapCrossButton);
    setView(root);
}

void PromptHistoryOnboardingViewController::didTapCrossButton()
{
    // The flag is written before the dismissal, so it does not depend on the closing animation
    // being finished.
    StandardDefaults::shared().setBool(QString::fromLatin1(UserDefaultsKeys::hasClosedPromptHistoryOnboarding), true);
    dismiss(true);
}

} // namespace ornivel
