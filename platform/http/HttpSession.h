#pragma once

#include "platform/core/Result.h"
#include "platform/http/HttpError.h"
#include "platform/http/HttpReply.h"
#include "platform/http/HttpRequestOptions.h"
#include "platform/http/HttpTaskKind.h"
#include "platform/http/ReplyBuffer.h"

#include <QHash>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace ornivel {

class MultipartForm;
class ReplyFile;

// One HTTP session over QNetworkAccessManager. Every request is started and completed on the
// thread that owns the session (the main thread for the shared one). The completion runs
// exactly once, always later than the call that started the request, with either the reply
// (any status, with its status code) or an error when no whole reply arrived: a body shorter
// than its stated length, one that could not be decoded or one past the size cap is an error (a
// body stops being read as it passes its cap, or as soon as its stated length does), and
// so is a reply that is not whole by the request's deadline (a reply that trickles in ends too).
// A POST goes out at most once per call, even when its connection drops before any reply. Running requests are
// kept in a registry by kind, so that a group can be cancelled. A request given a reply file
// writes its body there as it arrives (HttpRequestOptions::replyFile), so a reply of any size
// the disk holds passes through bounded memory; a failure of any kind removes the file. A TLS
// failure (a certificate refused, a protocol too old) prints one console line with the host and
// the cause, which no screen shows.
class HttpSession : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(Result<HttpReply, HttpError>)>;

    static constexpr std::chrono::milliseconds defaultTimeout{60'000};
    // Overall deadlines by kind. A plain request (a search, a token) is small; an upload waits
    // for the service to make a picture, longer than the progress screen's own failure time-out
    // (120 s by default), which ends it first where that screen watches; a download may be large.
    static constexpr std::chrono::milliseconds defaultPlainDeadline{60'000};
    static constexpr std::chrono::milliseconds defaultUploadDeadline{180'000};
    static constexpr std::chrono::milliseconds defaultDownloadDeadline{120'000};
    // Caps of a body held in memory, by kind. A plain request's reply is a page of search results,
    // a token or a small document; an upload's or a download's may be a picture or an archive.
    static constexpr qint64 defaultMaxPlainReplyBytes = 16LL * 1024 * 1024;
    static constexpr qint64 defaultMaxReplyBytes = 256LL * 1024 * 1024;
    // A body written to a file (an archive of results) is bounded by this, and by the room on
    // its disk: what is free there when the request starts, less a reserve that keeps the disk
    // usable (ReplyFile::room), so that no reply fills it, with or without a stated length.
    static constexpr qint64 defaultMaxFileReplyBytes = 16LL * 1024 * 1024 * 1024;

    // The process-wide session, created on first use; its requests end when the application
    // object is destroyed.
    static std::shared_ptr<HttpSession> shared();

    explicit HttpSession(QObject* parent = nullptr);
    ~HttpSession() override;

    // POST of a multipart form. The form is encoded before the call returns.
    void upload(const QString& url, const MultipartForm& form, const HttpRequestOptions& options,
                Completion completion);
    // POST with no body and no Content-Type (with or without headers), and GET with the given headers.
    void post(const QString& url, Completion completion);
    void post(const QString& url, const HttpHeaders& headers, Completion completion);
    void get(const QString& url, const HttpHeaders& headers, Completion completion);
    // GET counted as a download (its own cancel group, usually with a tighter size cap).
    void download(const QString& url, const HttpRequestOptions& options, Completion completion);

    // Cancels the requests of the given kinds that are running now; requests started after this
    // call are not affected. Each ends with a Cancelled error, on a later turn of the event loop.
    void cancel(HttpTaskKinds kinds);

    int runningCount(HttpTaskKinds kinds = allHttpTaskKinds) const;

    void setDefaultTimeout(std::chrono::milliseconds timeout) { m_defaultTimeout = timeout; }
    // The deadline of requests of that kind that set none of their own.
    void setDefaultDeadline(HttpTaskKind kind, std::chrono::milliseconds deadline);
    std::chrono::milliseconds defaultDeadline(HttpTaskKind kind) const;
    // The cap of bodies held in memory, of every kind or of one; a request's own cap comes first.
    // A reply stops being read as soon as it passes its cap, or states a length past it.
    void setMaxReplyBytes(qint64 bytes);
    void setMaxReplyBytes(HttpTaskKind kind, qint64 bytes);
    qint64 maxReplyBytes(HttpTaskKind kind) const;
    void setMaxFileReplyBytes(qint64 bytes) { m_maxFileReplyBytes = bytes; }
    // What a reply file leaves free on its disk; negative: ReplyFile's own reserve.
    void setFileReserveBytes(qint64 bytes) { m_fileReserveBytes = bytes; }

    // Only http and https URLs with a host are requested; anything else fails as InvalidUrl.
    static std::optional<QUrl> parseUrl(const QString& text);

    // Which redirects a request follows. Forms and requests that went through an adapter follow
    // none: the 3xx reply comes back as it is. GETs with headers follow only redirects to the
    // same scheme, host and port; GETs without any follow those that do not leave https.
    enum class Redirects { never, sameOrigin, noLessSafe };

private:
    struct Task {
        HttpTaskKind kind;
        QPointer<QNetworkReply> reply;
        Completion completion;
        qint64 maxReplyBytes = 0;
        std::chrono::milliseconds deadline{0};
        std::shared_ptr<ReplyFile> file; // where the body goes, when not memory
        qint64 fileRoom = 0;             // what its disk has room for, when it goes to a file
        ReplyBuffer body{};              // what has arrived of it, when it goes to memory
        bool cancelled = false;
        bool tooLarge = false;
        bool pastDeadline = false;
        bool fileFailed = false; // the body could not be written, or the disk has no room for it
        QString fileError{};
        qint64 memoryCap = 0;   // how much of a body its file fails goes on in memory; 0: none
        QString notWritten{};   // why the body went on in memory
        QStringList tlsErrors{}; // what the certificate check found, when it failed
    };

    std::optional<QNetworkRequest> prepare(const QString& url, const HttpRequestOptions& options, Redirects redirects,
                                           const Completion& completion);
    void start(HttpTaskKind kind, QNetworkReply* reply, const HttpRequestOptions& options, Completion completion);
    void finish(quint64 id);
    // Moves what has arrived of a body out of Qt's buffer, into its file or memory; false once
    // the body passed its cap or could not be written.
    bool drain(Task& task);
    // Moves a body whose file fails into memory, when its request asked for that and what has
    // arrived fits there; the file goes. False: the body stays where it is.
    static bool takeIntoMemory(Task& task, const QString& why);
    void failLater(const HttpError& error, Completion completion);
    void shutdown();

    static Result<HttpReply, HttpError> resultOf(Task& task, QNetworkReply& reply);

    QNetworkAccessManager* m_manager = nullptr;
    QHash<quint64, Task> m_tasks;
    quint64 m_nextId = 1;
    std::chrono::milliseconds m_defaultTimeout = defaultTimeout;
    std::chrono::milliseconds m_plainDeadline = defaultPlainDeadline;
    std::chrono::milliseconds m_uploadDeadline = defaultUploadDeadline;
    std::chrono::milliseconds m_downloadDeadline = defaultDownloadDeadline;
    qint64 m_maxPlainReplyBytes = defaultMaxPlainReplyBytes;
    qint64 m_maxUploadReplyBytes = defaultMaxReplyBytes;
    qint64 m_maxDownloadReplyBytes = defaultMaxReplyBytes;
    qint64 m_maxFileReplyBytes = defaultMaxFileReplyBytes;
    qint64 m_fileReserveBytes = -1;
};

} // namespace ornivel
