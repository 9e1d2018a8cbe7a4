#pragma once

namespace ornivel {

// Registers the first-run onboarding ("Splash" / "OnboardingViewController"), the
// prompt-history onboarding ("PromptHistory" / "PromptHistoryOnboardingViewController") and the
// tutorials ("Help" / "TutorialsViewController") with the storyboards. Call once at start,
// before the first screen loads.
void registerOnboardingScreens();

} // namespace ornivel
