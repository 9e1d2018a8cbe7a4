/*
 * Feeds a wrapped player with devices opened here; only empty and qrc addresses are passed on as
 * addresses. An http or https video comes from the cache, or is downloaded to a working file,
 * adopted by the cache and then opened from it. Each new source replaces m_current, and downloads
 * and queued failures hold a weak pointer to the old value, which tells them whether they still
 * matter. m_playing remembers a play() that came before the device did.
 */
#include "platform/media/FetchingMediaPlayback.h"

#include "platform/core/Diagnostics.h"
#include "platform/files/BoundedFileReader.h"
#include "platform/http/HttpSession.h"

#include <QFile>
#include <QStandardPaths>

namespace ornivel {

namespace {

bool isFetched(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

// The log gets the address without user name, password, query and fragment, since those can carry
// credentials.
QString shown(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

QString MediaFetchOptions::defaultCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/videos");
}

FetchingMediaPlayback::FetchingMediaPlayback(std::unique_ptr<MediaPlayback> player, const MediaFetchOptions& options)
    : m_player(std::move(player))
    , m_session(options.session ? options.session : HttpSession::shared())
    , m_cache(options.cacheFolder.isEmpty() ? MediaFetchOptions::defaultCacheFolder() : options.cacheFolder,
              options.maxVideoBytes, options.cacheBytes)
    , m_current(std::make_shared<int>(0))
{
    // The wrapped player's events go through lambdas that look up this object's handlers at the
    // moment of the call, so a handler may be set or replaced after construction.
    m_player->onEndOfMedia = [this] {
        if (onEndOfMedia) onEndOfMedia();
    };
    m_player->onFrame = [this](const QImage& frame) {
        if (onFrame) onFrame(frame);
    };
    m_player->onError = [this] {
        if (onError) onError();
    };
}

FetchingMediaPlayback::~FetchingMediaPlayback()
{
    // The player goes first, while the handlers it may still call are alive.
    m_player.reset();
}

void FetchingMediaPlayback::setSource(const QUrl& url)
{
    // Dropping the old value expires the weak pointers held for the previous source. This comes
    // first, so that whatever follows, even a refusal, already belongs to the new source.
    m_current = std::make_shared<int>(0);
    m_source = url;
    m_playing = false;
    if (url.isEmpty()) {
        m_player->setSource(url);
        return;
    }
    if (isFetched(url)) {
        // What played before stops now, not once the new video has arrived.
        m_player->setSource(QUrl());
        if (auto cached = m_cache.open(url)) {
            playDevice(std::move(cached), url);
            return;
        }
        fetch(url);
        return;
    }
    if (url.isLocalFile()) {
        auto file = std::make_unique<QFile>(url.toLocalFile());
        // A local file is held to the same size cap as a download. The file that was checked is
        // the one handed on, already open, so the path is not opened a second time.
        if (const auto failure = BoundedFileReader::open(*file, m_cache.maxVideoBytes())) {
            m_player->setSource(QUrl());
            fail(url, failure->refusal == BoundedFileReader::Refusal::NotRegular ? QStringLiteral("it is not a regular file")
                      : failure->refusal == BoundedFileReader::Refusal::TooLarge ? QStringLiteral("it is larger than a video may be")
                      : failure->refusal == BoundedFileReader::Refusal::Missing ? QStringLiteral("it does not exist")
                                                                                    : failure->reason);
            return;
        }
        playDevice(std::move(file), url);
        return;
    }
    // The program's own compiled-in videos.
    if (url.scheme() == u"qrc") {
        m_player->setSource(url);
        return;
    }
    m_player->setSource(QUrl());
    fail(url, QStringLiteral("only http and https addresses and files are played"));
}

void FetchingMediaPlayback::setSourceDevice(std::unique_ptr<QIODevice> device, const QUrl& name)
{
    m_current = std::make_shared<int>(0);
    m_source = name;
    m_playing = false;
    playDevice(std::move(device), name);
}

void FetchingMediaPlayback::play()
{
    // Recorded as well as passed on, so that a video still being fetched starts when playDevice()
    // receives it.
    m_playing = true;
    m_player->play();
}

void FetchingMediaPlayback::pause()
{
    m_playing = false;
    m_player->pause();
}

void FetchingMediaPlayback::fetch(const QUrl& url)
{
    HttpRequestOptions options;
    options.maxReplyBytes = m_cache.maxVideoBytes();
    // The download goes to a working path first; the cache takes it over under the video's address
    // only after a success status.
    options.replyFile = m_cache.newWorkingPath();
    const std::weak_ptr<int> current = m_current;
    // The cache is captured by value, because the download may end after this object is gone and
    // is still to be kept. Until the check of current has passed, the handler must not touch this.
    m_session->download(url.toString(QUrl::FullyEncoded), options,
                        [this, current, url, cache = m_cache, working = options.replyFile](Result<HttpReply, HttpError> result) mutable {
        QString why;
        if (result.isFailure()) {
            // For these two kinds why stays empty: fail() then logs nothing but still reports
            // through onError.
            const HttpError& error = result.error();
            // The session has said why a TLS handshake failed, and a cancelled fetch needs no word.
            if (error.kind != HttpError::Kind::Connection && error.kind != HttpError::Kind::Cancelled) why = error.description();
        } else if (!result.value().hasSuccessStatus()) {
            // The body of an error reply is no video, so the working file is removed instead of
            // being adopted.
            QFile::remove(working);
            why = QStringLiteral("the server answered %1").arg(result.value().statusCode);
        } else if (!cache.adopt(url, working)) {
            why = QStringLiteral("it cannot be kept in %1").arg(cache.pathFor(url));
        }
        // A fetch that lands for a player gone or given another video is kept, but not played.
        if (current.expired()) return;
        if (result.isFailure() || !why.isEmpty()) {
            fail(url, why);
            return;
        }
        auto file = cache.open(url);
        if (!file) {
            fail(url, QStringLiteral("its cached file cannot be read"));
            return;
        }
        playDevice(std::move(file), url);
    });
}

void FetchingMediaPlayback::playDevice(std::unique_ptr<QIODevice> device, const QUrl& name)
{
    // The device must be set before play(), which is repeated here because an earlier call reached
    // the player while it had no source.
    m_player->setSourceDevice(std::move(device), name);
    if (m_playing) m_player->play();
}

void FetchingMediaPlayback::fail(const QUrl& url, const QString& why)
{
    if (!why.isEmpty()) Diagnostics::log(QStringLiteral("MediaPlayback"), QStringLiteral("The video %1 cannot be played: %2").arg(shown(url), why));
    // Told later, as the backend tells its own failures: never from within the call that set the video.
    const std::weak_ptr<int> current = m_current;
    // m_context is the receiver, so a queued call is dropped when this object is destroyed; the
    // check of current drops it when another source was set meanwhile.
    QMetaObject::invokeMethod(&m_context, [this, current] {
        if (!current.expired() && onError) onError();
    }, Qt::QueuedConnection);
}

} // namespace ornivel
