/*
 * Presents a single feature, picked once in the constructor, with a button that leads to the full
 * list. loadView only displays that pick. A tap dismisses the screen and tells the delegate from
 * the completion callback, while viewDidDisappear reports the closing separately, so the delegate
 * should expect both calls after a tap.
 */
#include "features/onboarding/WhatsNewViewController.h"

#include "ui/analytics/AnalyticalManager.h"
#include "ui/home/HomeViewModel.h"
#include "features/onboarding/OnboardingStyle.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Localizable.h"

#include <QVBoxLayout>

namespace ornivel {

WhatsNewViewController::WhatsNewViewController(std::shared_ptr<GetNewFeaturesProtocol> features)
    : m_features(features ? std::move(features) : HomeViewModel::shared().remoteConfigUseCases.getNewFeature)
{
    // The first entry marked for display on opening wins: with A off, B on and C on, B is taken.
    // If none is marked, or there is no list, m_feature stays empty.
    for (const NewFeature& entry : m_features->execute().value_or(QList<NewFeature>{})) {
        if (entry.enableUponAppOpen == true) {
            m_feature = entry;
            break;
        }
    }
}

void WhatsNewViewController::loadView()
{
    auto* root = OnboardingStyle::makeBackground();
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(24, 32, 24, 32);

    layout->addWidget(OnboardingStyle::makeHeading(localized(QStringLiteral("What's New")), root));
    layout->addSpacing(16);
    // Without a picked feature the title and body are still created, with empty text.
    auto* title = OnboardingStyle::makeHeading(m_feature ? m_feature->featureTitle.value_or(QString()) : QString(), root);
    title->setObjectName(QStringLiteral("featureTitleLabel"));
    layout->addWidget(title);
    auto* body = OnboardingStyle::makeBody(m_feature ? m_feature->description.value_or(QString()) : QString(), root);
    body->setObjectName(QStringLiteral("featureDescriptionLabel"));
    layout->addWidget(body);
    layout->addStretch(1);

    m_seeAllFeaturesButton = OnboardingStyle::makePrimaryButton(localized(QStringLiteral("See All Features")), root);
    m_seeAllFeaturesButton->setObjectName(QStringLiteral("seeAllFeaturesButton"));
    layout->addWidget(m_seeAllFeaturesButton);
    connect(m_seeAllFeaturesButton, &Button::clicked, this, &WhatsNewViewController::didTapSeeAllFeatures);

    setView(root);
}

void WhatsNewViewController::didTapSeeAllFeatures()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("Tap_See_All_Whats_New_Features"));
    // Captures a copy of the delegate handle instead of this, so the callback does not need the
    // screen to be alive.
    dismiss(true, [delegate = m_delegate] {
        if (delegate) delegate->didTapSeeAllFeatures();
    });
}

void WhatsNewViewController::viewDidDisappear(bool)
{
    if (m_delegate) m_delegate->whatsNewDidClose(this);
}

} // namespace ornivel
