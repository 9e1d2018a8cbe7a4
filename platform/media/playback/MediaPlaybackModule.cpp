// The Qt Multimedia side of video playback, built as a module loaded on the first player.
#include "platform/media/MediaPlayback.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QLibrary>
#include <QMediaPlayer>
#include <QMutex>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>

#include <vector>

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

// Ending a player waits for its decoding threads, which can take seconds while a network read
// hangs. A retired player goes to a thread of its own and is deleted there, so the main thread
// never waits; the program waits for those threads only as the application object goes.
class Teardown final : public QThread {
public:
    explicit Teardown(std::vector<QObject*> objects) : m_objects(std::move(objects))
    {
        for (QObject* object : m_objects) object->moveToThread(this);
        connect(this, &QThread::finished, this, &QObject::deleteLater);
        QMutexLocker lock(&mutex());
        running().push_back(this);
        static const bool registered = (qAddPostRoutine(&waitForAll), true);
        Q_UNUSED(registered);
    }

protected:
    void run() override
    {
        for (QObject* object : m_objects) delete object;
        QMutexLocker lock(&mutex());
        std::erase(running(), this);
    }

private:
    static QMutex& mutex()
    {
        static QMutex lock;
        return lock;
    }
    static std::vector<QThread*>& running()
    {
        static std::vector<QThread*> threads;
        return threads;
    }
    static void waitForAll()
    {
        std::vector<QThread*> threads;
        {
            QMutexLocker lock(&mutex());
            threads = running();
        }
        // A thread leaves the list as its last step, and is deleted only by the main loop.
        for (QThread* thread : threads) thread->wait();
    }

    std::vector<QObject*> m_objects;
};

class QtMediaPlayback final : public ornivel::MediaPlayback {
public:
    QtMediaPlayback() { build(); }
    ~QtMediaPlayback() override { retire(); }

    void setSource(const QUrl& url) override
    {
        // A player that held a video is let go and a fresh one takes the new video: stopping the
        // old one's decoding is no wait of the main thread.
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
            if (status == QMediaPlayer::EndOfMedia && onEndOfMedia) onEndOfMedia();
            if (status == QMediaPlayer::InvalidMedia && onError) onError();
        });
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, &m_context, [this](QMediaPlayer::Error error) {
            if (error != QMediaPlayer::NoError && onError) onError();
        });
    }

    void retire()
    {
        if (!m_player) return;
        // Nothing reaches the callbacks while the player and its sink go away.
        QObject::disconnect(m_player, nullptr, &m_context, nullptr);
        QObject::disconnect(m_sink, nullptr, &m_context, nullptr);
        (new Teardown({m_player, m_sink, m_audio}))->start(QThread::LowPriority);
        m_player = nullptr;
        m_sink = nullptr;
        m_audio = nullptr;
    }

    QObject m_context;
    QAudioOutput* m_audio = nullptr;
    QVideoSink* m_sink = nullptr;
    QMediaPlayer* m_player = nullptr;
    bool m_muted = false;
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
