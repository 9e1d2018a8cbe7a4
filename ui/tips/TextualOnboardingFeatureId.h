/*
 * Spells each tip's identifier once, as an inline constant shared by every file that includes it.
 * Stored entries are matched by exact text, so a changed string no longer finds its entry and that
 * tip counts as not offered.
 */
#pragma once

namespace ornivel::TextualOnboardingFeatureId {

// The identifiers of the one-time tips in the stored list "textualOnboardingFeatures".
inline constexpr char PromptGenerator[] = "PromptGenerator";
inline constexpr char RandomPrompt[] = "RandomPrompt";
inline constexpr char PromptFeatures[] = "PromptFeatures";
inline constexpr char TagKeywords[] = "TagKeywords";
inline constexpr char CFGScale[] = "CFGScale";
inline constexpr char Seed[] = "Seed";
inline constexpr char NegativePrompt[] = "NegativePrompt";
inline constexpr char AddImage[] = "AddImage";
inline constexpr char Steps[] = "Steps";
inline constexpr char GenerateMore[] = "GenerateMore";
inline constexpr char Variate[] = "Variate";

} // namespace ornivel::TextualOnboardingFeatureId
