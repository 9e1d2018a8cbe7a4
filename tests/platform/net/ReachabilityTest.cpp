/*
 * Checks how routing tables are judged to offer a way online, using tables built as text so that
 * the verdicts don't depend on the machine's own network. The helpers each build one row, and a
 * case pairs a table with the expected verdict. The last test goes another way: it pins the answer
 * through static state, which it has to clear again.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

using ornivel::Reachability;

namespace {

const QByteArray ipv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Fills the eleven tab-separated columns the header names; the cases vary just interface,
// destination, flags and mask.
QByteArray ipv4Route(const char* iface, const char* destination, const char* flags, const char* mask)
{
    return QByteArray(iface) + '\t' + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask + "\t0\t0\t0\n";
}

// This table has no header row, separates its columns with spaces and puts the interface last.
QByteArray ipv6Route(const char* destination, const char* prefix, const char* flags, const char* iface)
{
    return QByteArray(destination) + ' ' + prefix + ' ' + QByteArray(32, '0') + " 00 " + QByteArray(32, '0')
        + " 00000400 00000002 00000000 " + flags + "     " + iface + '\n';
}

const char* anyV6 = "00000000000000000000000000000000";

} // namespace

TEST(Reachability, Ipv4TableNeedsAnUpDefaultRouteOffLoopback)
{
    struct Case {
        const char* name;
        QByteArray table;
        bool online;
    };
    // Flags are hexadecimal text: 0003 and 0002 differ only in the lowest bit, which makes the
    // route up or down. 0201 has that bit too, yet is refused as a rejecting route.
    const Case cases[] = {
        {"default route up", ipv4Header + ipv4Route("eth0", "00000000", "0003", "00000000"), true},
        {"only a local subnet", ipv4Header + ipv4Route("eth0", "000200C0", "0001", "00FFFFFF"), false},
        {"default route down", ipv4Header + ipv4Route("eth0", "00000000", "0002", "00000000"), false},
        {"rejecting default route", ipv4Header + ipv4Route("eth0", "00000000", "0201", "00000000"), false},
        {"default route over loopback", ipv4Header + ipv4Route("lo", "00000000", "0001", "00000000"), false},
        {"header only", ipv4Header, false},
        {"unreadable table", QByteArray(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Reachability::hasIpv4DefaultRoute(c.table), c.online) << c.name;
}

TEST(Reachability, Ipv6TableNeedsAnUpDefaultRouteOffLoopback)
{
    struct Case {
        const char* name;
        QByteArray table;
        bool online;
    };
    const Case cases[] = {
        {"default route up", ipv6Route(anyV6, "00", "00000003", "eth0"), true},
        {"link-local prefix only", ipv6Route("fe800000000000000000000000000000", "40", "00000001", "eth0"), false},
        // The kernel keeps an unreachable default route on lo even without a network.
        {"kernel's unreachable route", ipv6Route(anyV6, "00", "00200200", "lo"), false},
        {"empty table", QByteArray(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Reachability::hasIpv6DefaultRoute(c.table), c.online) << c.name;
}

TEST(Reachability, TestOverridePinsTheAnswerUntilCleared)
{
    Reachability::setTestOverride(false);
    EXPECT_FALSE(Reachability::isOnline());
    Reachability::setTestOverride(true);
    EXPECT_TRUE(Reachability::isOnline());
    // The override is static, so leaving it set would pin the answer for later tests in the same
    // process.
    Reachability::setTestOverride(std::nullopt);
    EXPECT_EQ(Reachability::testOverride(), std::nullopt);
}
