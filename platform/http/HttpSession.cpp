#include "platform/http/HttpSession.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/FreedMemory.h"
#include "platform/http/HttpAccessManager.h"
#include "platform/http/HttpRequestAdapter.h"
#include "platform/http/MultipartForm.h"
#include "platform/http/ReplyFile.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslError>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <mutex>

namespace ornivel {

namespace {

std::shared_ptr<HttpSession>& sharedSlot()
{
    static std::shared_ptr<HttpSession> session;
    return session;
}

// Header text that would split into a second header line, or an invalid name.
bool isSendableHeader(const QByteArray& name, const QByteArray& value)
{
    if (name.isEmpty()) return false;
    for (char c : name)
        if (c <= ' ' || c == ':' || c == 0x7f) return false;
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

HttpError networkFailure(const QNetworkReply& reply)
{
    using Kind = HttpError::Kind;
    const auto code = reply.error();
    Kind kind = Kind::Other;
    switch (code) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer time-out aborts the reply this way
        kind = Kind::TimedOut;
        break;
    case QNetworkReply::ProtocolUnknownError:
        kind = Kind::InvalidUrl;
        break;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        break;
    case QNetworkReply::ContentReSendError: // the connection closed before any reply; not sent again
        return HttpError::make(Kind::Connection,
                               QStringLiteral("The connection closed before the server answered."));
    default:
        if (code < QNetworkReply::ProxyConnectionRefusedError) kind = Kind::Connection; // the 1..99 group
        break;
    }
    HttpError error = HttpError::make(kind, reply.errorString());
    error.networkCode = int(code);
    return error;
}

// "host" or "host:port", as the request named it.
QString hostOf(const QUrl& url)
{
    return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

// The TLS failure of a reply, with what the certificate check found, or Qt's own words when
// the handshake failed before any certificate was looked at (a protocol no longer accepted).
HttpError tlsFailure(const QNetworkReply& reply, const QStringList& causes)
{
    HttpError error = networkFailure(reply);
    error.message = QStringLiteral("TLS with %1 failed: %2")
                        .arg(hostOf(reply.url()), causes.isEmpty() ? reply.errorString() : causes.join(QStringLiteral("; ")));
    return error;
}

constexpr int maxRedirects = 10;
// What Qt buffers of a body before it stops reading from the connection. Without a bound, its
// network thread reads a fast endless reply to its end before it sees the abort.
constexpr qint64 readBufferBytes = 1024 * 1024;

QNetworkRequest::RedirectPolicy redirectPolicy(HttpSession::Redirects redirects)
{
    switch (redirects) {
    case HttpSession::Redirects::never: return QNetworkRequest::ManualRedirectPolicy;
    case HttpSession::Redirects::sameOrigin: return QNetworkRequest::SameOriginRedirectPolicy;
    case HttpSession::Redirects::noLessSafe: break;
    }
    return QNetworkRequest::NoLessSafeRedirectPolicy;
}

// Qt follows a redirect with every header of the request. Forms and anything an adapter touched
// (the service token) are never redirected, and other headers go only back to where they were
// meant for; a bare GET may follow any redirect that keeps https.
HttpSession::Redirects redirectsFor(const HttpRequestOptions& options, bool sendsBody)
{
    if (sendsBody || options.adapter) return HttpSession::Redirects::never;
    return options.headers.isEmpty() ? HttpSession::Redirects::noLessSafe : HttpSession::Redirects::sameOrigin;
}

std::optional<qint64> statedLength(const QNetworkReply& reply)
{
    if (!reply.hasRawHeader("Content-Length")) return std::nullopt;
    bool ok = false;
    const qint64 length = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok && length >= 0 ? std::optional<qint64>(length) : std::nullopt;
}

// A redirect the session does not follow is said on the console, as a failed certificate check
// is, with no query or user name, which may hold a secret.
void logUnfollowedRedirect(const QNetworkReply& reply)
{
    const QUrl from = reply.url();
    QUrl to = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (to.isEmpty()) to = QUrl::fromEncoded(reply.rawHeader("Location"));
    if (to.isEmpty()) return;
    to = from.resolved(to);
    const auto shown = [](const QUrl& url) {
        return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toDisplayString();
    };
    const auto policy = reply.request().attribute(QNetworkRequest::RedirectPolicyAttribute).toInt();
    QString why;
    if (from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https")) why = QStringLiteral("it leaves https");
    else if (policy == QNetworkRequest::ManualRedirectPolicy) why = QStringLiteral("this request is never redirected");
    else why = QStringLiteral("it leaves the origin of the request and its headers");
    Diagnostics::log(QStringLiteral("HttpSession"), QStringLiteral("The redirect from %1 to %2 is not followed: %3.")
                                                        .arg(shown(from), shown(to), why));
}

} // namespace

std::shared_ptr<HttpSession> HttpSession::shared()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sharedSlot() = std::make_shared<HttpSession>();
        // Ends the session's requests while Qt is still there; holders keep a dead session.
        qAddPostRoutine([] {
            if (auto& session = sharedSlot()) session->shutdown();
        });
    });
    return sharedSlot();
}

HttpSession::HttpSession(QObject* parent)
    : QObject(parent), m_manager(new HttpAccessManager(this))
{
}

HttpSession::~HttpSession()
{
    shutdown();
}

void HttpSession::shutdown()
{
    // Completions are dropped: their owners may already be gone.
    const auto tasks = std::exchange(m_tasks, {});
    for (const Task& task : tasks) {
        if (task.reply) {
            task.reply->disconnect(this);
            task.reply->abort();
            task.reply->deleteLater();
        }
    }
    delete m_manager;
    m_manager = nullptr;
}

std::optional<QUrl> HttpSession::parseUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
    return url;
}

std::optional<QNetworkRequest> HttpSession::prepare(const QString& urlText, const HttpRequestOptions& options,
                                                    Redirects redirects, const Completion& completion)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (!m_manager) {
        failLater(HttpError::make(HttpError::Kind::Cancelled, QStringLiteral("The session has ended.")), completion);
        return std::nullopt;
    }
    const auto url = parseUrl(urlText);
    if (!url) {
        failLater(HttpError::make(HttpError::Kind::InvalidUrl, QStringLiteral("Not an http or https URL: %1").arg(urlText)),
                  completion);
        return std::nullopt;
    }
    QNetworkRequest request(*url);
    for (auto it = options.headers.begin(); it != options.headers.end(); ++it) {
        const QByteArray name = it.key().toUtf8();
        // A null value would remove the header; an empty one is sent as "Name: ".
        QByteArray value = it.value().toUtf8();
        if (value.isNull()) value = QByteArray("");
        if (!isSendableHeader(name, value)) {
            failLater(HttpError::make(HttpError::Kind::InvalidRequest,
                                      QStringLiteral("The header %1 cannot be sent.").arg(it.key())),
                      completion);
            return std::nullopt;
        }
        request.setRawHeader(name, value);
    }
    const auto timeout = options.timeout.count() > 0 ? options.timeout : m_defaultTimeout;
    request.setTransferTimeout(int(timeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirectPolicy(redirects));
    request.setMaximumRedirectsAllowed(maxRedirects);
    // Qt 6.4 decompresses replies with errors it does not report (a large body ends empty, a
    // long one cut short); an uncompressed body is checked against its stated length instead.
    if (!request.hasRawHeader("Accept-Encoding")) request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

void HttpSession::upload(const QString& url, const MultipartForm& form, const HttpRequestOptions& options,
                         Completion completion)
{
    auto request = prepare(url, options, Redirects::never, completion);
    if (!request) return;
    request->setAttribute(HttpAccessManager::sendOnceAttribute, true);
    auto encoded = form.encode();
    if (encoded.isFailure()) return failLater(encoded.error(), std::move(completion));
    std::unique_ptr<QHttpMultiPart> multiPart = std::move(encoded).value();
    // Unquoted, as RFC 7578 examples write it; some servers do not strip quotes.
    request->setRawHeader("Content-Type", "multipart/form-data; boundary=" + multiPart->boundary());
    if (options.adapter) {
        const auto adapted = options.adapter->adapt(*request);
        if (adapted.isFailure()) return failLater(adapted.error(), std::move(completion));
    }
    QNetworkReply* reply = m_manager->post(*request, multiPart.get());
    multiPart.release()->setParent(reply);
    start(HttpTaskKind::Upload, reply, options, std::move(completion));
}

void HttpSession::post(const QString& url, Completion completion)
{
    post(url, HttpHeaders{}, std::move(completion));
}

void HttpSession::post(const QString& url, const HttpHeaders& headers, Completion completion)
{
    HttpRequestOptions options;
    options.headers = headers;
    auto request = prepare(url, options, Redirects::never, completion);
    if (!request) return;
    request->setAttribute(HttpAccessManager::sendOnceAttribute, true);
    // A custom verb, so Qt guesses no Content-Type; the explicit zero length keeps servers
    // from waiting for a body.
    request->setHeader(QNetworkRequest::ContentLengthHeader, 0);
    start(HttpTaskKind::Plain, m_manager->sendCustomRequest(*request, "POST"), options, std::move(completion));
}

void HttpSession::get(const QString& url, const HttpHeaders& headers, Completion completion)
{
    HttpRequestOptions options;
    options.headers = headers;
    auto request = prepare(url, options, redirectsFor(options, false), completion);
    if (!request) return;
    start(HttpTaskKind::Plain, m_manager->get(*request), options, std::move(completion));
}

void HttpSession::download(const QString& url, const HttpRequestOptions& options, Completion completion)
{
    auto request = prepare(url, options, redirectsFor(options, false), completion);
    if (!request) return;
    if (options.adapter) {
        const auto adapted = options.adapter->adapt(*request);
        if (adapted.isFailure()) return failLater(adapted.error(), std::move(completion));
    }
    start(HttpTaskKind::Download, m_manager->get(*request), options, std::move(completion));
}

void HttpSession::setMaxReplyBytes(qint64 bytes)
{
    for (const HttpTaskKind kind : {HttpTaskKind::Plain, HttpTaskKind::Upload, HttpTaskKind::Download})
        setMaxReplyBytes(kind, bytes);
}

void HttpSession::setMaxReplyBytes(HttpTaskKind kind, qint64 bytes)
{
    switch (kind) {
    case HttpTaskKind::Plain: m_maxPlainReplyBytes = bytes; return;
    case HttpTaskKind::Upload: m_maxUploadReplyBytes = bytes; return;
    case HttpTaskKind::Download: m_maxDownloadReplyBytes = bytes; return;
    }
}

qint64 HttpSession::maxReplyBytes(HttpTaskKind kind) const
{
    switch (kind) {
    case HttpTaskKind::Plain: return m_maxPlainReplyBytes;
    case HttpTaskKind::Upload: return m_maxUploadReplyBytes;
    case HttpTaskKind::Download: return m_maxDownloadReplyBytes;
    }
    return m_maxPlainReplyBytes;
}

void HttpSession::setDefaultDeadline(HttpTaskKind kind, std::chrono::milliseconds deadline)
{
    switch (kind) {
    case HttpTaskKind::Plain: m_plainDeadline = deadline; return;
    case HttpTaskKind::Upload: m_uploadDeadline = deadline; return;
    case HttpTaskKind::Download: m_downloadDeadline = deadline; return;
    }
}

std::chrono::milliseconds HttpSession::defaultDeadline(HttpTaskKind kind) const
{
    switch (kind) {
    case HttpTaskKind::Plain: return m_plainDeadline;
    case HttpTaskKind::Upload: return m_uploadDeadline;
    case HttpTaskKind::Download: return m_downloadDeadline;
    }
    return m_plainDeadline;
}

void HttpSession::start(HttpTaskKind kind, QNetworkReply* reply, const HttpRequestOptions& options, Completion completion)
{
    std::shared_ptr<ReplyFile> file;
    if (!options.replyFile.isEmpty()) {
        file = std::make_shared<ReplyFile>(options.replyFile);
        if (!file->open()) {
            const HttpError error = HttpError::make(HttpError::Kind::LocalFailure,
                                                    QStringLiteral("Cannot write the reply to %1: %2").arg(options.replyFile, file->errorString()));
            reply->abort();
            reply->deleteLater();
            return failLater(error, std::move(completion));
        }
    }
    reply->setReadBufferSize(readBufferBytes);
    // Qt's network thread takes the size only while it runs the request, and only once: a request
    // whose body is streamed as it is (the POSTs) starts there on a later turn of the event loop,
    // and a redirect followed starts a new one. So it is given again after each start.
    const auto bound = [reply] {
        QMetaObject::invokeMethod(reply, [reply] { reply->setReadBufferSize(readBufferBytes); }, Qt::QueuedConnection);
    };
    bound();
    connect(reply, &QNetworkReply::redirected, reply, bound);
    const quint64 id = m_nextId++;
    const qint64 sessionCap = file ? m_maxFileReplyBytes : maxReplyBytes(kind);
    const qint64 cap = options.maxReplyBytes > 0 ? options.maxReplyBytes : sessionCap;
    const auto deadline = options.deadline.count() > 0 ? options.deadline : defaultDeadline(kind);
    const qint64 room = file ? file->room(m_fileReserveBytes) : 0;
    m_tasks.insert(id, Task{kind, reply, std::move(completion), cap, deadline, std::move(file), room});
    if (options.memoryWhenFileFails && !options.replyFile.isEmpty()) {
        const qint64 inMemory = maxReplyBytes(kind);
        m_tasks[id].memoryCap = options.maxReplyBytes > 0 ? std::min(options.maxReplyBytes, inMemory) : inMemory;
    }
    // Qt's transfer time-out only watches for a pause; this one ends a reply that never finishes.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::CoarseTimer);
    connect(timer, &QTimer::timeout, this, [this, id] {
        auto it = m_tasks.find(id);
        if (it == m_tasks.end() || !it->reply) return;
        it->pastDeadline = true;
        it->reply->abort(); // finishes the reply at once, through finish()
    });
    timer->start(deadline);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, id] {
        auto it = m_tasks.find(id);
        if (it == m_tasks.end() || !it->reply) return;
        const auto length = statedLength(*it->reply);
        if (!length) return;
        // A stated length past the cap ends the reply before its first byte is read.
        if (*length > it->maxReplyBytes) {
            it->tooLarge = true;
        } else if (it->file && *length > it->fileRoom
                   && (*length > it->memoryCap
                       || !takeIntoMemory(*it, QStringLiteral("the disk has no room for its %1 bytes").arg(*length)))) {
            // A body the disk cannot hold ends before it fills the disk.
            it->fileFailed = true;
            it->fileError = QStringLiteral("the disk has no room for its %1 bytes").arg(*length);
        } else {
            if (!it->file) it->body.expect(*length);
            return;
        }
        it->reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, id] {
        auto it = m_tasks.find(id);
        if (it == m_tasks.end() || !it->reply || drain(*it)) return;
        it->reply->abort();
    });
    connect(reply, &QNetworkReply::sslErrors, this, [this, id](const QList<QSslError>& errors) {
        auto it = m_tasks.find(id);
        if (it == m_tasks.end()) return;
        for (const QSslError& error : errors) it->tlsErrors.append(error.errorString());
    });
    connect(reply, &QNetworkReply::finished, this, [this, id] { finish(id); });
}

bool HttpSession::drain(Task& task)
{
    if (task.fileFailed || task.tooLarge) return false;
    while (task.reply->bytesAvailable() > 0) {
        const qint64 held = task.file ? task.file->size() : task.body.size();
        if (held + task.reply->bytesAvailable() > task.maxReplyBytes) {
            task.tooLarge = true;
            // Given back now, to the system too: the allocator would keep a body's worth.
            task.body.clear();
            FreedMemory::release();
            return false;
        }
        if (task.file && held + task.reply->bytesAvailable() > task.fileRoom) {
            // Without a stated length, a body is stopped as it passes the room on its disk.
            const QString why = QStringLiteral("the disk has room for no more than %1 bytes of it").arg(std::max<qint64>(task.fileRoom, 0));
            if (takeIntoMemory(task, why)) continue;
            task.fileFailed = true;
            task.fileError = why;
            return false;
        }
        const QByteArray piece = task.reply->read(readBufferBytes);
        if (!task.file) {
            task.body.append(piece);
        } else if (!task.file->append(piece)) {
            const QString why = task.file->errorString();
            if (takeIntoMemory(task, why)) {
                task.body.append(piece);
                continue;
            }
            task.fileFailed = true;
            task.fileError = why;
            return false;
        }
    }
    return true;
}

bool HttpSession::takeIntoMemory(Task& task, const QString& why)
{
    if (!task.file || task.memoryCap <= 0 || task.file->size() > task.memoryCap) return false;
    QByteArray arrived;
    if (task.file->size() > 0) {
        QFile written(task.file->path());
        if (!written.open(QIODevice::ReadOnly)) return false;
        arrived = written.read(task.file->size());
        if (arrived.size() != task.file->size()) return false;
    }
    task.notWritten = QStringLiteral("Cannot write the reply to %1: %2").arg(task.file->path(), why);
    task.file->discard();
    task.file.reset();
    task.maxReplyBytes = std::min(task.maxReplyBytes, task.memoryCap);
    task.body.append(arrived);
    return true;
}

void HttpSession::finish(quint64 id)
{
    auto it = m_tasks.find(id);
    if (it == m_tasks.end()) return;
    Task task = std::move(*it);
    m_tasks.erase(it);
    if (!task.reply) return;
    task.reply->deleteLater();
    drain(task);
    auto result = resultOf(task, *task.reply);
    if (task.file) {
        if (result.isSuccess()) task.file->keep();
        else task.file->discard();
    }
    if (task.completion) task.completion(std::move(result));
}

Result<HttpReply, HttpError> HttpSession::resultOf(Task& task, QNetworkReply& reply)
{
    using R = Result<HttpReply, HttpError>;
    const auto error = reply.error();
    const auto tooLarge = [&task] {
        // Taken into memory only because its disk was full, it is lost to the disk, not to its size.
        if (!task.notWritten.isEmpty())
            return R::failure(HttpError::make(HttpError::Kind::LocalFailure,
                                              QStringLiteral("%1, and it is larger than the %2 bytes memory holds in its place")
                                                  .arg(task.notWritten)
                                                  .arg(task.maxReplyBytes)));
        return R::failure(HttpError::make(HttpError::Kind::TooLarge,
                                          QStringLiteral("The reply is larger than %1 bytes.").arg(task.maxReplyBytes)));
    };
    if (task.tooLarge) return tooLarge();
    if (error == QNetworkReply::OperationCanceledError && task.cancelled)
        return R::failure(HttpError::make(HttpError::Kind::Cancelled, QStringLiteral("The request was cancelled.")));
    if (task.pastDeadline)
        return R::failure(HttpError::make(HttpError::Kind::TimedOut,
                                          QStringLiteral("The reply did not arrive whole within %1 s.")
                                              .arg(double(task.deadline.count()) / 1000.0)));
    if (task.fileFailed)
        return R::failure(HttpError::make(HttpError::Kind::LocalFailure,
                                          QStringLiteral("Cannot write the reply to %1: %2").arg(task.file->path(), task.fileError)));

    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt reports 4xx and 5xx statuses as content, server or (for 400) invalid-operation errors;
    // those are still replies. Connection, proxy and protocol failures are not.
    const bool exchangeFailed = error != QNetworkReply::NoError
        && (error <= QNetworkReply::UnknownProxyError || error == QNetworkReply::ProtocolUnknownError
            || error == QNetworkReply::ProtocolFailure);
    if (error == QNetworkReply::SslHandshakeFailedError) {
        const HttpError failure = tlsFailure(reply, task.tlsErrors);
        Diagnostics::log(QStringLiteral("HttpSession"), failure.message);
        return R::failure(failure);
    }
    if (error == QNetworkReply::InsecureRedirectError) logUnfollowedRedirect(reply);
    if (!status.isValid() || exchangeFailed) return R::failure(networkFailure(reply));
    // Qt also reports 4xx and 5xx statuses as errors; below them an error means the body is not
    // the one the server sent (it could not be decoded, or the request could not be sent again).
    // A 307 or 308 to a body that cannot be sent again ends that way too, with the redirect
    // still to be given back as it is.
    const bool unfollowedRedirect = error == QNetworkReply::ContentReSendError && status.toInt() >= 300 && status.toInt() < 400;
    if (error == QNetworkReply::InsecureRedirectError) return R::failure(networkFailure(reply));
    if (error != QNetworkReply::NoError && status.toInt() < 400 && !unfollowedRedirect)
        return R::failure(networkFailure(reply));
    if (status.toInt() >= 300 && status.toInt() < 400) logUnfollowedRedirect(reply);

    HttpReply result;
    result.statusCode = status.toInt();
    if (task.file) {
        result.bodyFile = task.file->path();
        result.bodyFileSize = task.file->size();
    } else {
        result.body = task.body.take();
        result.bodyFileError = task.notWritten;
    }
    result.headers = reply.rawHeaderPairs();
    const qint64 bodySize = task.file ? result.bodyFileSize : result.body.size();
    // The piece that failed on the disk may be the one that takes the memory past its cap.
    if (bodySize > task.maxReplyBytes) return tooLarge();
    const QByteArray encoding = result.header("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return R::failure(HttpError::make(HttpError::Kind::Other,
                                          QStringLiteral("The reply came in an encoding that was not asked for: %1.")
                                              .arg(QString::fromLatin1(encoding.left(40)))));
    if (const auto length = statedLength(reply); length && *length != bodySize)
        return R::failure(HttpError::make(HttpError::Kind::Connection,
                                          QStringLiteral("The reply ended after %1 of its %2 bytes.")
                                              .arg(bodySize)
                                              .arg(*length)));
    return R::success(std::move(result));
}

void HttpSession::cancel(HttpTaskKinds kinds)
{
    QList<quint64> ids;
    for (auto it = m_tasks.cbegin(); it != m_tasks.cend(); ++it)
        if (kinds.testFlag(it->kind)) ids.append(it.key());
    if (ids.isEmpty()) return;
    // Their completions run in the order the tasks began, in every run alike.
    std::sort(ids.begin(), ids.end());
    QMetaObject::invokeMethod(this, [this, ids] {
        for (quint64 id : ids) {
            auto it = m_tasks.find(id);
            if (it == m_tasks.end() || !it->reply) continue;
            it->cancelled = true;
            it->reply->abort(); // finishes the reply at once, through finish()
        }
    }, Qt::QueuedConnection);
}

int HttpSession::runningCount(HttpTaskKinds kinds) const
{
    int count = 0;
    for (const Task& task : m_tasks)
        if (kinds.testFlag(task.kind)) ++count;
    return count;
}

void HttpSession::failLater(const HttpError& error, Completion completion)
{
    QMetaObject::invokeMethod(this, [error, completion = std::move(completion)] {
        if (completion) completion(Result<HttpReply, HttpError>::failure(error));
    }, Qt::QueuedConnection);
}

} // namespace ornivel
