#include "features/onboarding/OnboardingScreens.h"

#include "features/onboarding/OnboardingViewController.h"
#include "features/onboarding/PromptHistoryOnboardingViewController.h"
#include "features/onboarding/TutorialsViewController.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

void registerOnboardingScreens()
{
    Storyboard::registerFactory(QStringLiteral("Splash"), QStringLiteral("OnboardingViewController"),
                                [] { return std::make_shared<OnboardingViewController>(); });
    Storyboard::registerFactory(QStringLiteral("PromptHistory"), QStringLiteral("PromptHistoryOnboardingViewController"),
                                [] { return std::make_shared<PromptHistoryOnboardingViewController>(); });
    Storyboard::registerFactory(QStringLiteral("Help"), QStringLiteral("TutorialsViewController"),
                                [] { return std::make_shared<TutorialsViewController>(); });
}

} // namespace ornivel
