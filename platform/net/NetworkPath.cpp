/*
 * Gives each path status its own spelling as text; a value outside the enumeration gives an empty
 * string.
 */
#include "platform/net/NetworkPath.h"

namespace ornivel {

QString networkPathStatusName(NetworkPathStatus status)
{
    switch (status) {
    case NetworkPathStatus::satisfied: return QStringLiteral("satisfied");
    case NetworkPathStatus::unsatisfied: return QStringLiteral("unsatisfied");
    case NetworkPathStatus::requiresConnection: return QStringLiteral("requiresConnection");
    }
    return {};
}

} // namespace ornivel
