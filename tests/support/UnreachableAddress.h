#pragma once

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

namespace ornivel::test {

// Addresses nothing answers at: a loopback port that was just let go, which refuses the
// connection, and a host under .invalid, which no resolver finds.
struct UnreachableAddress {
    // "http://127.0.0.1:<port>" followed by path; empty when no port could be had.
    static QString refusing(const QString& path = {})
    {
        QTcpServer nobody;
        if (!nobody.listen(QHostAddress::LocalHost)) return {};
        const QString address = QStringLiteral("http://127.0.0.1:%1").arg(nobody.serverPort()) + path;
        nobody.close();
        return address;
    }

    static QString unknownHost(const QString& path = {}) { return QStringLiteral("http://nohost.invalid") + path; }
};

} // namespace ornivel::test
