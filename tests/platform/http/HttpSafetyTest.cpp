// Redirects, resends and replies that do not arrive whole, against real loopback servers.
#include "platform/core/Diagnostics.h"
#include "platform/http/MultipartForm.h"
#include "tests/platform/http/HttpTestSupport.h"

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

// The target goes into Location in full, so the same helper serves both the same origin and
// another one.
Reply redirect(int status, const QString& to)
{
    Reply reply = Reply::text("moved", status);
    reply.headers.insert("Location", to.toUtf8());
    return reply;
}

MultipartForm promptForm()
{
    MultipartForm form;
    form.addText("prompt", "a lighthouse");
    return form;
}

} // namespace

// For each redirect status the test sends a form, a GET with headers to another origin, the same
// GET within its origin, and a bare GET. The four differ in what following the redirect would
// carry along: a body, headers or nothing.
TEST_F(HttpSessionTest, FormsAreNeverRedirectedAndHeadersNeverLeaveTheirOrigin)
{
    // Another port is another origin; the same host on another path is still this one.
    standin::StandinServer elsewhere;
    ASSERT_TRUE(elsewhere.start());
    // 307 and 308 ask the client to repeat the method and body at the new address, while after the
    // other three clients commonly switch to GET. The form must stay put in both groups.
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        // The counts below are per status, so the records of the previous round must go first.
        server.clearRecords();
        elsewhere.clearRecords();

        for (const QString& target : {elsewhere.baseUrl() + "/landing", url("/landing")}) {
            server.enqueue("/form", redirect(status, target));
            HttpRequestOptions options;
            options.headers = {{"Style-Id", "7"}};
            Received posted;
            session.upload(url("/form"), promptForm(), options, posted.completion());
            ASSERT_TRUE(posted.wait());
            ASSERT_TRUE(posted.result->isSuccess()) << posted.error().message.toStdString();
            EXPECT_EQ(posted.reply().statusCode, status) << "the redirect itself comes back";
        }
        EXPECT_TRUE(elsewhere.records().isEmpty());
        // Two targets, one upload each. Even the redirect to /landing on this same server was not
        // followed, or there would be more records.
        EXPECT_EQ(server.records().size(), 2) << "the form went nowhere else";

        server.enqueue("/get", redirect(status, elsewhere.baseUrl() + "/landing"));
        Received withHeaders;
        session.get(url("/get"), {{"Authorization", "Client-ID secret"}}, withHeaders.completion());
        ASSERT_TRUE(withHeaders.wait());
        // Unlike the form, whose redirect comes back as a successful reply, a GET with headers
        // that is sent to another origin ends as a failure.
        EXPECT_TRUE(withHeaders.result->isFailure());
        EXPECT_TRUE(elsewhere.records().isEmpty());

        server.enqueue("/get", redirect(status, url("/landing")));
        server.enqueue("/landing", Reply::text("here"));
        Received sameOrigin;
        // The same header as above, but the target has the same scheme, host and port, so the
        // redirect is followed to its end.
        session.get(url("/get"), {{"Authorization", "Client-ID secret"}}, sameOrigin.completion());
        ASSERT_TRUE(sameOrigin.wait());
        ASSERT_TRUE(sameOrigin.result->isSuccess());
        EXPECT_EQ(sameOrigin.reply().body, "here");

        // A bare GET carries nothing to leak and may go anywhere that keeps the scheme.
        server.enqueue("/bare", redirect(status, elsewhere.baseUrl() + "/landing"));
        elsewhere.enqueue("/landing", Reply::text("there"));
        Received bare;
        session.get(url("/bare"), {}, bare.completion());
        ASSERT_TRUE(bare.wait());
        ASSERT_TRUE(bare.result->isSuccess());
        EXPECT_EQ(bare.reply().body, "there");
    }
}

// Repeating a POST could run its action twice, so a dropped connection has to reach the caller as
// an error and not be hidden by a resend.
TEST_F(HttpSessionTest, APostIsSentOnceEvenWhenItsConnectionDropsBeforeAnyReply)
{
    const std::function<void(HttpSession::Completion)> posts[] = {
        [&](auto done) { session.upload(url("/once"), promptForm(), {}, std::move(done)); },
        [&](auto done) { session.post(url("/once"), std::move(done)); },
    };
    for (const auto& post : posts) {
        // The second reply queued below stays unused when all goes well. Without this the next
        // round would meet it before its own dropped connection.
        server.clearReplies();
        server.clearRecords();
        server.enqueue("/once", Reply::dropped());
        // Bait for a resend: a second request would get this text and turn the result into a
        // success, which the assertion below prints.
        server.enqueue("/once", Reply::text("a second run of the same action"));
        Received received;
        post(received.completion());
        ASSERT_TRUE(received.wait());
        ASSERT_TRUE(received.result->isFailure()) << received.reply().body.toStdString();
        EXPECT_EQ(received.error().kind, HttpError::Kind::Connection) << received.error().message.toStdString();
        EXPECT_EQ(server.records().size(), 1);
    }
}

TEST_F(HttpSessionTest, LargeTextRepliesArriveWholeOrFailAsTooLarge)
{
    // The stand-in compresses text for clients that accept it; Qt 6.4 then loses large bodies.
    for (const qsizetype size : {qsizetype(5) << 20, qsizetype(12'000'000)}) {
        const QString text(size, QChar('x'));
        server.enqueue("/text", Reply::text(text));
        Received received;
        session.get(url("/text"), {}, received.completion());
        ASSERT_TRUE(received.wait(60'000));
        ASSERT_TRUE(received.result->isSuccess()) << received.error().message.toStdString();
        EXPECT_EQ(received.reply().body.size(), size);
    }

    server.enqueue("/huge", Reply::text(QString(50'000'000, QChar('x'))));
    HttpRequestOptions capped;
    // A cap for this request alone, far below the 50,000,000 characters sent; the replies above
    // passed under the session's own cap.
    capped.maxReplyBytes = 8'000'000;
    Received tooLarge;
    session.download(url("/huge"), capped, tooLarge.completion());
    ASSERT_TRUE(tooLarge.wait(60'000));
    ASSERT_TRUE(tooLarge.result->isFailure()) << tooLarge.reply().statusCode << ' ' << tooLarge.reply().body.size();
    EXPECT_EQ(tooLarge.error().kind, HttpError::Kind::TooLarge);
}

TEST_F(HttpSessionTest, AReplyInAnEncodingNotAskedForIsAFailure)
{
    // The header claims gzip while the body is plain text. The session must fail instead of
    // handing over bytes whose encoding it has not dealt with.
    Reply gzipped = Reply::text("not really gzip");
    gzipped.headers.insert("Content-Encoding", "gzip");
    server.enqueue("/gz", gzipped);
    Received received;
    session.get(url("/gz"), {}, received.completion());
    ASSERT_TRUE(received.wait());
    ASSERT_TRUE(received.result->isFailure()) << received.reply().body.toStdString();
}

TEST_F(HttpSessionTest, ARedirectNotFollowedPrintsOneLineOfWhereItLedWithoutItsQuery)
{
    // Collects what Diagnostics prints while the sink below is in place; it is cleared before each
    // request, so a line belongs to one case.
    QStringList lines;
    const auto previous = Diagnostics::setSink([&lines](const QString& line) { lines.append(line); });
    standin::StandinServer elsewhere;
    ASSERT_TRUE(elsewhere.start());
    // The query stands for a key carried in an address. shownTarget is the same address without
    // it, the form in which the printed line may name the target.
    const QString target = elsewhere.baseUrl() + "/landing?key=secret-7";
    const QString shownTarget = elsewhere.baseUrl() + "/landing";
    elsewhere.enqueue("/landing", Reply::text("there"));
    // path repeats the path that start requests, because the redirect has to be queued there and
    // the printed line must name it as the source.
    struct Case {
        const char* name;
        std::function<void(HttpSession::Completion)> start;
        const char* path;
        bool followed;
    };
    const Case cases[] = {
        {"a form", [&](auto done) { session.upload(url("/form"), promptForm(), {}, std::move(done)); }, "/form", false},
        {"a get with headers", [&](auto done) { session.get(url("/get"), {{"Accept", "text/plain"}}, std::move(done)); }, "/get", false},
        {"a bare get", [&](auto done) { session.get(url("/bare"), {}, std::move(done)); }, "/bare", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueue(c.path, redirect(302, target));
        lines.clear();
        Received received;
        c.start(received.completion());
        ASSERT_TRUE(received.wait());
        // A redirect that is followed is ordinary traffic and prints nothing. Only the two refused
        // cases go on to the checks of the line.
        if (c.followed) {
            EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.first().contains(QStringLiteral("The redirect from %1 to %2 is not followed: ").arg(url(c.path), shownTarget)))
            << lines.first().toStdString();
        // Looks for the value of the key anywhere in the line, so it would also show in the part
        // after the two addresses.
        EXPECT_FALSE(lines.first().contains("secret")) << lines.first().toStdString();
    }
    // The sink set above holds a reference to lines, which ends with this test, so the earlier
    // sink is put back.
    Diagnostics::setSink(previous);
}
