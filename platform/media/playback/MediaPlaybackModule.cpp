// The Qt Multimedia side of video playback, built as a module loaded on the first player.
#include "platform/media/MediaPlayback.h"

#include <QAudioOutput>
#include <QLibrary>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>


namespace {

// The decoding library under the FFmpeg backend writes its own log to the terminal unless told a
// level. It is quieted here, as the module first loads, rather than at start: loading it then
// brought a dozen libraries in before the first frame. No header of it is needed; only fatal
// messages stay.
void quietDecodingLibrary()
{
    constexpr int kOnlyFatal = 8;
    QLibrary library(QStringLiteral("avutil"), 57);
    if (!library.load()) return;
    using SetLevel = void (*)(int);
    if (auto setLevel = reinterpret_cast<SetLevel>(library.resolve("av_log_set_level"))) setLevel(kOnlyFatal);
}

// Ending a player waits for its decoding threads, which can take a while when a read hangs. The
// backend's objects belong to the main thread and must end there, so a retired player is paused at
// once and ended a moment later, once the screen that let it go has been drawn without it.
constexpr int kTeardownDelayMs = 800;

void retireLater(QMediaPlayer* player, QVideoSink* sink, QAudioOutput* audio)
{
    player->pause();
    QTimer::singleShot(kTeardownDelayMs, player, [player, sink, audio] {
        player->setVideoSink(nullptr);
        player->deleteLater();
        sink->deleteLater();
        audio->deleteLater();
    });
}

class QtMediaPlayback final : public ornivel::MediaPlayback {
public:
    QtMediaPlayback() { build(); }
    ~QtMediaPlayback() override { retire(); }

    void setSource(const QUrl& url) override
    {
        // A player that held a video is let go and a fresh one takes the new video: the old one's
        // decoding ends after the screen has moved on.
        if (!m_player->source().isEmpty()) {
            retire();
            build();
        }
        m_player->setSource(url);
    }
    QUrl source() const override { return m_player->source(); }
    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }
    float playbackRate() const override { return float(m_player->playbackRate()); }
    void setPlaybackRate(float rate) override { m_player->setPlaybackRate(rate); }
    void setPosition(qint64 milliseconds) override { m_player->setPosition(milliseconds); }
    bool isMuted() const override { return m_muted; }
    void setMuted(bool muted) override
    {
        m_muted = muted;
        m_audio->setMuted(muted);
    }

private:
    void build()
    {
        ++m_players;
        m_audio = new QAudioOutput;
        m_audio->setMuted(m_muted);
        m_sink = new QVideoSink;
        m_player = new QMediaPlayer;
        m_player->setAudioOutput(m_audio);
        m_player->setVideoSink(m_sink);
        // The sink may report from the decoder's thread; the context delivers on the main thread.
        QObject::connect(m_sink, &QVideoSink::videoFrameChanged, &m_context, [this](const QVideoFrame& frame) {
            if (!frame.isValid() || !onFrame) return;
            const QImage image = frame.toImage();
            if (!image.isNull()) onFrame(image);
        });
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, &m_context, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia) reportEndLater();
            if (status == QMediaPlayer::InvalidMedia && onError) onError();
        });
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, &m_context, [this](QMediaPlayer::Error error) {
            if (error != QMediaPlayer::NoError && onError) onError();
        });
    }

    // The end is reported once the backend has finished with it: a handler that restarts the
    // video from within the status change makes the backend report the end again at once, and the
    // loop floods the main thread so that input waits behind it.
    void reportEndLater()
    {
        const int player = m_players;
        QMetaObject::invokeMethod(&m_context, [this, player] {
            if (player == m_players && onEndOfMedia) onEndOfMedia();
        }, Qt::QueuedConnection);
    }

    void retire()
    {
        if (!m_player) return;
        // Nothing reaches the callbacks while the player and its sink go away.
        QObject::disconnect(m_player, nullptr, &m_context, nullptr);
        QObject::disconnect(m_sink, nullptr, &m_context, nullptr);
        retireLater(m_player, m_sink, m_audio);
        m_player = nullptr;
        m_sink = nullptr;
        m_audio = nullptr;
    }

    QObject m_context;
    QAudioOutput* m_audio = nullptr;
    QVideoSink* m_sink = nullptr;
    QMediaPlayer* m_player = nullptr;
    bool m_muted = false;
    // Counts the players built, so that news of one already let go is dropped.
    int m_players = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) ornivel::MediaPlayback* ornivel_make_media_playback()
{
    // Qt's GStreamer backend needs plugins a plain desktop may lack and then crashes on the first
    // file; the FFmpeg backend plays from the libraries Qt Multimedia itself depends on. A backend
    // chosen by the environment stays. It must be chosen before anything of Qt Multimedia is made.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    static const bool quieted = (quietDecodingLibrary(), true);
    Q_UNUSED(quieted);
    return new QtMediaPlayback;
}
