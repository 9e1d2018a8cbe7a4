/*
 * Builds the first-run screen, a heading above one button, and handles the way out of it. loadView
 * connects the button to didTapGetStartedButton, which logs the tap, stores the seen flag and then
 * dismisses the screen; the delegate is told from the dismissal's completion callback.
 */
#include "features/onboarding/OnboardingViewController.h"

#include "ui/analytics/AnalyticalManager.h"
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/onboarding/OnboardingStyle.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Localizable.h"

#include <QVBoxLayout>

namespace ornivel {

OnboardingViewController::OnboardingViewController() = default;

void OnboardingViewController::loadView()
{
    auto* root = OnboardingStyle::makeBackground();
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(24, 24, 24, 48);
    // The stretch above the heading pushes it and the button down to the bottom margin of 48.
    layout->addStretch(1);

    m_onboardingHeadingLabel = OnboardingStyle::makeHeading(localized(QStringLiteral("Pictures from your words")), root);
    m_onboardingHeadingLabel->setObjectName(QStringLiteral("onboardingHeadingLabel"));
    layout->addWidget(m_onboardingHeadingLabel);
    layout->addSpacing(24);

    m_getStartedButton = OnboardingStyle::makePrimaryButton(localized(QStringLiteral("Get Started")), root);
    m_getStartedButton->setObjectName(QStringLiteral("getStartedButton"));
    m_getStartedButton->setCornerRadius(14);
    layout->addWidget(m_getStartedButton);
    connect(m_getStartedButton, &Button::clicked, this, &OnboardingViewController::didTapGetStartedButton);

    setView(root);
}

void OnboardingViewController::didTapGetStartedButton()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("Click_Get_Started"));
    // Stored before the dismissal starts, so the flag is already set when the delegate decides in
    // onboardingDidFinish where to go next.
    StandardDefaults::shared().setBool(QString::fromLatin1(UserDefaultsKeys::hasViewedOnboarding), true);
    // The delegate is asked only once the screen has gone, so that its routing can present;
    // the screen itself may be released by then.
    dismiss(true, [delegate = m_delegate] {
        if (delegate) delegate->onboardingDidFinish();
    });
}

} // namespace ornivel
