#pragma once

#include <QByteArray>

#include <optional>

namespace ornivel {

// Whether the machine has a route to the internet at all: a default route that is up, over an
// interface other than loopback, in the IPv4 or the IPv6 table. Each call reads the tables
// afresh. It says nothing about whether a given server answers.
class Reachability {
public:
    static bool isOnline();

    // Tests pin the answer (false to go offline, true for machines without a network); nullopt
    // restores the real test.
    static void setTestOverride(std::optional<bool> online);
    static std::optional<bool> testOverride();

    // The table checks, on the text of /proc/net/route and /proc/net/ipv6_route.
    static bool hasIpv4DefaultRoute(const QByteArray& table);
    static bool hasIpv6DefaultRoute(const QByteArray& table);
};

} // namespace ornivel
