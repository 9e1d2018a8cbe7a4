/*
 * Checks replies that HttpSession writes to a file, named by replyFile in the request's options,
 * instead of holding them in memory. BodyServer sends bodies with a known byte at each position,
 * over loopback from its own thread, while the fixture caps memory replies at 1 MiB, so a 5 MiB
 * body can only arrive through its file. The tests then compare that file with the expected bytes,
 * or make the transfer fail by a cut connection, a cap, a bad path, lack of room or a cancel, and
 * check that no file is left.
 */
#include "platform/http/HttpSession.h"
#include "platform/http/MultipartForm.h"
#include "tests/platform/http/HttpTestSupport.h"
#include "tests/support/BadReplyServer.h"
#include "tests/support/TempDir.h"

#include <httplib.h>

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace ornivel;
using namespace ornivel::test;

namespace {

constexpr qint64 MiB = 1024 * 1024;
// Divides 1 MiB evenly: 16 chunks reach the point where /cut and /stall stop, and 80 make up the 5
// MiB stated for a whole body, so no chunk has to be shortened.
constexpr size_t chunkBytes = 64 * 1024;

// Byte n of every body the server sends, so a body put together wrongly shows.
char bodyByte(size_t n) { return char((n * 131 + n / 4099) & 0xff); }

// Uses the same bodyByte as the server, so the two sides cannot drift apart. The buffer may start
// uninitialized because the loop sets each byte.
QByteArray expectedBody(qint64 size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (qint64 n = 0; n < size; ++n) body[n] = bodyByte(size_t(n));
    return body;
}

// Sends bodies of a stated length in chunks: whole (/big), cut after 1 MiB (/cut), or 1 MiB and
// then nothing until the server stops (/stall); /refused is a 500 with a text.
class BodyServer {
public:
    // Returns only when the server is running, so a test can send its first request at once. The
    // port is bound before the thread starts, so m_port is settled before url() is used.
    BodyServer()
    {
        const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            const std::string path = request.path;
            if (path == "/refused") {
                response.status = 500;
                return response.set_content("the service is busy", "text/plain");
            }
            // The same length is stated for /cut and /stall, which is what lets the client tell
            // that their bodies fell short.
            const size_t stated = 5 * MiB;
            // httplib calls the provider again and again with the offset reached so far, after the
            // handler has returned. The path is therefore captured as a copy.
            response.set_content_provider(stated, "application/zip", [this, path](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset >= size_t(MiB) && path != "/big") {
                    if (path == "/stall") {
                        std::unique_lock lock(m_mutex);
                        // Holds the server's worker thread until the destructor sets m_stop. The
                        // predicate also covers a stop set before the wait began.
                        m_stopping.wait(lock, [this] { return m_stop; });
                    }
                    return false; // the connection closes with the body short of its length
                }
                char chunk[chunkBytes];
                // At offset 0 the first byte is 0, and at 65536 it is 15: the 131 term is 0 for
                // both, and 65536 / 4099 adds 15. Chunks swapped or sent twice therefore differ.
                for (size_t n = 0; n < chunkBytes; ++n) chunk[n] = bodyByte(offset + n);
                return sink.write(chunk, chunkBytes);
            });
        };
        // The pattern matches any path, so serve alone decides by path. Downloads arrive as GET
        // and uploads as POST.
        m_http.Get(R"(/.*)", serve);
        m_http.Post(R"(/.*)", serve);
        m_port = m_http.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_http.listen_after_bind(); });
        while (!m_http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: a worker waiting in /stall must be woken before the server is stopped,
    // since the listening thread finishes only after its workers do and join() would otherwise
    // never return.
    ~BodyServer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_stopping.notify_all();
        m_http.stop();
        m_thread.join();
    }

    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path)); }

private:
    httplib::Server m_http;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_stopping;
    // Guarded by m_mutex; written by the destructor and read by the waiting workers.
    bool m_stop = false;
};

class HttpReplyFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Far below the bodies sent: a body that reached memory whole would fail as too large.
        session.setMaxReplyBytes(MiB);
    }

    // Only names the path. The Downloads folder is not made here, so the session has to create it.
    HttpRequestOptions toFile(const QString& name) const
    {
        HttpRequestOptions options;
        options.replyFile = dir.path(QStringLiteral("Downloads/") + name);
        return options;
    }

    // Members are destroyed in reverse order: the session goes first, while the server it talks to
    // and the folder it writes in still exist.
    TempDir dir;
    BodyServer server;
    HttpSession session;
};

} // namespace

TEST_F(HttpReplyFileTest, ABodyPastTheMemoryCapArrivesWholeInItsFile)
{
    // The control: the same body without a reply file breaks the 1 MiB cap, which shows that the
    // cap is in force for the upload below.
    Received inMemory;
    session.download(server.url("/big"), {}, inMemory.completion());
    ASSERT_TRUE(inMemory.wait());
    ASSERT_TRUE(inMemory.result->isFailure());
    EXPECT_EQ(inMemory.error().kind, HttpError::Kind::TooLarge);

    // The batch's form: an upload whose reply goes to a file in a folder not made yet.
    MultipartForm form;
    form.addText("model_version", "1");
    const HttpRequestOptions options = toFile("reply.zip");
    Received received;
    session.upload(server.url("/big"), form, options, received.completion());
    ASSERT_TRUE(received.wait(20000));
    ASSERT_TRUE(received.result->isSuccess()) << received.error().description().toStdString();
    const HttpReply& reply = received.reply();
    EXPECT_EQ(reply.statusCode, 200);
    EXPECT_TRUE(reply.body.isEmpty());
    EXPECT_EQ(reply.bodyFile, options.replyFile);
    EXPECT_EQ(reply.bodyFileSize, 5 * MiB);
    QFile file(options.replyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of 5 MiB.
    EXPECT_TRUE(file.readAll() == expectedBody(5 * MiB));
}

// An HTTP error status is not a failed request here: the result is a success, and the caller has
// to look at statusCode before using the file.
TEST_F(HttpReplyFileTest, ARefusedStatusStillComesBackWithItsTextInTheFile)
{
    const HttpRequestOptions options = toFile("refused.zip");
    Received received;
    session.download(server.url("/refused"), options, received.completion());
    ASSERT_TRUE(received.wait());
    ASSERT_TRUE(received.result->isSuccess());
    EXPECT_EQ(received.reply().statusCode, 500);
    QFile file(received.reply().bodyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the service is busy");
}

TEST_F(HttpReplyFileTest, AReplyThatDoesNotArriveWholeLeavesNoFile)
{
    // A plain file where a case below needs a folder: blocker/reply.zip can be neither created nor
    // given a parent.
    QFile blocker(dir.path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    struct Case {
        const char* what;
        const char* path;
        QString file;
        qint64 fileCap;
        HttpError::Kind kind;
    };
    const Case cases[] = {
        {"cut short", "/cut", dir.path("Downloads/cut.zip"), 0, HttpError::Kind::Connection},
        {"past the file cap", "/big", dir.path("Downloads/capped.zip"), 2 * MiB, HttpError::Kind::TooLarge},
        {"cannot be written", "/big", dir.path("blocker/reply.zip"), 0, HttpError::Kind::LocalFailure},
    };
    for (const Case& c : cases) {
        // Set anew each round because the session is shared; the 2 MiB cap of the second case
        // would otherwise also cut the third. A fileCap of 0 selects the default.
        session.setMaxFileReplyBytes(c.fileCap > 0 ? c.fileCap : HttpSession::defaultMaxFileReplyBytes);
        HttpRequestOptions options;
        options.replyFile = c.file;
        Received received;
        session.download(server.url(c.path), options, received.completion());
        ASSERT_TRUE(received.wait(20000)) << c.what;
        ASSERT_TRUE(received.result->isFailure()) << c.what;
        EXPECT_EQ(received.error().kind, c.kind) << c.what << ": " << received.error().description().toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.file)) << c.what;
    }
}

TEST_F(HttpReplyFileTest, AReplyFileNeverTakesTheRoomItsDiskKeeps)
{
    BadReplyServer endless;
    ASSERT_TRUE(endless.start());
    endless.setKind(BadReplyServer::Kind::endlessChunks);
    // QStorageInfo needs a path that exists, so the folder is made before the free space is read.
    ASSERT_TRUE(QDir().mkpath(dir.path("Downloads")));
    const qint64 available = QStorageInfo(dir.path("Downloads")).bytesAvailable();
    ASSERT_GT(available, 16 * MiB);
    // Well above the 12 MiB the endless server may send below, so it is the reserve, not this cap,
    // that must stop the reply.
    session.setMaxFileReplyBytes(64 * MiB);
    struct Case {
        const char* what;
        QString url;
        qint64 reserve;
        bool arrives;
    };
    // A reserve past what is free leaves no room at all, whatever else writes to the disk meanwhile.
    const Case cases[] = {
        {"without a stated length", endless.baseUrl() + "/endless", available + (qint64(1) << 30), false},
        {"with a stated length", server.url("/big"), available + (qint64(1) << 30), false},
        {"with room for it", server.url("/big"), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.setFileReserveBytes(c.reserve);
        const qint64 sentBefore = endless.bytesSent();
        const HttpRequestOptions options = toFile("room.zip");
        Received received;
        session.download(c.url, options, received.completion());
        ASSERT_TRUE(received.wait(20000));
        if (c.arrives) {
            ASSERT_TRUE(received.result->isSuccess()) << received.error().description().toStdString();
            EXPECT_EQ(QFileInfo(options.replyFile).size(), 5 * MiB);
            continue;
        }
        ASSERT_TRUE(received.result->isFailure());
        EXPECT_EQ(received.error().kind, HttpError::Kind::LocalFailure) << received.error().description().toStdString();
        // LocalFailure also covers a path that cannot be written, so the message has to show that
        // room was the reason.
        EXPECT_TRUE(received.error().message.contains("room")) << received.error().message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(options.replyFile));
        EXPECT_LT(endless.bytesSent() - sentBefore, 12 * MiB) << "it read on";
    }
}

TEST_F(HttpReplyFileTest, CancellingADownloadUnderWayRemovesItsFile)
{
    const HttpRequestOptions options = toFile("stalled.zip");
    Received received;
    session.download(server.url("/stall"), options, received.completion());
    // /stall sends exactly 1 MiB and then waits, so this size is reached and the request is still
    // open when it is cancelled. A new QFileInfo at each poll avoids a cached size.
    ASSERT_TRUE(runUntil([&] { return QFileInfo(options.replyFile).size() >= MiB; }, 10000));
    EXPECT_EQ(session.runningCount(HttpTaskKind::Download), 1);

    session.cancel(HttpTaskKind::Download);
    // A cancelled request still calls its completion, with the kind Cancelled.
    ASSERT_TRUE(received.wait());
    ASSERT_TRUE(received.result->isFailure());
    EXPECT_EQ(received.error().kind, HttpError::Kind::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(options.replyFile));
    EXPECT_EQ(session.runningCount(), 0);
}
