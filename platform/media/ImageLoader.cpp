/*
 * Loads pictures from memory, then disk, then network, and merges requests that share a key. A
 * memory hit is answered inside load(); otherwise the first waiter starts a worker job, and
 * m_pending keeps the request until deliver() takes it out, fills the memory cache and calls the
 * waiters. File access and decoding run on m_workers, whose jobs post their results back as queued
 * calls instead of touching m_pending. For image views, a ticket per request decides whether a
 * result may still be shown.
 */
#include "platform/media/ImageLoader.h"

#include "platform/http/HttpSession.h"
#include "platform/kit/views/ImageView.h"
#include "platform/media/AnimatedImagePlayer.h"
#include "platform/media/ImageDecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace ornivel {

namespace {

using LoadResult = Result<LoadedImage, ImageLoadError>;

bool isResource(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0;
}

// Unlike memoryKey(), this ignores the options: the disk holds undecoded bytes, which serve a
// request of any size.
QString diskKey(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded);
}

ImageLoadError error(ImageLoadError::Kind kind, QString message = {})
{
    ImageLoadError e;
    e.kind = kind;
    e.message = std::move(message);
    return e;
}

} // namespace

ImageLoader& ImageLoader::shared()
{
    static ImageLoader* loader = [] {
        Configuration configuration;
        configuration.cacheFolder = defaultCacheFolder();
        auto* created = new ImageLoader(configuration);
        // Left for the process end, but stopped while Qt is still whole.
        qAddPostRoutine([] { shared().shutdown(); });
        return created;
    }();
    return *loader;
}

QString ImageLoader::defaultCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images"));
}

ImageLoader::ImageLoader(Configuration configuration, QObject* parent)
    : QObject(parent)
    , m_config(std::move(configuration))
    , m_memory(m_config.memoryCostLimit)
    , m_disk(std::make_shared<ImageDiskCache>(m_config.cacheFolder, m_config.diskSizeLimit))
{
    m_workers.setMaxThreadCount(2);
}

ImageLoader::~ImageLoader()
{
    shutdown();
}

void ImageLoader::shutdown()
{
    // Set first, so that load() and the queued steps start no new work. Jobs not yet begun are
    // then dropped and running ones waited for, because they use this.
    m_closed = true;
    m_workers.clear();
    m_workers.waitForDone();
    // Their owners may be gone already.
    m_pending.clear();
}

bool ImageLoader::isLoadable(const QUrl& url)
{
    if (!url.isValid()) return false;
    if (isResource(url)) return !url.path().isEmpty();
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// Options that change the decoded pixels become part of the key, so that sizes are not mixed up:
// both options with a maximum of 200 append "|scaled|max200". avoidAutoSetImage leaves the pixels
// alone, so requests differing only in it share one load.
QString ImageLoader::memoryKey(const QUrl& url, const ImageLoadOptions& options)
{
    QString key = url.toString(QUrl::FullyEncoded);
    if (options.scaleDownLargeImages) key += QLatin1String("|scaled");
    if (options.maxPixelSize > 0) key += QStringLiteral("|max%1").arg(options.maxPixelSize);
    return key;
}

// Queued, so that load() has returned before the completion hears of the failure. With the loader
// as receiver, the call is dropped if the loader is destroyed first.
void ImageLoader::failLater(Completion completion, ImageLoadError e)
{
    QMetaObject::invokeMethod(
        this, [completion = std::move(completion), e = std::move(e)] { if (completion) completion(LoadResult::failure(e)); },
        Qt::QueuedConnection);
}

void ImageLoader::load(const QUrl& url, const ImageLoadOptions& options, Completion completion)
{
    if (!completion) completion = [](LoadResult) {};
    if (m_closed) {
        failLater(std::move(completion), error(ImageLoadError::Kind::Cancelled));
        return;
    }
    if (!isLoadable(url)) {
        failLater(std::move(completion), error(ImageLoadError::Kind::UnsupportedUrl, url.toString()));
        return;
    }
    const QString key = memoryKey(url, options);
    if (auto hit = m_memory.find(key)) {
        // The entry still carries the source of the load that filled it.
        hit->source = LoadedImage::Source::Memory;
        // Runs before load() returns, so callers must have their own state ready beforehand, as
        // setImage() does with its ticket.
        completion(LoadResult::success(*hit));
        return;
    }
    Pending& pending = m_pending[key];
    // Read before this completion is added. Three requests for one key before delivery thus cause
    // one start() and three completions.
    const bool first = pending.waiters.isEmpty();
    pending.url = url;
    pending.options = options;
    pending.waiters << std::move(completion);
    if (first) start(key);
}

void ImageLoader::start(const QString& key)
{
    // Copied here because the jobs below run on worker threads and must not read m_pending.
    const Pending pending = m_pending.value(key);
    const QUrl url = pending.url;
    const ImageLoadOptions options = pending.options;
    auto disk = m_disk;
    if (isResource(url)) {
        m_workers.start([this, key, url] {
            // QFile names resources with a leading colon: qrc:/a/b.png is opened as :/a/b.png.
            QFile file(QLatin1Char(':') + url.path());
            if (!file.open(QIODevice::ReadOnly)) {
                QMetaObject::invokeMethod(this, [this, key, url] {
                    deliver(key, LoadResult::failure(error(ImageLoadError::Kind::NotFound, url.toString())), 0);
                }, Qt::QueuedConnection);
                return;
            }
            const QByteArray bytes = file.readAll();
            // Not stored on disk, since the bytes already ship inside the program.
            QMetaObject::invokeMethod(this, [this, key, bytes] { decodeLater(key, bytes, LoadedImage::Source::Resource, false); },
                                      Qt::QueuedConnection);
        });
        return;
    }
    m_workers.start([this, key, url, options, disk] {
        const auto bytes = disk->read(diskKey(url));
        if (!bytes) {
            // A miss returns to the loader's thread, as fetch() reads m_pending.
            QMetaObject::invokeMethod(this, [this, key] { fetch(key); }, Qt::QueuedConnection);
            return;
        }
        auto decoded = ImageDecoder::decode(*bytes, options);
        if (decoded.isFailure()) {
            // A cached file that no longer decodes is dropped and fetched again.
            disk->remove(diskKey(url));
            QMetaObject::invokeMethod(this, [this, key] { fetch(key); }, Qt::QueuedConnection);
            return;
        }
        LoadedImage image{decoded.value().image, decoded.value().animation, url, LoadedImage::Source::Disk};
        const qint64 cost = decoded.value().byteCost;
        QMetaObject::invokeMethod(this, [this, key, image, cost] { deliver(key, LoadResult::success(image), cost); },
                                  Qt::QueuedConnection);
    });
}

void ImageLoader::fetch(const QString& key)
{
    // This call was queued by a worker, and shutdown() may have emptied m_pending since then.
    if (m_closed || !m_pending.contains(key)) return;
    const QUrl url = m_pending.value(key).url;
    const auto session = m_config.session ? m_config.session : HttpSession::shared();
    HttpRequestOptions options;
    options.timeout = m_config.timeout;
    options.maxReplyBytes = m_config.maxDownloadBytes;
    // The session can answer after the loader is gone, so the handler holds a guarded pointer
    // instead of this.
    QPointer<ImageLoader> self(this);
    session->download(url.toString(QUrl::FullyEncoded), options, [self, key](Result<HttpReply, HttpError> result) {
        if (!self) return;
        if (result.isFailure()) {
            ImageLoadError e = error(ImageLoadError::Kind::Network, result.error().message);
            // The whole HTTP error goes along, because ImageLoadError::description() words network
            // failures from http, not from message.
            e.http = result.error();
            self->deliver(key, LoadResult::failure(e), 0);
            return;
        }
        const HttpReply& reply = result.value();
        if (!reply.hasSuccessStatus()) {
            ImageLoadError e = error(ImageLoadError::Kind::Status);
            e.statusCode = reply.statusCode;
            self->deliver(key, LoadResult::failure(e), 0);
            return;
        }
        // Decoding goes back to a worker, and the bytes are marked for storing once they have
        // proved readable.
        self->decodeLater(key, reply.body, LoadedImage::Source::Network, true);
    });
}

void ImageLoader::decodeLater(const QString& key, QByteArray bytes, LoadedImage::Source source, bool store)
{
    if (m_closed || !m_pending.contains(key)) return;
    const Pending pending = m_pending.value(key);
    const QUrl url = pending.url;
    const ImageLoadOptions options = pending.options;
    auto disk = m_disk;
    // The job owns the bytes and shares ownership of the disk cache, so neither depends on the
    // caller's variables.
    m_workers.start([this, key, url, options, disk, bytes = std::move(bytes), source, store] {
        auto decoded = ImageDecoder::decode(bytes, options);
        if (decoded.isFailure()) {
            const QString message = decoded.error();
            QMetaObject::invokeMethod(this, [this, key, message] {
                deliver(key, LoadResult::failure(error(ImageLoadError::Kind::Decode, message)), 0);
            }, Qt::QueuedConnection);
            return;
        }
        // Only bytes that decode are kept, so the disk never holds a broken reply.
        if (store) disk->write(diskKey(url), bytes);
        LoadedImage image{decoded.value().image, decoded.value().animation, url, source};
        const qint64 cost = decoded.value().byteCost;
        QMetaObject::invokeMethod(this, [this, key, image, cost] { deliver(key, LoadResult::success(image), cost); },
                                  Qt::QueuedConnection);
    });
}

void ImageLoader::deliver(const QString& key, Result<LoadedImage, ImageLoadError> result, qint64 cost)
{
    // Taken out before the waiters run, as a waiter may call load() for the same key. It then
    // finds the memory entry or starts a new load, instead of joining a list that is already being
    // served.
    const Pending pending = m_pending.take(key);
    if (result.isSuccess()) m_memory.insert(key, result.value(), cost);
    for (const Completion& waiter : pending.waiters)
        if (waiter) waiter(result);
}

// --- image views ------------------------------------------------------------------------------

void ImageLoader::watch(ImageView* view)
{
    // One connection per view is enough; the ticket entry shows that it has been made.
    if (m_viewTickets.contains(view)) return;
    connect(view, &QObject::destroyed, this, [this, view] {
        // By the time destroyed is emitted the view is no longer a whole ImageView, so the pointer
        // serves only as a key here.
        m_views.remove(view);
        m_viewTickets.remove(view);
    });
}

void ImageLoader::setImage(ImageView* view, const QUrl& url, const Image& placeholder, const ImageLoadOptions& options,
                           Completion completion)
{
    if (!view) {
        load(url, options, std::move(completion));
        return;
    }
    watch(view);
    const quint64 ticket = m_nextTicket++;
    // Replaces the ticket of an earlier request for this view, which thereby loses its claim. It
    // must be in place before load(), since a memory hit runs the completion below at once and
    // compares tickets.
    m_viewTickets.insert(view, ticket);
    m_views.insert(view, {QPointer<ImageView>(view), url});
    // A player left running would overwrite the placeholder with its next frame.
    AnimatedImagePlayer::stop(view);
    if (!options.avoidAutoSetImage) view->setImage(placeholder);
    QPointer<ImageView> guard(view);
    // Used only to look up the ticket and never dereferenced; guard is what turns null when the
    // view is destroyed.
    const ImageView* key = view;
    load(url, options, [this, guard, key, ticket, options, completion = std::move(completion)](LoadResult result) {
        const bool current = guard && m_viewTickets.value(key) == ticket;
        if (!current) {
            // An outdated request reports Cancelled even if its picture arrived; deliver() has by
            // then put that picture in the memory cache for later use.
            if (completion) completion(LoadResult::failure(error(ImageLoadError::Kind::Cancelled)));
            return;
        }
        if (result.isSuccess() && !options.avoidAutoSetImage) {
            const LoadedImage& loaded = result.value();
            // play() shows the first frame itself, so no separate setImage() is needed.
            if (loaded.isAnimated()) AnimatedImagePlayer::play(guard, loaded.animation);
            else guard->setImage(loaded.image);
        }
        if (completion) completion(result);
    });
}

void ImageLoader::cancel(ImageView* view)
{
    if (!view) return;
    // Watched, so its entries go with it and a later view at the same address starts clean.
    watch(view);
    // A new ticket that no request holds makes a running one end as Cancelled. The download itself
    // goes on and can still fill the caches.
    m_viewTickets.insert(view, m_nextTicket++);
    m_views.remove(view);
    AnimatedImagePlayer::stop(view);
}

QUrl ImageLoader::url(const ImageView* view) const
{
    // A view without an entry, never set or since cancelled, gives an empty address.
    return m_views.value(view).second;
}

void ImageLoader::clearMemory()
{
    m_memory.clear();
}

void ImageLoader::clearDisk(std::function<void()> done)
{
    // After shutdown nothing is cleared and done is not called.
    if (m_closed) return;
    auto disk = m_disk;
    m_workers.start([this, disk, done = std::move(done)] {
        disk->clear();
        // done runs on the loader's thread, not on the worker that removed the files.
        QMetaObject::invokeMethod(this, [done] { if (done) done(); }, Qt::QueuedConnection);
    });
}

} // namespace ornivel
