#include "tests/data/network/NetworkManagerFixture.h"

#include <QStringList>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

QStringList* capturedLines = nullptr;

void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (capturedLines) capturedLines->append(message);
}

} // namespace

TEST_F(NetworkManagerTest, PlainRequestsHandBackBodiesAsBytes)
{
    const QByteArray json = R"({"results":[{"id":"a1"}]})";
    Reply empty;
    struct Case {
        const char* name;
        bool usePost;
        Reply reply;
        NetworkResult expected;
    };
    const Case cases[] = {
        {"json by get", false, Reply::json(json), NetworkResult::success(json)},
        {"text by post", true, Reply::text("access_token=x"), NetworkResult::success("access_token=x")},
        {"empty body", false, empty, NetworkResult::failure(OrnivelError::noData())},
        {"error status with text", false, Reply::json(R"({"error":"rate"})", 429),
         NetworkResult::failure(HttpError::status(429))},
    };
    for (const Case& c : cases) {
        server.enqueue("/stock-photos/search/photos", c.reply);
        const QString url = server.stockPhotoBaseUrl() + "/search/photos?query=red%20fox&page=1";
        Delivered delivered;
        if (c.usePost)
            manager->post(url, delivered.completion());
        else
            manager->get(url, NetworkHeaders{{"Accept-Version", "v1"}}, delivered.completion());
        ASSERT_TRUE(delivered.wait()) << c.name;
        EXPECT_EQ(*delivered.result, c.expected) << c.name;
    }
    const auto records = server.records();
    ASSERT_EQ(records.size(), qsizetype(std::size(cases)));
    EXPECT_EQ(records[0].query, "query=red%20fox&page=1");
    EXPECT_EQ(records[0].header("accept-version"), "v1");
    EXPECT_EQ(records[1].method, "POST");
    EXPECT_FALSE(records[1].hasHeader("bearer"));
}

TEST_F(NetworkManagerTest, ConsoleLineShowsTheUrlWithSecretsMasked)
{
    QStringList lines;
    capturedLines = &lines;
    const auto previous = qInstallMessageHandler(captureMessages);
    Delivered delivered;
    manager->get(server.webSearchBaseUrl() + "/search?q=cats&key=s3cretKey", std::nullopt, delivered.completion());
    const bool done = delivered.wait();
    qInstallMessageHandler(previous);
    capturedLines = nullptr;

    ASSERT_TRUE(done);
    const QStringList urlLines = lines.filter("URL => ");
    ASSERT_EQ(urlLines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(urlLines.first().startsWith("URL => " + server.webSearchBaseUrl() + "/search?q=cats&key="))
        << urlLines.first().toStdString();
    EXPECT_FALSE(lines.join('\n').contains("s3cretKey"));
}

TEST_F(NetworkManagerTest, InvalidUrlsFailThroughTheCompletion)
{
    Delivered delivered;
    manager->get("not a url at all", std::nullopt, delivered.completion());
    EXPECT_EQ(delivered.calls, 0);
    ASSERT_TRUE(delivered.wait());
    ASSERT_NE(delivered.result->error().httpError(), nullptr);
    EXPECT_EQ(delivered.result->error().httpError()->kind, HttpError::Kind::InvalidUrl);
}
