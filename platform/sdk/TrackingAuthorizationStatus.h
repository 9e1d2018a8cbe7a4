#pragma once

#include <QString>

namespace ornivel {

// The answer to a tracking-permission request, in the system's order.
enum class TrackingAuthorizationStatus { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

QString trackingAuthorizationStatusName(TrackingAuthorizationStatus status);

} // namespace ornivel
