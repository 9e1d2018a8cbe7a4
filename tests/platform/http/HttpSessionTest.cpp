/*
 * Runs an HttpSession against the fixture's StandinServer and checks both ends: what the
 * completion received and what the server recorded. A test queues replies for a path, starts a
 * request with a Received as its completion, then turns the event loop with wait() or runUntil(),
 * since results come later on the main thread. A path with nothing queued is answered with 404,
 * which several tests rely on. Tests that need a reply to come late hold it behind a ReplyGate.
 */
#include "platform/http/MultipartForm.h"
#include "tests/platform/http/HttpTestSupport.h"
#include "tests/support/ReplyGate.h"

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

// An error status is still a success of the Result: a 404 arrives as statusCode 404 with its body,
// so callers must look at the code themselves. Failure means that no usable reply was obtained.
TEST_F(HttpSessionTest, RepliesCarryStatusAndBodyWhateverTheStatus)
{
    struct Case {
        int status;
        QByteArray body;
    };
    // The explicit lengths keep the zero bytes. Built from the literal alone, the first body would
    // end at its first zero byte and hold 8 bytes, not 10.
    const Case cases[] = {
        {200, QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)},
        {400, "{\"code\":1201}"},
        {404, "not here"},
        {500, QByteArray("\xff\xd8\xff\0", 4)},
        {204, ""},
    };
    for (const Case& c : cases) {
        Reply reply;
        reply.status = c.status;
        reply.body = c.body;
        server.enqueue("/status", reply);
        Received received;
        session.get(url("/status"), {}, received.completion());
        ASSERT_TRUE(received.wait());
        // The streamed text is evaluated only when the assertion fails, so error() is not read
        // from a successful result.
        ASSERT_TRUE(received.result->isSuccess()) << c.status << ' ' << received.error().message.toStdString();
        EXPECT_EQ(received.reply().statusCode, c.status);
        EXPECT_EQ(received.reply().body, c.body) << c.status;
        EXPECT_EQ(received.calls, 1);
        EXPECT_TRUE(received.onMainThread);
    }
}

// An empty value is not the same as an absent header, so presence is checked apart from the value.
TEST_F(HttpSessionTest, HeadersWithAnEmptyValueAreStillSent)
{
    const HttpHeaders headers{{"Style-Id", ""}, {"X-Client", "ornivel"}};
    // The two calls hand over headers differently, get() as an argument and upload() within its
    // options, and both must keep the empty one.
    const std::function<void(const QString&, HttpSession::Completion)> calls[] = {
        [&](const QString& url, auto done) { session.get(url, headers, std::move(done)); },
        [&](const QString& url, auto done) {
            // The form and the options end with this lambda, before the loop below waits for the
            // reply, so upload() must not need them after it returns.
            MultipartForm form;
            form.addText("style_id", "");
            HttpRequestOptions options;
            options.headers = headers;
            session.upload(url, form, options, std::move(done));
        },
    };
    for (const auto& call : calls) {
        // Records pile up over the test; clearing them lets the count of 1 and first() speak of
        // this call alone.
        server.clearRecords();
        Received received;
        call(url("/headers"), received.completion());
        ASSERT_TRUE(received.wait());
        ASSERT_EQ(server.records().size(), 1);
        const auto record = server.records().first();
        EXPECT_TRUE(record.hasHeader("style-id")) << record.method.toStdString();
        EXPECT_EQ(record.header("style-id"), "");
        EXPECT_EQ(record.header("x-client"), "ornivel");
    }
}

// The query must arrive as written: %20 is neither decoded to a space nor encoded again as %2520.
TEST_F(HttpSessionTest, PlainPostHasNoBodyAndNoContentType)
{
    Received received;
    session.post(url("/plain?q=a%20b&page=2"), received.completion());
    ASSERT_TRUE(received.wait());
    ASSERT_EQ(server.records().size(), 1);
    const auto record = server.records().first();
    EXPECT_EQ(record.method, "POST");
    EXPECT_EQ(record.path, "/plain");
    EXPECT_EQ(record.query, "q=a%20b&page=2");
    EXPECT_TRUE(record.body.isEmpty());
    EXPECT_FALSE(record.hasHeader("content-type"));
}

TEST_F(HttpSessionTest, BadUrlsAndHeadersFailLaterWithoutARequest)
{
    struct Case {
        QString url;
        HttpHeaders headers;
        HttpError::Kind kind;
    };
    const Case cases[] = {
        {"", {}, HttpError::Kind::InvalidUrl},
        {"not a url", {}, HttpError::Kind::InvalidUrl},
        {"/relative/path", {}, HttpError::Kind::InvalidUrl},
        {"file:///etc/passwd", {}, HttpError::Kind::InvalidUrl},
        {"ftp://127.0.0.1/file", {}, HttpError::Kind::InvalidUrl},
        {"http://", {}, HttpError::Kind::InvalidUrl},
        {server.baseUrl() + "/x", {{"X-Split", "a\r\nInjected: yes"}}, HttpError::Kind::InvalidRequest},
        {server.baseUrl() + "/x", {{"Bad Name", "a"}}, HttpError::Kind::InvalidRequest},
    };
    for (const Case& c : cases) {
        Received received;
        session.get(c.url, c.headers, received.completion());
        // Even a failure known at once is delivered from the event loop, so the caller's code
        // after get() runs before its completion.
        EXPECT_EQ(received.calls, 0) << "completion ran inside the call for " << c.url.toStdString();
        ASSERT_TRUE(received.wait());
        ASSERT_TRUE(received.result->isFailure()) << c.url.toStdString();
        EXPECT_EQ(received.error().kind, c.kind) << c.url.toStdString();
    }
    // A completion alone would not prove that nothing was sent, so the session must be idle before
    // the records are read.
    ASSERT_TRUE(runUntil([&] { return session.runningCount() == 0; })) << "a request still runs";
    EXPECT_TRUE(server.records().isEmpty());
}

TEST_F(HttpSessionTest, LostConnectionsAreConnectionErrors)
{
    // Qt sends a request again once when the connection closes before any reply byte.
    server.enqueue("/drop", Reply::dropped());
    // With a single dropped reply, the second try would find nothing queued, get a 404 and count
    // as a success.
    server.enqueue("/drop", Reply::dropped());
    Received dropped;
    session.get(url("/drop"), {}, dropped.completion());
    ASSERT_TRUE(dropped.wait());
    ASSERT_TRUE(dropped.result->isFailure()) << dropped.reply().statusCode;
    EXPECT_EQ(dropped.error().kind, HttpError::Kind::Connection);

    // The URL is built while the server runs, because url() asks it for its address.
    const QString closedPort = url("/anything");
    server.stop();
    Received refused;
    session.get(closedPort, {}, refused.completion());
    ASSERT_TRUE(refused.wait());
    ASSERT_TRUE(refused.result->isFailure());
    EXPECT_EQ(refused.error().kind, HttpError::Kind::Connection);
}

TEST_F(HttpSessionTest, StalledReplyEndsAtTheTimeOut)
{
    // This gate is not opened, so only the session's 100 ms limit can end the request. The 60 s
    // given to wait() is just a bound for slow machines.
    ReplyGate never;
    server.enqueue("/slow", never.held(Reply::text("late")));
    HttpRequestOptions options;
    options.timeout = std::chrono::milliseconds(100);
    Received received;
    session.download(url("/slow"), options, received.completion());
    ASSERT_TRUE(received.wait(60'000));
    ASSERT_TRUE(received.result->isFailure());
    EXPECT_EQ(received.error().kind, HttpError::Kind::TimedOut);
}

TEST_F(HttpSessionTest, ReplyOverTheSizeCapFails)
{
    // 100,000 one-byte characters against a cap of 1000: the download must fail, not succeed with
    // a shortened body.
    server.enqueue("/big", Reply::text(QString(100'000, QChar('x'))));
    HttpRequestOptions options;
    options.maxReplyBytes = 1000;
    Received received;
    session.download(url("/big"), options, received.completion());
    ASSERT_TRUE(received.wait());
    ASSERT_TRUE(received.result->isFailure());
    EXPECT_EQ(received.error().kind, HttpError::Kind::TooLarge);
}

TEST_F(HttpSessionTest, CancelEndsOnlyTheChosenKindsRunningAtThatMoment)
{
    // Every reply comes after the cancel.
    ReplyGate afterCancel;
    server.enqueue("/plain", afterCancel.held(Reply::text("slow")));
    server.enqueue("/download", afterCancel.held(Reply::text("slow")));
    server.enqueue("/upload", afterCancel.held(Reply::text("uploaded")));

    // Each completion writes into its Received, so all four must live until their requests have
    // ended.
    Received plain, download, uploaded, later;
    session.get(url("/plain"), {}, plain.completion());
    session.download(url("/download"), {}, download.completion());
    MultipartForm form;
    form.addText("model_version", "1");
    session.upload(url("/upload"), form, {}, uploaded.completion());
    // Tasks count as running from the call itself, before the event loop has turned.
    EXPECT_EQ(session.runningCount(), 3);

    session.cancel(HttpTaskKind::Plain | HttpTaskKind::Download);
    session.get(url("/later"), {}, later.completion()); // started after the cancel: not affected
    afterCancel.open();

    ASSERT_TRUE(runUntil([&] { return plain.calls && download.calls && uploaded.calls && later.calls; }, 60'000));
    EXPECT_EQ(plain.error().kind, HttpError::Kind::Cancelled);
    EXPECT_EQ(download.error().kind, HttpError::Kind::Cancelled);
    ASSERT_TRUE(uploaded.result->isSuccess());
    EXPECT_EQ(uploaded.reply().body, "uploaded");
    ASSERT_TRUE(later.result->isSuccess());
    // Nothing was queued for this path, so the 404 shows that the request really reached the
    // server.
    EXPECT_EQ(later.reply().statusCode, 404);
    EXPECT_EQ(session.runningCount(), 0);
    // A cancelled task must not complete a second time when its held reply is let go.
    for (const Received* r : {&plain, &download, &uploaded, &later}) EXPECT_EQ(r->calls, 1);
}

TEST_F(HttpSessionTest, CancelledTasksEndInTheOrderTheyBegan)
{
    ReplyGate afterCancel;
    QStringList began, ended;
    for (int i = 0; i < 8; ++i) {
        const QString path = QStringLiteral("/slow%1").arg(i);
        server.enqueue(path, afterCancel.held(Reply::text("slow")));
        began << path;
        // The path is captured by value because it ends with each pass, while ended outlives the
        // wait below.
        session.get(url(path), {}, [&ended, path](const Result<HttpReply, HttpError>&) { ended << path; });
    }
    session.cancel(HttpTaskKind::Plain);
    afterCancel.open();
    ASSERT_TRUE(runUntil([&] { return ended.size() == began.size(); }, 60'000));
    // With eight tasks, a random order would match by chance only once in 40,320 times.
    EXPECT_EQ(ended, began);
}
