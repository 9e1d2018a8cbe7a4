#pragma once

namespace ornivel {

// The hosts on which the prompt box offers its first-use tips.
enum class EnableTextualOnboardingOn { TTI };

} // namespace ornivel
