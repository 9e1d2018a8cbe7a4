#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace ornivel::test {

// A loopback HTTP server that answers every request, whatever its path or method, with one kind
// of bad reply. Tests point a service's base URL at it; the program ornivel-bad-replies serves
// the same replies for runs of the real app.
class BadReplyServer {
public:
    enum class Kind {
        truncatedJpeg,  // 200 with the first part of a JPEG, its Content-Length saying so
        trickle,        // 200 with a stated length, its body sent one byte per trickle interval
        html500,        // 500 with an HTML page as a web server writes one
        binary2xx,      // 200 with bytes that are neither text nor a picture
        emptyZip,       // 200 with the 22-byte zip archive that has no entries
        endlessChunks,  // 200, chunked, 1 MiB chunks that never end
        lyingLength,    // 200 stating a length of 64 GiB, sent in 1 MiB pieces for as long as it is read
    };

    BadReplyServer();
    ~BadReplyServer();  // stops on destruction
    BadReplyServer(const BadReplyServer&) = delete;
    BadReplyServer& operator=(const BadReplyServer&) = delete;

    // Listens on 127.0.0.1 on a thread of its own; 0 picks a free port.
    bool start(quint16 port = 0);
    // Ends every reply still trickling and waits for the server thread.
    void stop();
    QString baseUrl() const;  // "http://127.0.0.1:PORT"

    void setKind(Kind kind);
    void setTrickleIntervalMs(int milliseconds);
    int requestCount() const;
    // Body bytes written to the connections so far, across every request.
    qint64 bytesSent() const;

    // The bodies the kinds send, for tests that need the bytes themselves.
    static QByteArray wholeJpeg();      // 96 x 64, with a scan that ends in its end marker
    static QByteArray truncatedJpeg();  // wholeJpeg() cut in the middle of its scan
    static QByteArray htmlPage();
    static QByteArray binaryBody();
    static QByteArray emptyZip();

    static QString kindName(Kind kind);
    static bool kindFromName(const QString& name, Kind* kind);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace ornivel::test
