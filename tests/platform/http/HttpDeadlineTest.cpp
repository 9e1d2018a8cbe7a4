// A reply that trickles in, a byte at a time, keeps Qt's idle time-out quiet for ever; every
// request still ends by its deadline.
#include "platform/http/MultipartForm.h"
#include "tests/platform/http/HttpTestSupport.h"
#include "tests/support/BadReplyServer.h"

#include <QElapsedTimer>

using namespace ornivel;
using namespace ornivel::test;
using namespace std::chrono_literals;

TEST(HttpDeadline, ATricklingReplyEndsAtTheDeadlineOfItsKindOrItsOwn)
{
    BadReplyServer server;
    server.setKind(BadReplyServer::Kind::trickle);
    server.setTrickleIntervalMs(50);
    ASSERT_TRUE(server.start());
    const QString url = server.baseUrl() + QStringLiteral("/slowly");

    HttpSession session;
    for (const HttpTaskKind kind : {HttpTaskKind::Plain, HttpTaskKind::Upload, HttpTaskKind::Download})
        session.setDefaultDeadline(kind, 400ms);
    EXPECT_EQ(HttpSession().defaultDeadline(HttpTaskKind::Upload), HttpSession::defaultUploadDeadline);

    HttpRequestOptions own;
    own.deadline = 200ms;
    const struct {
        const char* name;
        std::function<void(HttpSession::Completion)> call;
    } calls[] = {
        {"get", [&](auto done) { session.get(url, {}, std::move(done)); }},
        {"post", [&](auto done) { session.post(url, std::move(done)); }},
        {"upload",
         [&](auto done) {
             MultipartForm form;
             form.addText("prompt", "a lantern");
             session.upload(url, form, {}, std::move(done));
         }},
        {"download", [&](auto done) { session.download(url, {}, std::move(done)); }},
        {"download with its own deadline", [&](auto done) { session.download(url, own, std::move(done)); }},
    };
    for (const auto& c : calls) {
        QElapsedTimer clock;
        clock.start();
        Received received;
        c.call(received.completion());
        ASSERT_TRUE(received.wait(10'000)) << c.name;
        ASSERT_TRUE(received.result->isFailure()) << c.name;
        EXPECT_EQ(received.error().kind, HttpError::Kind::TimedOut) << c.name;
        EXPECT_LT(clock.elapsed(), 5'000) << c.name;
        EXPECT_EQ(session.runningCount(), 0) << c.name;
    }
}
