/*
 * Gives each tracking-permission answer its enumerator's spelling as text.
 */
#include "platform/sdk/TrackingAuthorizationStatus.h"

namespace ornivel {

QString trackingAuthorizationStatusName(TrackingAuthorizationStatus status)
{
    // Without a default case, compilers can warn about an enumerator that has no name here.
    switch (status) {
    case TrackingAuthorizationStatus::notDetermined: return QStringLiteral("notDetermined");
    case TrackingAuthorizationStatus::restricted: return QStringLiteral("restricted");
    case TrackingAuthorizationStatus::denied: return QStringLiteral("denied");
    case TrackingAuthorizationStatus::authorized: return QStringLiteral("authorized");
    }
    return {};
}

} // namespace ornivel
