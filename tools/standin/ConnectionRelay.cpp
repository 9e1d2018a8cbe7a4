#include "tools/standin/ConnectionRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <list>
#include <mutex>
#include <thread>

namespace ornivel::standin {

namespace {

constexpr qsizetype maxHeadBytes = 64 * 1024;

int localPortOf(int fd)
{
    sockaddr_in address {};
    socklen_t length = sizeof(address);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    return ntohs(address.sin_port);
}

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

struct ConnectionRelay::Impl {
    struct Connection {
        int client = -1;
        int upstream = -1;
        int upstreamPort = -1;
        QByteArray head;
        bool headComplete = false;
        bool dropped = false;
        bool finished = false;
        std::thread thread;
    };

    int listener = -1;
    quint16 port = 0;
    quint16 upstreamPort = 0;
    std::thread acceptor;

    mutable std::mutex mutex;  // guards the list and each connection's head and flags
    std::list<Connection> connections;
    bool stopping = false;

    void acceptLoop();
    void relay(Connection& connection);
    void reapFinished();  // with mutex held
};

void ConnectionRelay::Impl::acceptLoop()
{
    for (;;) {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // the listener was shut down
        }
        const int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in target = loopback(upstreamPort);
        if (upstream < 0 || ::connect(upstream, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0) {
            if (upstream >= 0) ::close(upstream);
            ::close(client);
            continue;
        }
        const int one = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        setsockopt(upstream, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));

        std::lock_guard lock(mutex);
        reapFinished();
        if (stopping) {
            ::close(upstream);
            ::close(client);
            return;
        }
        Connection& connection = connections.emplace_back();
        connection.client = client;
        connection.upstream = upstream;
        connection.upstreamPort = localPortOf(upstream);
        connection.thread = std::thread([this, &connection] { relay(connection); });
    }
}

void ConnectionRelay::Impl::relay(Connection& c)
{
    char buffer[64 * 1024];
    bool clientOpen = true;
    for (;;) {
        pollfd fds[2] = {{c.upstream, POLLIN, 0}, {clientOpen ? c.client : -1, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(c.client, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                // The client is done sending; let the server see the end of the request.
                clientOpen = false;
                ::shutdown(c.upstream, SHUT_WR);
            } else {
                {
                    std::lock_guard lock(mutex);
                    if (!c.headComplete) {
                        c.head.append(buffer, n);
                        const qsizetype end = c.head.indexOf("\r\n\r\n");
                        if (end >= 0) c.head.truncate(end);
                        c.headComplete = end >= 0 || c.head.size() >= maxHeadBytes;
                    }
                }
                // The head is kept before the server can read it, so it is there when the request is handled.
                if (!writeAll(c.upstream, buffer, n)) break;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(c.upstream, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            bool dropped = false;
            {
                std::lock_guard lock(mutex);
                dropped = c.dropped;
            }
            if (!dropped && !writeAll(c.client, buffer, n)) break;
        }
    }
    std::lock_guard lock(mutex);
    ::shutdown(c.client, SHUT_RDWR);
    ::close(c.client);
    ::close(c.upstream);
    c.client = c.upstream = -1;
    c.finished = true;
}

void ConnectionRelay::Impl::reapFinished()
{
    for (auto it = connections.begin(); it != connections.end();) {
        if (it->finished) {
            it->thread.join();  // already past its last statement
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
}

ConnectionRelay::ConnectionRelay() : d(std::make_unique<Impl>()) {}

ConnectionRelay::~ConnectionRelay()
{
    stop();
}

bool ConnectionRelay::listen(quint16 port)
{
    if (d->listener >= 0) return false;
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return false;
    const int one = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    const sockaddr_in address = loopback(port);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener, 64) != 0) {
        ::close(listener);
        return false;
    }
    d->listener = listener;
    d->port = quint16(localPortOf(listener));
    d->stopping = false;
    return true;
}

void ConnectionRelay::run(quint16 upstreamPort)
{
    if (d->listener < 0 || d->acceptor.joinable()) return;
    d->upstreamPort = upstreamPort;
    d->acceptor = std::thread([impl = d.get()] { impl->acceptLoop(); });
}

void ConnectionRelay::stop()
{
    if (d->listener < 0) return;
    ::shutdown(d->listener, SHUT_RDWR);
    if (d->acceptor.joinable()) d->acceptor.join();
    ::close(d->listener);
    d->listener = -1;

    std::list<Impl::Connection> ending;
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
        for (Impl::Connection& c : d->connections) {
            if (c.finished) continue;
            ::shutdown(c.client, SHUT_RDWR);
            ::shutdown(c.upstream, SHUT_RDWR);
        }
        ending.splice(ending.end(), d->connections);
    }
    for (Impl::Connection& c : ending) c.thread.join();
    d->port = 0;
}

quint16 ConnectionRelay::port() const
{
    return d->port;
}

QByteArray ConnectionRelay::requestHead(int upstreamLocalPort) const
{
    std::lock_guard lock(d->mutex);
    for (const Impl::Connection& c : d->connections) {
        if (c.upstreamPort == upstreamLocalPort && !c.finished) return c.head;
    }
    return {};
}

void ConnectionRelay::drop(int upstreamLocalPort)
{
    std::lock_guard lock(d->mutex);
    for (Impl::Connection& c : d->connections) {
        if (c.upstreamPort == upstreamLocalPort && !c.finished) {
            c.dropped = true;
            ::shutdown(c.client, SHUT_RDWR);
        }
    }
}

} // namespace ornivel::standin
