// The Qt Multimedia side of video playback, built as a module loaded on the first player.
#include "platform/media/MediaPlayback.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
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
// once and ended a moment later, once the screen that let it go has been drawn without it. Until
// then the application object holds it (its sink, sound output and device are its children), so
// one still waiting when the program ends goes with the application.
constexpr int kTeardownDelayMs = 800;

void retireLater(QMediaPlayer* player)
{
    player->pause();
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        delete player;
        return;
    }
    player->setParent(application);
    QTimer::singleShot(kTeardownDelayMs, player, [player] {
        player->setVideoSink(nullptr);
        player->deleteLater();
    });
}

class QtMediaPlayback final : public ornivel::MediaPlayback {
public:
    QtMediaPlayback() { build(); }
    ~QtMediaPlayback() override { retire(); }

    void setSource(const QUrl& url) override
    {
        replaceIfUsed();
        // The backend fetches nothing itself: an address on the network reaches it only as a
        // device the program fetched and opened.
        if (!url.isEmpty() && !url.isLocalFile() && url.scheme() != u"qrc") {
            QMetaObject::invokeMethod(&m_context, [this, player = m_players] {
                if (player == m_players && onError) onError();
            }, Qt::QueuedConnection);
            return;
        }
        m_player->setSource(url);
    }
    void setSourceDevice(std::unique_ptr<QIODevice> device, const QUrl& name) override
    {
        replaceIfUsed();
        if (!device) return;
        // The device lives as long as the player that reads it, retired ones included.
        device->setParent(m_player);
        // A file already open is read by its descriptor, which names the file the program
        // checked and no other; the backend's own reading of a device keeps its buffers to the end.
        if (auto* file = qobject_cast<QFile*>(device.get()); file && file->handle() >= 0) {
            m_player->setSource(QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(file->handle())));
            device.release();
            return;
        }
        m_player->setSourceDevice(device.release(), name);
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
    // A player that held a video is let go and a fresh one takes the new video: the old one's
    // decoding ends after the screen has moved on.
    void replaceIfUsed()
    {
        if (m_player->source().isEmpty() && !m_player->sourceDevice()) return;
        retire();
        build();
    }

    void build()
    {
        ++m_players;
        m_player = new QMediaPlayer;
        m_audio = new QAudioOutput(m_player);
        m_audio->setMuted(m_muted);
        m_sink = new QVideoSink(m_player);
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
        retireLater(m_player);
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
