#pragma once

#include <QImage>
#include <QUrl>

#include <functional>
#include <memory>

namespace ornivel {

// A media player as the video controls need it. Qt Multimedia (with its codecs) comes in a module
// loaded on the first make(), so that the program does not load it at start; only Qt Core and
// Gui types cross between the two. Callbacks run on the main thread.
class MediaPlayback {
public:
    virtual ~MediaPlayback() = default;

    virtual void setSource(const QUrl& url) = 0;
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

    static constexpr const char* moduleName = "ornivel_media_playback";
    static constexpr const char* factorySymbol = "ornivel_make_media_playback";
    using Factory = MediaPlayback* (*)();
};

} // namespace ornivel
