#pragma once

#include <QString>

namespace ornivel {

// Whether a network path can carry traffic now.
enum class NetworkPathStatus {
    satisfied,          // usable
    unsatisfied,        // no usable route
    requiresConnection, // not usable until a connection is brought up
};

QString networkPathStatusName(NetworkPathStatus status);

// One report of the network-path monitor.
struct NetworkPath {
    NetworkPathStatus status = NetworkPathStatus::satisfied;

    bool isUsable() const { return status == NetworkPathStatus::satisfied; }
    bool operator==(const NetworkPath&) const = default;
};

} // namespace ornivel
