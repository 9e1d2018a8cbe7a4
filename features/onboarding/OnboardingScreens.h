#pragma once

namespace ornivel {

// Registers the first-run onboarding ("Splash" / "OnboardingViewController") and the
// prompt-history onboarding ("PromptHistory" / "PromptHistoryOnboardingViewController") with
// the storyboards. Call once at start, before the first screen loads.
void registerOnboardingScreens();

} // namespace ornivel
