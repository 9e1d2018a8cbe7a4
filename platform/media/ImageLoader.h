#pragma once

#include "platform/core/Image.h"
#include "platform/core/Result.h"
#include "platform/media/ImageDiskCache.h"
#include "platform/media/ImageLoadError.h"
#include "platform/media/ImageLoadOptions.h"
#include "platform/media/ImageMemoryCache.h"
#include "platform/media/LoadedImage.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

namespace ornivel {

class HttpSession;
class ImageView;

// Loads pictures by address, from a memory cache, then a disk cache, then the network (through
// the HTTP session) or the program's resources ("qrc:" addresses). Only http and https
// addresses with a host and resources are loaded; anything else (file:, data:, ...) fails at once.
// Downloads have a time-out and a size cap; a reply that is not 2xx is a failure and is not
// cached. Decoding and disk work run on worker threads; results are handed back to the main
// thread. Requests for the same picture share one download.
//
// Completions run once, on the main thread: a memory hit inside the call, everything else later.
// The program's loader stops as the application object goes (its workers finish, queued work and
// waiting completions are dropped), so nothing decodes while Qt tears itself down.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(Result<LoadedImage, ImageLoadError>)>;

    struct Configuration {
        QString cacheFolder;
        qint64 memoryCostLimit = 128LL * 1024 * 1024;
        qint64 diskSizeLimit = 256LL * 1024 * 1024;
        qint64 maxDownloadBytes = 32LL * 1024 * 1024;
        std::chrono::milliseconds timeout{30'000};
        // The shared session when empty.
        std::shared_ptr<HttpSession> session;
    };

    // The program's loader, caching under the cache folder's "images".
    static ImageLoader& shared();
    static QString defaultCacheFolder();

    explicit ImageLoader(Configuration configuration, QObject* parent = nullptr);
    ~ImageLoader() override;

    static bool isLoadable(const QUrl& url);

    void load(const QUrl& url, const ImageLoadOptions& options, Completion completion);

    // Loads into an image view, replacing what the view was loading: shows the placeholder at once
    // (an empty view without one), then the picture (animations play) when it arrives, unless
    // avoidAutoSetImage leaves that to the completion. A result for an address the view no longer
    // wants is dropped and completes as Cancelled.
    void setImage(ImageView* view, const QUrl& url, const Image& placeholder = {}, const ImageLoadOptions& options = {},
                  Completion completion = {});
    void cancel(ImageView* view);
    // The address the view is loading or showing, empty when none.
    QUrl url(const ImageView* view) const;

    void clearMemory();
    // Empties the disk cache on a worker thread; done runs on the main thread afterwards.
    void clearDisk(std::function<void()> done = {});

    ImageMemoryCache& memoryCache() { return m_memory; }
    ImageDiskCache& diskCache() { return *m_disk; }
    // Requests running now (downloads, reads or decodes).
    int pendingCount() const { return int(m_pending.size()); }

    static QString memoryKey(const QUrl& url, const ImageLoadOptions& options);

private:
    struct Pending {
        QUrl url;
        ImageLoadOptions options;
        QList<Completion> waiters;
    };

    // Ends the workers' work; later loads and waiting completions are dropped.
    void shutdown();
    void watch(ImageView* view);
    void start(const QString& key);
    void fetch(const QString& key);
    void decodeLater(const QString& key, QByteArray bytes, LoadedImage::Source source, bool store);
    void deliver(const QString& key, Result<LoadedImage, ImageLoadError> result, qint64 cost);
    void failLater(Completion completion, ImageLoadError error);

    Configuration m_config;
    ImageMemoryCache m_memory;
    std::shared_ptr<ImageDiskCache> m_disk;
    QThreadPool m_workers;
    QHash<QString, Pending> m_pending;
    QHash<const ImageView*, QPair<QPointer<ImageView>, QUrl>> m_views;
    QHash<const ImageView*, quint64> m_viewTickets;
    quint64 m_nextTicket = 1;
    bool m_closed = false;
};

} // namespace ornivel
