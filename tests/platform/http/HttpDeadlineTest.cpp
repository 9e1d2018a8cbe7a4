// A reply that trickles in, a byte at a time, keeps Qt's idle time-out quiet for ever; every
// request still ends by its deadline.
#include "platform/http/MultipartForm.h"
#include "tests/platform/http/HttpTestSupport.h"
#include "tests/support/BadReplyServer.h"

using namespace ornivel;
using namespace ornivel::test;
using namespace std::chrono_literals;

// Each call goes to the same trickling server, and the number of seconds in the error message
// tells which deadline ended it.
TEST(HttpDeadline, ATricklingReplyEndsAtTheDeadlineOfItsKindOrItsOwn)
{
    BadReplyServer server;
    server.setKind(BadReplyServer::Kind::trickle);
    // A byte each 50 ms is far more often than the shortest deadline, 200 ms, so the connection is
    // never idle for long and only a limit on the whole request can end it.
    server.setTrickleIntervalMs(50);
    ASSERT_TRUE(server.start());
    const QString url = server.baseUrl() + QStringLiteral("/slowly");

    HttpSession session;
    for (const HttpTaskKind kind : {HttpTaskKind::Plain, HttpTaskKind::Upload, HttpTaskKind::Download})
        session.setDefaultDeadline(kind, 400ms);
    // A new session still has the built-in value: the loop above changed this session only.
    EXPECT_EQ(HttpSession().defaultDeadline(HttpTaskKind::Upload), HttpSession::defaultUploadDeadline);

    // Half of the 400 ms set for downloads, so "within 0.2 s" in the last case proves that the
    // request's own deadline overrides its kind's.
    HttpRequestOptions own;
    own.deadline = 200ms;
    // Which deadline ended it, by what the error says, not by the time it took.
    const struct {
        const char* name;
        std::function<void(HttpSession::Completion)> call;
        const char* within;
    } calls[] = {
        {"get", [&](auto done) { session.get(url, {}, std::move(done)); }, "within 0.4 s"},
        {"post", [&](auto done) { session.post(url, std::move(done)); }, "within 0.4 s"},
        {"upload",
         [&](auto done) {
             MultipartForm form;
             form.addText("prompt", "a lantern");
             session.upload(url, form, {}, std::move(done));
         },
         "within 0.4 s"},
        {"download", [&](auto done) { session.download(url, {}, std::move(done)); }, "within 0.4 s"},
        {"download with its own deadline", [&](auto done) { session.download(url, own, std::move(done)); }, "within 0.2 s"},
    };
    for (const auto& c : calls) {
        Received received;
        c.call(received.completion());
        // The wait is only a bound against hanging; the deadlines should end the call far earlier.
        ASSERT_TRUE(received.wait(10'000)) << c.name;
        ASSERT_TRUE(received.result->isFailure()) << c.name;
        EXPECT_EQ(received.error().kind, HttpError::Kind::TimedOut) << c.name;
        EXPECT_TRUE(received.error().message.contains(QLatin1String(c.within))) << c.name << ": " << received.error().message.toStdString();
        // The calls share one session, so a request still counted here would also spoil the checks
        // of the next.
        EXPECT_EQ(session.runningCount(), 0) << c.name;
    }
}
