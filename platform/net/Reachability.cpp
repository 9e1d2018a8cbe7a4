#include "platform/net/Reachability.h"

#include <QFile>
#include <QList>

#include <atomic>

namespace ornivel {

namespace {

// -1: no override; 0: offline; 1: online.
std::atomic<int> overrideState{-1};

constexpr unsigned routeUp = 0x0001;
constexpr unsigned routeReject = 0x0200;

QByteArray readTable(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll(); // procfs files report no size; readAll reads to the end
}

bool usable(const QByteArray& interface, unsigned flags)
{
    return interface != "lo" && (flags & routeUp) && !(flags & routeReject);
}

} // namespace

bool Reachability::isOnline()
{
    if (const auto pinned = testOverride()) return *pinned;
    return hasIpv4DefaultRoute(readTable("/proc/net/route")) || hasIpv6DefaultRoute(readTable("/proc/net/ipv6_route"));
}

void Reachability::setTestOverride(std::optional<bool> online)
{
    overrideState.store(online ? int(*online) : -1);
}

std::optional<bool> Reachability::testOverride()
{
    const int state = overrideState.load();
    if (state < 0) return std::nullopt;
    return state == 1;
}

// Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...; a header line first.
bool Reachability::hasIpv4DefaultRoute(const QByteArray& table)
{
    const QList<QByteArray> lines = table.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 8) continue;
        bool ok = false;
        const unsigned flags = fields[3].toUInt(&ok, 16);
        if (ok && fields[1] == "00000000" && fields[7] == "00000000" && usable(fields[0], flags)) return true;
    }
    return false;
}

// Columns: destination, prefix length, source, source prefix length, next hop, metric,
// reference count, use count, flags, interface.
bool Reachability::hasIpv6DefaultRoute(const QByteArray& table)
{
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 10) continue;
        bool ok = false;
        const unsigned flags = fields[8].toUInt(&ok, 16);
        if (ok && fields[0] == QByteArray(32, '0') && fields[1] == "00" && usable(fields[9], flags)) return true;
    }
    return false;
}

} // namespace ornivel
