#pragma once

namespace ornivel {

// Every key the app keeps in the user-defaults store. The first group are the properties of
// StandardDefaults (key = property name); the second are read and written directly by the
// screens they belong to.
namespace UserDefaultsKeys {

inline constexpr char appTheme[] = "appTheme";
inline constexpr char saveImageFormat[] = "saveImageFormat";
inline constexpr char askWhenDownloading[] = "askWhenDownloading";
inline constexpr char defaultSaveImagePath[] = "defaultSaveImagePath";
inline constexpr char whatsNewVersionToEnableOnFirstOpen[] = "whatsNewVersionToEnableOnFirstOpen";
inline constexpr char isTosViewed[] = "isTosViewed";
inline constexpr char ttinegativePromptVisible[] = "ttinegativePromptVisible";
inline constexpr char ttiaspectRatioVisible[] = "ttiaspectRatioVisible";
inline constexpr char tticfgVisible[] = "tticfgVisible";
inline constexpr char ttiseedVisible[] = "ttiseedVisible";
inline constexpr char ttihighResVisible[] = "ttihighResVisible";
inline constexpr char ttistepsVisible[] = "ttistepsVisible";
inline constexpr char unclipVisible[] = "unclipVisible";
inline constexpr char irnegativePromptVisible[] = "irnegativePromptVisible";
inline constexpr char irStrength[] = "irStrength";
inline constexpr char ircfgVisible[] = "ircfgVisible";
inline constexpr char irseedVisible[] = "irseedVisible";
inline constexpr char ipnegativePromptVisible[] = "ipnegativePromptVisible";
inline constexpr char ipcfgVisible[] = "ipcfgVisible";
inline constexpr char ipseedVisible[] = "ipseedVisible";

// Boolean; missing reads false.
inline constexpr char hasSeenVariateCustomizationOnboarding[] = "hasSeenVariateCustomizationOnboarding";
inline constexpr char hasClosedPromptHistoryOnboarding[] = "hasClosedPromptHistoryOnboarding";
inline constexpr char isBulkSaveIntroViewed[] = "isBulkSaveIntroViewed";
inline constexpr char hasViewedOnboarding[] = "hasViewedOnboarding";
// Boolean; missing counts as true (the splash screen asks StandardDefaults::isKeyPresent).
inline constexpr char isFirstLoad[] = "isFirstLoad";
// Integer; missing reads 0.
inline constexpr char numberOfTimesUserClickOnBuildSaveButton[] = "numberOfTimesUserClickOnBuildSaveButton";
// Data: the JSON list of textual-onboarding entries (see TextualOnboardingStore.h).
inline constexpr char textualOnboardingFeatures[] = "textualOnboardingFeatures";

} // namespace UserDefaultsKeys

} // namespace ornivel
