#pragma once

#include <QString>

#include <memory>

namespace ornivel {

class HttpSession;

// How a player fetches a video that lives at an http or https address: through which session,
// into which folder, and how large a video may be.
struct MediaFetchOptions {
    // The largest video fetched; a reply past it ends there and plays nothing.
    static constexpr qint64 defaultMaxVideoBytes = 128LL * 1024 * 1024;
    // The fetched videos kept together; past it the ones played longest ago go first.
    static constexpr qint64 defaultCacheBytes = 512LL * 1024 * 1024;

    std::shared_ptr<HttpSession> session; // null: the program's shared session
    QString cacheFolder;                  // empty: defaultCacheFolder()
    qint64 maxVideoBytes = defaultMaxVideoBytes;
    qint64 cacheBytes = defaultCacheBytes;

    // The cache folder's "videos".
    static QString defaultCacheFolder();
};

} // namespace ornivel
