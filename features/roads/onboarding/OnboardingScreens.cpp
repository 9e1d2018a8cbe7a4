/*
 * Binds three pairs of storyboard and screen names to factories, each of which makes a new
 * controller per call, so no state passes from one showing to the next.
 */
#include "features/roads/onboarding/OnboardingScreens.h"

#include "features/roads/onboarding/OnboardingViewController.h"
#include "features/roads/onboarding/PromptHistoryOnboardingViewController.h"
#include "features/roads/onboarding/TutorialsViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerOnboardingScreens()
{
    Storyboard::registerFactory(QStringLiteral("Splash"), QStringLiteral("OnboardingViewController"),
                                [] { return std::make_shared<OnboardingViewController>(); });
    // The pager that this screen embeds is looked up in the same storyboard, under a name of its
    // own that is not bound here.
    Storyboard::registerFactory(QStringLiteral("PromptHistory"), QStringLiteral("PromptHistoryOnboardingViewController"),
                                [] { return std::make_shared<PromptHistoryOnboardingViewController>(); });
    Storyboard::registerFactory(QStringLiteral("Help"), QStringLiteral("TutorialsViewController"),
                                [] { return std::make_shared<TutorialsViewController>(); });
}

} // namespace ornivel
