#pragma once

namespace ornivel::LaunchNotificationNames {

// Posted, without a sender, when the notification-permission answer arrives while the splash
// screen is the one on view.
inline constexpr char onboarded[] = "onboarded";

// Posted with {"token": text} when the push-messaging client hands over a registration token.
// Nothing in the app observes it yet.
inline constexpr char pushRegistrationToken[] = "pushRegistrationToken";
inline constexpr char tokenKey[] = "token";

} // namespace ornivel::LaunchNotificationNames
