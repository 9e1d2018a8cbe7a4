#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace ornivel::test {

// A loopback HTTPS server with a certificate it makes itself, which no client trusts: one for
// 127.0.0.1, one for another host or one that has expired; or one that speaks only TLS 1.0.
// It counts the requests that reach it, which a refused handshake never does.
class TlsLoopbackServer {
public:
    enum class Kind { selfSigned, otherHost, expired, tls10Only };

    explicit TlsLoopbackServer(Kind kind);
    ~TlsLoopbackServer();
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    // What every request is answered with, set before start(); "{}" as JSON unless set.
    void setReply(const QByteArray& body, const QString& contentType);
    bool start();
    QString baseUrl() const; // "https://127.0.0.1:PORT"
    int port() const;
    int requestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace ornivel::test
