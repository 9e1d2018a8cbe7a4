#include "tests/support/BadReplyServer.h"

#include <httplib.h>

#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace ornivel::test {

namespace {

const std::pair<BadReplyServer::Kind, const char*> kNames[] = {
    {BadReplyServer::Kind::truncatedJpeg, "truncated-jpeg"}, {BadReplyServer::Kind::trickle, "trickle"},
    {BadReplyServer::Kind::html500, "html-500"},             {BadReplyServer::Kind::binary2xx, "binary-2xx"},
    {BadReplyServer::Kind::emptyZip, "empty-zip"},           {BadReplyServer::Kind::endlessChunks, "endless-chunks"},
    {BadReplyServer::Kind::lyingLength, "lying-length"},
};

constexpr size_t kPieceBytes = 1024 * 1024;
constexpr size_t kLyingLength = size_t(64) << 30;
// What an endless body keeps written ahead of its reader. The sockets' buffers alone would hold
// tens of MiB on loopback, as much as a reader that is slow for a while lets them grow to.
constexpr qint64 kMaxUnreadBytes = 2 * qint64(kPieceBytes);

// What a loopback connection holds that its reader has not read: this end's send queue and the
// reader's receive queue, from the system's table of TCP sockets. Nothing when neither is there.
std::optional<qint64> unreadOnLoopback(int serverPort, int clientPort)
{
    std::ifstream table("/proc/net/tcp");
    if (!table) return std::nullopt;
    const auto port = [](const std::string& address) {
        const size_t colon = address.find(':');
        return colon == std::string::npos ? -1 : int(std::stoul(address.substr(colon + 1), nullptr, 16));
    };
    std::optional<qint64> unread;
    std::string line;
    std::getline(table, line); // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        if (!(fields >> slot >> local >> remote >> state >> queues)) continue;
        const size_t colon = queues.find(':');
        if (colon == std::string::npos) continue;
        const int from = port(local), to = port(remote);
        if (from == serverPort && to == clientPort)
            unread = unread.value_or(0) + qint64(std::stoull(queues.substr(0, colon), nullptr, 16));
        else if (from == clientPort && to == serverPort)
            unread = unread.value_or(0) + qint64(std::stoull(queues.substr(colon + 1), nullptr, 16));
    }
    return unread;
}

std::string bytes(const QByteArray& data) { return data.toStdString(); }

} // namespace

struct BadReplyServer::Impl {
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    quint16 port = 0;
    std::atomic<Kind> kind{Kind::truncatedJpeg};
    std::atomic<int> trickleIntervalMs{1000};
    std::atomic<int> requests{0};
    std::atomic<qint64> sent{0};
    std::mutex mutex;
    std::condition_variable stopping;
    bool stopRequested = false;

    bool isStopping()
    {
        std::lock_guard lock(mutex);
        return stopRequested;
    }

    // Waits until the client has read all but a little of what was sent to it, so that what was
    // sent tells what it read, however long it takes to; false when the server is stopping.
    bool waitForReader(int clientPort)
    {
        for (;;) {
            const std::optional<qint64> unread = unreadOnLoopback(port, clientPort);
            if (!unread || *unread < kMaxUnreadBytes) return true;
            std::unique_lock lock(mutex);
            if (stopping.wait_for(lock, std::chrono::milliseconds(2), [this] { return stopRequested; })) return false;
        }
    }

    // One piece of a body that goes on until the client stops reading or the server stops.
    bool writePiece(httplib::DataSink& sink, size_t bytes, int clientPort)
    {
        static const std::string piece(kPieceBytes, 'x');
        if (isStopping() || !waitForReader(clientPort) || !sink.is_writable()) return false;
        if (!sink.write(piece.data(), std::min(bytes, piece.size()))) return false;
        sent += qint64(std::min(bytes, piece.size()));
        return true;
    }

    // Waits one trickle interval; false when the server is stopping.
    bool pause()
    {
        std::unique_lock lock(mutex);
        return !stopping.wait_for(lock, std::chrono::milliseconds(trickleIntervalMs.load()), [this] { return stopRequested; });
    }

    void answer(const httplib::Request& req, httplib::Response& res)
    {
        const int clientPort = req.remote_port;
        ++requests;
        switch (kind.load()) {
        case Kind::truncatedJpeg:
            res.set_content(bytes(truncatedJpeg()), "image/jpeg");
            return;
        case Kind::trickle: {
            const std::string body = bytes(wholeJpeg());
            res.set_content_provider(body.size(), "image/jpeg",
                                     [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (!pause()) return false;
                                         return sink.write(body.data() + offset, 1);
                                     });
            return;
        }
        case Kind::html500:
            res.status = 500;
            res.set_content(bytes(htmlPage()), "text/html");
            return;
        case Kind::binary2xx:
            res.set_content(bytes(binaryBody()), "application/octet-stream");
            return;
        case Kind::emptyZip:
            res.set_content(bytes(emptyZip()), "application/zip");
            return;
        case Kind::endlessChunks:
            res.set_chunked_content_provider("application/json",
                                             [this, clientPort](size_t, httplib::DataSink& sink) { return writePiece(sink, kPieceBytes, clientPort); });
            return;
        case Kind::lyingLength:
            res.set_content_provider(kLyingLength, "image/jpeg", [this, clientPort](size_t, size_t length, httplib::DataSink& sink) {
                return writePiece(sink, length, clientPort);
            });
            return;
        }
    }
};

BadReplyServer::BadReplyServer() : d(std::make_unique<Impl>()) {}

BadReplyServer::~BadReplyServer() { stop(); }

bool BadReplyServer::start(quint16 port)
{
    if (d->http) return false;
    auto http = std::make_unique<httplib::Server>();
    Impl* impl = d.get();
    const auto plain = [impl](const httplib::Request& req, httplib::Response& res) { impl->answer(req, res); };
    // The body of an upload is read (and dropped) before the answer, as a service would.
    const auto withBody = [impl](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        const auto drop = [](const char*, size_t) { return true; };
        if (req.is_multipart_form_data())
            reader([](const httplib::MultipartFormData&) { return true; }, drop);
        else
            reader(drop);
        impl->answer(req, res);
    };
    http->Get(".*", plain);
    http->Post(".*", withBody);
    http->Put(".*", withBody);
    const int bound = port == 0 ? http->bind_to_any_port("127.0.0.1") : (http->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return false;
    {
        std::lock_guard lock(d->mutex);
        d->stopRequested = false;
    }
    d->port = quint16(bound);
    d->http = std::move(http);
    d->thread = std::thread([server = d->http.get()] { server->listen_after_bind(); });
    QDeadlineTimer deadline(5000);
    while (!d->http->is_running() && !deadline.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return d->http->is_running();
}

void BadReplyServer::stop()
{
    if (!d->http) return;
    {
        std::lock_guard lock(d->mutex);
        d->stopRequested = true;
    }
    d->stopping.notify_all();
    d->http->stop();
    if (d->thread.joinable()) d->thread.join();
    d->http.reset();
    d->port = 0;
}

QString BadReplyServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(d->port); }
void BadReplyServer::setKind(Kind kind) { d->kind = kind; }
void BadReplyServer::setTrickleIntervalMs(int milliseconds) { d->trickleIntervalMs = milliseconds; }
int BadReplyServer::requestCount() const { return d->requests.load(); }
qint64 BadReplyServer::bytesSent() const { return d->sent.load(); }

QByteArray BadReplyServer::wholeJpeg()
{
    // Busy enough that the scan, not the tables, makes up most of the file.
    QImage image(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * x + y * 5) % 256, y < 32 ? 200 : 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
}

QByteArray BadReplyServer::truncatedJpeg()
{
    const QByteArray whole = wholeJpeg();
    // The headers and tables take the first few hundred bytes; the cut falls inside the scan.
    return whole.left(whole.size() * 2 / 3);
}

QByteArray BadReplyServer::htmlPage()
{
    return QByteArrayLiteral("<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title></head>\n"
                             "<body><h1>Internal Server Error</h1><p>The server encountered an internal error.</p>"
                             "<hr><address>nginx</address></body></html>\n");
}

QByteArray BadReplyServer::binaryBody()
{
    QByteArray body(4096, '\0');
    for (int i = 0; i < body.size(); ++i) body[i] = char((i * 131 + 7) & 0xff);
    return body;
}

QByteArray BadReplyServer::emptyZip()
{
    // The end-of-central-directory record alone: no entries, an empty directory at offset 0.
    QByteArray zip("PK\x05\x06", 4);
    zip.append(18, '\0');
    return zip;
}

QString BadReplyServer::kindName(Kind kind)
{
    for (const auto& [k, name] : kNames)
        if (k == kind) return QString::fromLatin1(name);
    return {};
}

bool BadReplyServer::kindFromName(const QString& name, Kind* kind)
{
    for (const auto& [k, text] : kNames) {
        if (name == QLatin1String(text)) {
            *kind = k;
            return true;
        }
    }
    return false;
}

} // namespace ornivel::test
