// A reply that never ends, or that states a length far past its cap, is cut off as it passes the
// cap: the server stops sending and the process never holds more than the cap.
#include "platform/http/MultipartForm.h"
#include "tests/platform/http/HttpTestSupport.h"
#include "tests/support/BadReplyServer.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/TempDir.h"

#include <QFileInfo>

using namespace ornivel;
using namespace ornivel::test;

namespace {

constexpr qint64 oneMiB = 1024 * 1024;

// AddressSanitizer keeps freed memory in quarantine and shadows every byte: the process's memory is
// then its, not the program's, and only the bytes the server sent still tell.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memoryTells = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool memoryTells = false;
#else
constexpr bool memoryTells = true;
#endif
#else
constexpr bool memoryTells = true;
#endif
// What the process may use past the cap: Qt's read buffer, the socket's and the allocator's.
constexpr qint64 slackKiB = 16 * 1024;
// What the server may have sent past the cap before the connection closed: it keeps a little
// ahead of what the client read, which Qt's buffers hold besides.
constexpr qint64 sentSlack = 12 * oneMiB;

struct Call {
    const char* name;
    std::function<void(HttpSession&, const QString& url, HttpSession::Completion)> start;
    bool toFile = false;
};

} // namespace

TEST(HttpReplyCap, EveryKindOfRequestStopsReadingAsItsReplyPassesItsCap)
{
    BadReplyServer server;
    ASSERT_TRUE(server.start());
    TempDir dir;
    const QString file = dir.path("Downloads/reply.zip");
    constexpr qint64 cap = 24 * oneMiB;
    // A redirect followed starts a request of its own in Qt's network thread.
    standin::StandinServer redirector;
    ASSERT_TRUE(redirector.start());
    const auto redirected = [&redirector](const QString& url) {
        standin::Reply moved = standin::Reply::text("moved", 302);
        moved.headers.insert("Location", url.toUtf8());
        redirector.enqueue("/moved", moved);
        return redirector.baseUrl() + "/moved";
    };

    const Call calls[] = {
        {"get", [](HttpSession& s, const QString& url, auto done) { s.get(url, {}, std::move(done)); }},
        {"get with headers",
         [](HttpSession& s, const QString& url, auto done) { s.get(url, {{"Accept", "application/json"}}, std::move(done)); }},
        {"post", [](HttpSession& s, const QString& url, auto done) { s.post(url, std::move(done)); }},
        {"upload",
         [](HttpSession& s, const QString& url, auto done) {
             MultipartForm form;
             form.addText("prompt", "a harbour at dusk");
             s.upload(url, form, {}, std::move(done));
         }},
        {"download", [](HttpSession& s, const QString& url, auto done) { s.download(url, {}, std::move(done)); }},
        {"upload to a file",
         [file](HttpSession& s, const QString& url, auto done) {
             MultipartForm form;
             form.addText("prompt", "a harbour at dusk");
             HttpRequestOptions options;
             options.replyFile = file;
             s.upload(url, form, options, std::move(done));
         },
         true},
        {"download to a file",
         [file](HttpSession& s, const QString& url, auto done) {
             HttpRequestOptions options;
             options.replyFile = file;
             s.download(url, options, std::move(done));
         },
         true},
        {"get after a redirect",
         [&redirected](HttpSession& s, const QString& url, auto done) { s.get(redirected(url), {}, std::move(done)); }},
        {"download to a file after a redirect",
         [&redirected, file](HttpSession& s, const QString& url, auto done) {
             HttpRequestOptions options;
             options.replyFile = file;
             s.download(redirected(url), options, std::move(done));
         },
         true},
    };
    for (const auto kind : {BadReplyServer::Kind::endlessChunks, BadReplyServer::Kind::lyingLength}) {
        server.setKind(kind);
        for (const Call& call : calls) {
            SCOPED_TRACE(BadReplyServer::kindName(kind).toStdString() + ", " + call.name);
            HttpSession session;
            session.setMaxReplyBytes(cap);
            session.setMaxFileReplyBytes(cap);
            const qint64 sentBefore = server.bytesSent();
            const qint64 startKiB = resetProcessPeakKiB();
            Received received;
            call.start(session, server.baseUrl() + "/endless", received.completion());
            ASSERT_TRUE(received.wait(60'000));
            const qint64 peakKiB = processStatusKiB("VmHWM:") - startKiB;
            ASSERT_TRUE(received.result->isFailure()) << received.reply().statusCode;
            EXPECT_EQ(received.error().kind, HttpError::Kind::TooLarge) << received.error().message.toStdString();
            if (memoryTells) EXPECT_LT(peakKiB, cap / 1024 + slackKiB);
            EXPECT_LT(server.bytesSent() - sentBefore, cap + sentSlack) << "the client read on past its cap";
            if (call.toFile) EXPECT_FALSE(QFileInfo::exists(file));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (memoryTells) EXPECT_LT(processStatusKiB("VmRSS:") - startKiB, slackKiB) << "what the reply held is given back";
        }
    }
}

TEST(HttpReplyCap, APlainRequestsReplyHasACapOfItsOwnFarBelowAPicturesOrAnArchives)
{
    BadReplyServer server;
    server.setKind(BadReplyServer::Kind::endlessChunks);
    ASSERT_TRUE(server.start());
    HttpSession session;
    EXPECT_GT(session.maxReplyBytes(HttpTaskKind::Upload), session.maxReplyBytes(HttpTaskKind::Plain));
    for (const bool post : {false, true}) {
        SCOPED_TRACE(post ? "post" : "get");
        const qint64 sentBefore = server.bytesSent();
        const qint64 startKiB = resetProcessPeakKiB();
        Received received;
        if (post) session.post(server.baseUrl() + "/token", received.completion());
        else session.get(server.baseUrl() + "/search", {}, received.completion());
        ASSERT_TRUE(received.wait(60'000));
        ASSERT_TRUE(received.result->isFailure());
        EXPECT_EQ(received.error().kind, HttpError::Kind::TooLarge);
        if (memoryTells) EXPECT_LT(processStatusKiB("VmHWM:") - startKiB, HttpSession::defaultMaxPlainReplyBytes / 1024 + slackKiB);
        EXPECT_LT(server.bytesSent() - sentBefore, HttpSession::defaultMaxPlainReplyBytes + sentSlack);
    }
}
