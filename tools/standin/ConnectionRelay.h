#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>

namespace ornivel::standin {

// The stand-in's front door: accepts the clients' connections on the public port and relays
// each one to the HTTP server behind it, one request per connection. Passing the bytes through
// lets the stand-in keep what the HTTP library would lose (headers with empty values, values
// exactly as sent) and end a connection without sending a byte.
class ConnectionRelay {
public:
    ConnectionRelay();
    ~ConnectionRelay();
    ConnectionRelay(const ConnectionRelay&) = delete;
    ConnectionRelay& operator=(const ConnectionRelay&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port); connections wait until run().
    bool listen(quint16 port);
    // Starts accepting and relaying each connection to 127.0.0.1:upstreamPort.
    void run(quint16 upstreamPort);
    void stop();  // closes the door and every relayed connection, and waits for them
    quint16 port() const;

    // The request head (request line and header lines, without the blank line) that came in over
    // the relayed connection whose upstream side has the local port upstreamLocalPort.
    QByteArray requestHead(int upstreamLocalPort) const;
    // Ends that connection's client side at once; nothing more reaches the client.
    void drop(int upstreamLocalPort);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace ornivel::standin
