#pragma once

#include <QImage>
#include <QUrl>

class QIODevice;

#include <functional>
#include <memory>

namespace ornivel {

struct MediaFetchOptions;

// A media player as the video controls need it. Qt Multimedia (with its codecs) comes in a module
// loaded on the first make(), so that the program does not load it at start; only Qt Core and
// Gui types cross between the two. Callbacks run on the main thread.
class MediaPlayback {
public:
    virtual ~MediaPlayback() = default;

    // An http or https address is fetched through the program's HTTP session into the cache and
    // played from there; a local file is played once it is known to be a regular file within the
    // cap; a compiled-in resource is played as it is; anything else cannot be played.
    virtual void setSource(const QUrl& url) = 0;
    // Plays what the device reads (open, owned from now on, kept while the player reads it);
    // name tells the backend what it is.
    virtual void setSourceDevice(std::unique_ptr<QIODevice> device, const QUrl& name) = 0;
    virtual QUrl source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual float playbackRate() const = 0;
    virtual void setPlaybackRate(float rate) = 0;
    virtual void setPosition(qint64 milliseconds) = 0;
    virtual bool isMuted() const = 0;
    virtual void setMuted(bool muted) = 0;

    // The item played to its end.
    std::function<void()> onEndOfMedia;
    // A new video frame to show.
    std::function<void(const QImage& frame)> onFrame;
    // The item cannot be played (it did not load, or is no video).
    std::function<void()> onError;

    // A player from the module, or null (with one diagnostic) when the module cannot be loaded.
    static std::unique_ptr<MediaPlayback> make();
    static std::unique_ptr<MediaPlayback> make(const MediaFetchOptions& options);

    static constexpr const char* moduleName = "ornivel_media_playback";
    static constexpr const char* factorySymbol = "ornivel_make_media_playback";
    using Factory = MediaPlayback* (*)();
};

} // namespace ornivel
