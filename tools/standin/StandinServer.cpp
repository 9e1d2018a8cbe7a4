/*
 * Runs a local HTTP server that records requests and answers them from scripted queues or, without
 * a script, from DefaultReplies. Clients connect to a relay on the public port, which passes them
 * on to an httplib server on an internal port; handle() uses the port of that inner connection to
 * ask the relay for the raw request head or to drop the client. start() brings up relay, server
 * and thread, and stop() ends them again. Records, queues and settings are shared between callers
 * and server threads under Impl::mutex.
 */
#include "tools/standin/StandinServer.h"

#include "tools/standin/DefaultReplies.h"
#include "tools/standin/ConnectionRelay.h"
#include "tools/standin/ServiceLayout.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHash>
#include <QQueue>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ornivel::standin {

namespace {

QString fromStd(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QByteArray bytesFromStd(const std::string& s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Header lines exactly as sent. httplib drops headers with empty values and percent-decodes
// the others, so the relay's copy of the request head is used where there is one.
std::vector<std::pair<QString, QString>> headerLines(const QByteArray& head)
{
    std::vector<std::pair<QString, QString>> headers;
    const QList<QByteArray> lines = head.split('\n');
    // Starts at 1 because the first line is the request line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a colon or without a name before it. Only the first colon separates,
        // so "X-Note: a:b" gives "x-note" and "a:b"; trimming also removes the carriage return
        // left by the split.
        if (colon <= 0) continue;
        headers.emplace_back(QString::fromLatin1(line.left(colon).trimmed()).toLower(),
                             QString::fromUtf8(line.mid(colon + 1).trimmed()));
    }
    return headers;
}

// Reads the request line and headers, and the body or form parts, as the client sent them.
Record recordFrom(const httplib::Request& req, const QByteArray& head, const httplib::ContentReader* reader)
{
    Record record;
    record.method = fromStd(req.method);
    record.path = fromStd(req.path);
    // The query is cut from the raw target, which keeps its escapes as sent.
    if (const auto q = req.target.find('?'); q != std::string::npos) record.query = fromStd(req.target.substr(q + 1));

    std::vector<std::pair<QString, QString>> headers = headerLines(head);
    if (head.isEmpty()) {
        // httplib also files the connection's addresses among the headers; the client sent none of those.
        static const QStringList connectionFields = {QStringLiteral("local_addr"), QStringLiteral("local_port"),
                                                     QStringLiteral("remote_addr"), QStringLiteral("remote_port")};
        for (const auto& [name, value] : req.headers) {
            const QString lowered = fromStd(name).toLower();
            if (!connectionFields.contains(lowered)) headers.emplace_back(lowered, fromStd(value));
        }
    }
    // Inserted last to first, so that values(name) lists them as received and value() is the first.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) record.headers.insert(it->first, it->second);

    // Handlers registered without a reader find any body already in req.body.
    if (!reader) {
        record.body = bytesFromStd(req.body);
        return record;
    }
    if (req.is_multipart_form_data()) {
        (*reader)(
            [&record](const httplib::MultipartFormData& part) {
                record.parts.append(Part{fromStd(part.name), fromStd(part.filename), fromStd(part.content_type), {}});
                return true;
            },
            [&record](const char* data, size_t length) {
                // Content follows the part's header and may come in several pieces, so each piece
                // is added to the part begun last.
                if (!record.parts.isEmpty()) record.parts.last().body.append(data, qsizetype(length));
                return true;
            });
    } else {
        (*reader)([&record](const char* data, size_t length) {
            record.body.append(data, qsizetype(length));
            return true;
        });
    }
    return record;
}

bool samePart(const Part& a, const Part& b)
{
    return a.name == b.name && a.fileName == b.fileName && a.contentType == b.contentType && a.body == b.body;
}

// Byte for byte the same request: a client's automatic resend, not a new request.
bool sameRequest(const Record& a, const Record& b)
{
    // With both end iterators given, std::equal also compares the number of parts.
    return a.method == b.method && a.path == b.path && a.query == b.query && a.headers == b.headers
           && a.body == b.body && std::equal(a.parts.begin(), a.parts.end(), b.parts.begin(), b.parts.end(), samePart);
}

} // namespace

struct StandinServer::Impl {
    std::unique_ptr<httplib::Server> http;  // behind the relay, on a port of its own
    std::thread thread;
    ConnectionRelay relay;
    quint16 port = 0;

    mutable std::mutex mutex;  // guards everything below
    std::condition_variable stopping;
    bool stopRequested = false;
    QList<Record> records;
    QHash<QString, QQueue<Reply>> queues;
    // A dropped request per path, whose identical resend is dropped too (see handle()).
    QHash<QString, std::pair<Record, Reply>> droppedForResend;
    ServiceState state;
    std::function<void(const Record&)> listener;

    std::mutex listenerMutex;  // keeps listener calls in order and apart

    void handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader);
    static void send(const Reply& reply, httplib::Response& res);
};

void StandinServer::Impl::handle(const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader* reader)
{
    // Reading the body can take long, so it happens before the mutex is taken. req.remote_port is
    // the relay's local port on the inner connection, the key by which the relay knows it.
    Record record = recordFrom(req, relay.requestHead(req.remote_port), reader);

    std::optional<Reply> scripted;
    ServiceState snapshot;
    std::function<void(const Record&)> notify;
    {
        // Recording and choosing the reply share one lock, so requests to the same path take
        // queued replies in the order in which they are recorded.
        std::lock_guard lock(mutex);
        records.append(record);
        // Qt's client resends a request once when its connection closes before any byte of a reply;
        // dropping that resend as well makes one dropped reply one network error for the client.
        const auto dropped = droppedForResend.find(record.path);
        if (dropped != droppedForResend.end()) {
            if (sameRequest(dropped->first, record)) scripted = dropped->second;
            // The entry goes whether or not the request matched, so only the very next request on
            // the path can count as a resend. With one drop queued, the first request and its
            // resend are dropped and a third is answered normally.
            droppedForResend.erase(dropped);
        }
        auto queue = queues.find(record.path);
        // A recognised resend takes nothing from the queue, so the next scripted reply stays for
        // the next new request.
        if (!scripted && queue != queues.end() && !queue->isEmpty()) {
            scripted = queue->dequeue();
            if (scripted->dropConnection) droppedForResend.insert(record.path, {record, *scripted});
        }
        // Copies let the listener and the reply code run without the mutex; a later change of
        // settings applies to later requests.
        snapshot = state;
        notify = listener;
    }
    if (notify) {
        // Only the listener's own mutex is held here, so the listener may call records() or
        // enqueue(), which lock the other one.
        std::lock_guard lock(listenerMutex);
        notify(record);
    }

    Reply reply;
    try {
        reply = scripted ? *scripted : DefaultReplies::answer(record, snapshot);
    } catch (const std::exception& e) {
        // An exception while building the answer becomes a 500 reply instead of leaving the
        // handler.
        reply = Reply::text(QStringLiteral("stand-in failure: %1").arg(QString::fromLocal8Bit(e.what())), 500);
    }

    if (reply.delayMs > 0) {
        std::unique_lock lock(mutex);
        // Waiting releases the mutex, so other requests go on; stop() ends the wait early.
        stopping.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopRequested; });
        if (stopRequested) return;
    }
    // released() is polled every 2 ms with the mutex held, so it must not call a member of the
    // server that locks the same mutex, such as records().
    if (reply.released) {
        std::unique_lock lock(mutex);
        while (!stopRequested && !reply.released()) stopping.wait_for(lock, std::chrono::milliseconds(2));
        if (stopRequested) return;
    }
    if (reply.dropConnection) {
        relay.drop(req.remote_port);
        return;
    }
    send(reply, res);
}

void StandinServer::Impl::send(const Reply& reply, httplib::Response& res)
{
    res.status = reply.status;
    // Headers are added one by one, so a name that occurs several times is sent several times.
    for (auto it = reply.headers.cbegin(); it != reply.headers.cend(); ++it) {
        res.headers.emplace(it.key().toStdString(), it.value().toStdString());
    }
    res.set_content(reply.body.constData(), size_t(reply.body.size()), reply.contentType.toStdString());
}

StandinServer::StandinServer() : d(std::make_unique<Impl>())
{
    d->state.remoteConfig = "{}";
}

StandinServer::~StandinServer()
{
    stop();
}

bool StandinServer::start(quint16 port)
{
    // A server that is already started is left as it is, and the call reports false.
    if (d->http) return false;
    // Kept in a local until both ports are bound, so that a failed start leaves d->http empty and
    // start() can be tried again.
    auto http = std::make_unique<httplib::Server>();
    Impl* impl = d.get();
    const auto plain = [impl](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res, nullptr); };
    // Bodies are read through the reader inside handle(), which sees form parts in their order.
    const auto withBody = [impl](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        impl->handle(req, res, &reader);
    };
    // Every path reaches the one handler; routing by service happens there, after recording.
    http->Get(".*", plain);
    http->Options(".*", plain);
    http->Post(".*", withBody);
    http->Put(".*", withBody);
    http->Patch(".*", withBody);
    http->Delete(".*", withBody);

    // One request per connection, so that the relay sees each request head on its own connection.
    http->set_keep_alive_max_count(1);
    // The public port is opened first, but its connections wait until run() is told the internal
    // port.
    if (!d->relay.listen(port)) return false;
    const int internalPort = http->bind_to_any_port("127.0.0.1");
    if (internalPort <= 0) {
        d->relay.stop();
        return false;
    }
    d->relay.run(quint16(internalPort));

    {
        std::lock_guard lock(d->mutex);
        // Clears the flag left by an earlier stop(), which would otherwise cut short delayed and
        // held replies.
        d->stopRequested = false;
    }
    d->port = d->relay.port();
    d->http = std::move(http);
    // The thread uses a plain pointer to the server; stop() joins the thread before it deletes the
    // server.
    d->thread = std::thread([server = d->http.get()] { server->listen_after_bind(); });
    // stop() only ends a server that is already listening, so wait for that here.
    QDeadlineTimer deadline(5000);
    while (!d->http->is_running() && !deadline.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return d->http->is_running();
}

void StandinServer::stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit stop().
    if (!d->http) return;
    {
        std::lock_guard lock(d->mutex);
        // The flag is set under the mutex so that a handler cannot miss the wake-up between
        // testing it and going to sleep.
        d->stopRequested = true;
    }
    d->stopping.notify_all();
    d->relay.stop();  // ends every client's connection, and with it the server's side
    d->http->stop();
    // The join must come before the reset, because the thread runs inside the server object.
    // Records and queued replies survive the stop.
    if (d->thread.joinable()) d->thread.join();
    d->http.reset();
    d->port = 0;
}

bool StandinServer::isRunning() const
{
    return d->http && d->http->is_running();
}

quint16 StandinServer::port() const
{
    return d->port;
}

// Useful only after start(), since the port is 0 while the server is stopped.
QString StandinServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

QString StandinServer::generationBaseUrl() const { return baseUrl() + QLatin1String(layout::generationPrefix); }
QString StandinServer::feedbackBaseUrl() const { return baseUrl() + QLatin1String(layout::feedbackPrefix); }
QString StandinServer::remoteConfigUrl() const { return baseUrl() + QLatin1String(layout::remoteConfigPath); }
// Ends in a slash, unlike its neighbours, because the prefix does.
QString StandinServer::assetsBaseUrl() const { return baseUrl() + QLatin1String(layout::assetsPrefix); }
QString StandinServer::artCommunityBaseUrl() const { return baseUrl() + QLatin1String(layout::artCommunityPrefix); }
QString StandinServer::stockPhotoBaseUrl() const { return baseUrl() + QLatin1String(layout::stockPhotoPrefix); }
QString StandinServer::webSearchBaseUrl() const { return baseUrl() + QLatin1String(layout::webSearchPrefix); }

void StandinServer::enqueue(const QString& path, Reply reply)
{
    std::lock_guard lock(d->mutex);
    // The key is the whole decoded path without the query, for instance "/v1/ornivel/ios/upscale".
    // Each queued reply serves one request, in the order queued, apart from the repeated drop in
    // handle().
    d->queues[path].enqueue(std::move(reply));
}

void StandinServer::clearReplies()
{
    std::lock_guard lock(d->mutex);
    d->queues.clear();
    // Also forgets a drop that still waits for its resend, so that it cannot affect the next
    // request.
    d->droppedForResend.clear();
}

QList<Record> StandinServer::records() const
{
    std::lock_guard lock(d->mutex);
    return d->records;
}

void StandinServer::clearRecords()
{
    std::lock_guard lock(d->mutex);
    d->records.clear();
}

bool StandinServer::waitForRecords(int count, int timeoutMs)
{
    const auto enough = [this, count] {
        std::lock_guard lock(d->mutex);
        // Counts everything recorded since the last clearRecords(), including requests from before
        // this call.
        return d->records.size() >= count;
    };
    QDeadlineTimer deadline(timeoutMs);
    // Without an application object there is no event loop to serve, so plain sleeping is enough.
    if (!QCoreApplication::instance()) {
        while (!enough() && !deadline.hasExpired()) QThread::msleep(2);
        return enough();
    }
    if (enough()) return true;
    // Runs the thread's events while waiting, so that a client living in this thread can send its
    // requests; sleeping would stall it. Other events of the thread are handled meanwhile too.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (enough() || deadline.hasExpired()) loop.quit();
    });
    poll.start();
    loop.exec();
    return enough();
}

void StandinServer::setRemoteConfig(const QByteArray& json)
{
    std::lock_guard lock(d->mutex);
    d->state.remoteConfig = json;
}

void StandinServer::setAssetsDir(const QString& dir)
{
    std::lock_guard lock(d->mutex);
    d->state.assetsDir = dir;
}

void StandinServer::setRecordListener(std::function<void(const Record&)> listener)
{
    std::lock_guard lock(d->mutex);
    // The listener runs on server threads, and an empty function turns it off. A request that
    // copied the previous listener may still call it after this returns.
    d->listener = std::move(listener);
}

} // namespace ornivel::standin
