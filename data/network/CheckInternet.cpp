/*
 * Passes on the platform's reachability answer, asked afresh at each call.
 */
#include "data/network/CheckInternet.h"

#include "platform/net/Reachability.h"

namespace ornivel {

bool CheckInternet::isOnline()
{
    return Reachability::isOnline();
}

} // namespace ornivel
