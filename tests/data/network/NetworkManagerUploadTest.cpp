#include "tests/data/network/NetworkManagerFixture.h"
#include "platform/net/Reachability.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnreachableAddress.h"

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

#include <cmath>
#include <limits>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(NetworkManagerTest, ParametersTravelAsBareTextPartsAndFilesAsGiven)
{
    struct Field {
        const char* key;
        nlohmann::json value;
        QString text;
    };
    const Field fields[] = {
        {"style_id", 27, "27"},
        {"width", 123456789, "123456789"},
        {"seed", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"cfg", 9.5, "9.5"},
        {"strength", 0.7, "0.7"},
        {"steps", 7.0, "7"},
        {"high_res", true, "1"},
        {"is_private", false, "0"},
        {"prompt", "a cat, \xc3\xa9t\xc3\xa9 \"quoted\"", QString::fromUtf8("a cat, \xc3\xa9t\xc3\xa9 \"quoted\"")},
    };
    nlohmann::json parameters = nlohmann::json::object();
    for (const Field& f : fields) parameters[f.key] = f.value;
    const QList<FileMultipartParam> files{
        {"image", "\xff\xd8\xff image", "image/jpeg", "A1B2C3D4-0000-4000-8000-000000000001.jpg"},
        {"mask", "\x89PNG mask", "image/jpeg", "A1B2C3D4-0000-4000-8000-000000000002.jpg"},
    };

    Delivered delivered;
    manager->uploadMultipart(false, ApiEndpoint::inpaint, NetworkHeaders{{"Style-Id", "27"}}, parameters, files,
                             delivered.completion());
    ASSERT_TRUE(delivered.wait());
    const auto record = onlyRecord();
    EXPECT_EQ(record.header("style-id"), "27");

    ASSERT_EQ(record.parts.size(), qsizetype(std::size(fields)) + files.size());
    for (const Field& f : fields) {
        const auto* part = record.part(f.key);
        ASSERT_NE(part, nullptr) << f.key;
        EXPECT_EQ(part->text(), f.text) << f.key;
        EXPECT_TRUE(part->fileName.isEmpty()) << f.key;
        EXPECT_TRUE(part->contentType.isEmpty()) << f.key;
    }
    // Files come after the text parts, in list order.
    const qsizetype firstFile = record.parts.size() - files.size();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const auto& part = record.parts[firstFile + i];
        EXPECT_EQ(part.name, files[i].parameterName);
        EXPECT_EQ(part.fileName, files[i].fileName);
        EXPECT_EQ(part.contentType, files[i].mimeType);
        EXPECT_EQ(part.body, files[i].data);
    }
}

TEST_F(NetworkManagerTest, ParametersThatCannotBeTextSendNoTextPartsButStillSend)
{
    const nlohmann::json cases[] = {
        nlohmann::json::array({1, 2}),
        nlohmann::json(),
        nlohmann::json{{"prompt", "a cat"}, {"cfg", std::nan("")}},
    };
    for (const auto& parameters : cases) {
        server.clearRecords();
        Delivered delivered;
        manager->uploadMultipart(false, ApiEndpoint::generations, std::nullopt, parameters, std::nullopt,
                                 delivered.completion());
        ASSERT_TRUE(delivered.wait());
        EXPECT_TRUE(onlyRecord().parts.isEmpty()) << parameters.dump();
    }
}

TEST_F(NetworkManagerTest, TokenGoesOnlyToTheGenerationPrefixAndUrlsJoinBaseAndPath)
{
    struct Case {
        bool isFeedback;
        ApiEndpoint endpoint;
        QString path;
        bool bearer;
    };
    const Case cases[] = {
        {false, ApiEndpoint::generations, "/v1/ornivel/ios/generations", true},
        {false, ApiEndpoint::remix, "/v1/ornivel/ios/edits/remix", true},
        {false, ApiEndpoint::upscale, "/v1/ornivel/ios/upscale", true},
        {false, ApiEndpoint::generationsImage, "/v1/ornivel/ios/generations/image", true},
        {false, ApiEndpoint::faceSwap, "/v1/ornivel/ios/edits/face_swap", true},
        {false, ApiEndpoint::facefix, "/v1/maintenance/facefix/v1", false},
        {true, ApiEndpoint::feedback, "/feedback-service/feedback", false},
    };
    for (const Case& c : cases) {
        server.clearRecords();
        Delivered delivered;
        manager->uploadMultipart(c.isFeedback, c.endpoint, std::nullopt, nlohmann::json{{"model_version", 1}},
                                 QList<FileMultipartParam>{{"image", pngBytes(), "image/jpeg", "x.jpg"}},
                                 delivered.completion());
        ASSERT_TRUE(delivered.wait());
        const auto record = onlyRecord();
        EXPECT_EQ(record.path, c.path);
        EXPECT_EQ(record.hasHeader("bearer"), c.bearer) << c.path.toStdString();
        if (c.bearer) {
            EXPECT_EQ(record.header("bearer"), token);
        }
    }
}

TEST_F(NetworkManagerTest, ATokenWithALineBreakIsNeverSentAndItsRequestFails)
{
    NetworkManagerImpl injecting(session, NetworkManagerConfig{server.generationBaseUrl(), server.feedbackBaseUrl(),
                                                               QStringLiteral("tok\r\nX-Injected: yes")});
    Delivered delivered;
    injecting.uploadMultipart(false, ApiEndpoint::generations, std::nullopt, nlohmann::json{{"prompt", "a cat"}},
                              std::nullopt, delivered.completion());
    ASSERT_TRUE(delivered.wait());
    ASSERT_TRUE(delivered.result->isFailure());
    const HttpError* error = delivered.result->error().httpError();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->kind, HttpError::Kind::InvalidRequest);
    EXPECT_FALSE(error->message.contains("Injected"));
    EXPECT_TRUE(server.records().isEmpty());

    // A request that carries no token still goes.
    Delivered facefix;
    injecting.uploadMultipart(false, ApiEndpoint::facefix, std::nullopt, nlohmann::json{{"model_version", 1}},
                              QList<FileMultipartParam>{{"image", pngBytes(), "image/jpeg", "x.jpg"}}, facefix.completion());
    ASSERT_TRUE(facefix.wait());
    EXPECT_FALSE(onlyRecord().hasHeader("x-injected"));
}

TEST_F(NetworkManagerTest, UploadRepliesMapByBodyAndNeverSucceedOnAnErrorStatus)
{
    const QByteArray png = pngBytes();
    const QByteArray binary("\x00\x9f\x92\x96 binary", 11);
    const QByteArray errorJson = R"({"code":1201,"detail":"busy"})";
    // An empty zip archive is valid UTF-8 but not text: its NULs say so.
    const QByteArray emptyZip = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    const QByteArray lines = "line one\tcolumn\r\nline two\n";
    const QByteArray bell = "ready\x07";
    Reply emptyOk;
    Reply emptyError;
    emptyError.status = 500;
    Reply binaryError;
    binaryError.status = 500;
    binaryError.body = binary;
    Reply binaryOk;
    binaryOk.body = binary;
    const Reply image = Reply::png(QImage::fromData(png));
    const auto bytes = [](const QByteArray& body, int status) {
        Reply reply;
        reply.status = status;
        reply.body = body;
        return reply;
    };

    const QByteArray doctype = "\n<!DOCTYPE HTML>\n<html><body><h1>500 Internal Server Error</h1></body></html>";
    const QByteArray bare = "<html>\r\n<head><title>502 Bad Gateway</title></head></html>";
    const auto html = [](const QByteArray& body, int status, const QByteArray& type) {
        Reply reply;
        reply.status = status;
        reply.body = body;
        reply.contentType = type;
        return reply;
    };
    const HttpError pageAt200 = HttpError::make(HttpError::Kind::Other, QStringLiteral("The server answered with a web page."), 200);

    struct Case {
        const char* name;
        Reply reply;
        NetworkResult expected;
    };
    const Case cases[] = {
        {"text at 200", Reply::text("a fox in the snow"), NetworkResult::failure(OrnivelError::custom("a fox in the snow"))},
        {"error json at 200", Reply::json(errorJson), NetworkResult::failure(OrnivelError::custom(errorJson))},
        {"error json at 400", Reply::json(errorJson, 400), NetworkResult::failure(OrnivelError::custom(errorJson))},
        {"image at 200", image, NetworkResult::success(image.body)},
        {"binary at 200", binaryOk, NetworkResult::success(binary)},
        {"empty at 200", emptyOk, NetworkResult::failure(OrnivelError::noData())},
        {"binary at 500", binaryError, NetworkResult::failure(HttpError::status(500))},
        {"empty at 500", emptyError, NetworkResult::failure(HttpError::status(500))},
        {"empty zip at 200", bytes(emptyZip, 200), NetworkResult::success(emptyZip)},
        {"empty zip at 500", bytes(emptyZip, 500), NetworkResult::failure(HttpError::status(500))},
        {"tabs and line ends at 400", bytes(lines, 400), NetworkResult::failure(OrnivelError::custom(lines))},
        {"control byte at 200", bytes(bell, 200), NetworkResult::success(bell)},
        {"control byte at 400", bytes(bell, 400), NetworkResult::failure(HttpError::status(400))},
        // A web server's own page is no message of the service, whatever its status.
        {"web page at 500", html(doctype, 500, "text/html"), NetworkResult::failure(HttpError::status(500))},
        {"bare page at 502", html(bare, 502, "text/plain"), NetworkResult::failure(HttpError::status(502))},
        {"markup at 503 named html", html("  <center>busy</center>", 503, "text/html; charset=utf-8"),
         NetworkResult::failure(HttpError::status(503))},
        {"web page at 200", html(doctype, 200, "text/html"), NetworkResult::failure(pageAt200)},
        {"error json at 500 named html", html(errorJson, 500, "text/html"), NetworkResult::failure(OrnivelError::custom(errorJson))},
        // Known by its first markup, past a byte order mark, blanks, comments and a prolog.
        {"page after a comment at 200", html("<!-- served by cache-7 -->\n<html><body>Busy</body></html>", 200, "text/plain"),
         NetworkResult::failure(pageAt200)},
        {"page after a prolog and a comment at 502",
         html("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!---->\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\">"
              "<html xmlns=\"http://www.w3.org/1999/xhtml\"></html>", 502, "application/octet-stream"),
         NetworkResult::failure(HttpError::status(502))},
        {"bare head at 200", html("<head><title>Error</title></head>Service unavailable", 200, "text/plain"), NetworkResult::failure(pageAt200)},
        {"bare body at 500", html("  <BODY>\n<h1>Bad Gateway</h1></BODY>", 500, "text/plain"), NetworkResult::failure(HttpError::status(500))},
        // Known by any element that a page begins with, whatever its content type says.
        {"title first at 200", html("<title>502 Bad Gateway</title>\n502 Bad Gateway", 200, "text/plain"),
         NetworkResult::failure(pageAt200)},
        {"heading first at 503", html("\xEF\xBB\xBF \r\n<H1 class=\"e\">Service Unavailable</H1>", 503, "text/plain"),
         NetworkResult::failure(HttpError::status(503))},
        {"meta first at 200", html("<meta http-equiv=\"refresh\" content=\"0; url=/\">", 200, ""), NetworkResult::failure(pageAt200)},
        {"comment then title at 502", html("<!-- upstream -->\n<title>Error</title>", 502, "text/plain"),
         NetworkResult::failure(HttpError::status(502))},
        {"a comment alone at 200", html("<!-- request 7f3a rejected -->", 200, "text/plain"), NetworkResult::failure(pageAt200)},
        // A prompt may hold angle brackets and still be a prompt.
        {"text that only looks like markup", Reply::text("<header> of a cat"),
         NetworkResult::failure(OrnivelError::custom("<header> of a cat"))},
        {"a prompt in brackets", Reply::text("<a cat> in the snow, <lora:fox:0.8>"),
         NetworkResult::failure(OrnivelError::custom("<a cat> in the snow, <lora:fox:0.8>"))},
        // Words a service stresses inline are its message; only a page's frame makes a page.
        {"a message with inline stress at 400", Reply::text("Quota <b>reached</b> & more", 400),
         NetworkResult::failure(OrnivelError::custom("Quota <b>reached</b> & more"))},
        // A reply that says it is HTML or XML is a page, whatever text comes before its markup.
        {"text before the markup at 502 named html", html("Bad Gateway\n<html><body>nginx</body></html>", 502, "text/html"),
         NetworkResult::failure(HttpError::status(502))},
        {"text and a tag at 503 named html", html("Service temporarily unavailable.<br>Try later", 503, "text/html; charset=iso-8859-1"),
         NetworkResult::failure(HttpError::status(503))},
        // A page is known by its content, whatever its type says, also after words of its own.
        {"words and a rule at 502", html("502 Bad Gateway<br><hr>nginx\n", 502, "text/plain"),
         NetworkResult::failure(HttpError::status(502))},
        {"words and inline stress at 200 untyped", html("Service busy: <b>retry</b> later", 200, ""),
         NetworkResult::failure(OrnivelError::custom("Service busy: <b>retry</b> later"))},
        {"error json with a break at 502", html(R"({"code": 7, "message": "busy<br>retry"})", 502, "text/plain"),
         NetworkResult::failure(OrnivelError::custom(R"({"code": 7, "message": "busy<br>retry"})"))},
        // A server that names every text HTML still sends the service's text.
        {"text alone at 200 named html", html("a fox in the snow, 35mm", 200, "text/html; charset=utf-8"),
         NetworkResult::failure(OrnivelError::custom("a fox in the snow, 35mm"))},
        {"an unclosed paragraph at 200", html("<p>Service Unavailable", 200, "text/plain"), NetworkResult::failure(pageAt200)},
        {"a row at 503", html("<tr><td>upstream timed out", 503, ""), NetworkResult::failure(HttpError::status(503))},
        {"an unclosed comment", Reply::text("<!-- a cat"), NetworkResult::failure(pageAt200)},
        {"an unclosed comment at 500", html("\n<!-- error 7f3a", 500, "text/plain"), NetworkResult::failure(HttpError::status(500))},
        // A service that will not serve the token blames the settings, whatever its body says.
        {"an XML error document at 403",
         html("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>",
              403, "application/octet-stream"),
         NetworkResult::failure(OrnivelError::settingsRefused("generationApiToken", 403))},
        {"an error json at 401", Reply::json(R"({"error": "invalid_token", "message": "Unauthorized"})", 401),
         NetworkResult::failure(OrnivelError::settingsRefused("generationApiToken", 401))},
        {"nothing at 401", Reply::text("", 401), NetworkResult::failure(OrnivelError::settingsRefused("generationApiToken", 401))},
        // The service's numbered error says its own word, refused access or not.
        {"a numbered error at 401", Reply::json(R"({"code": 1003})", 401),
         NetworkResult::failure(OrnivelError::custom(R"({"code": 1003})"))},
        {"an XML document without a prolog at 200", html("<Error><Code>NoSuchKey</Code></Error>\n", 200, ""),
         NetworkResult::failure(pageAt200)},
        {"XML named so at 200", html("retry: <status>busy</status>", 200, "application/xml"), NetworkResult::failure(pageAt200)},
        {"a SOAP fault at 500",
         html("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
              "<faultcode>soap:Server</faultcode><faultstring>busy</faultstring></soap:Fault></soap:Body></soap:Envelope>",
              500, "text/plain"),
         NetworkResult::failure(HttpError::status(500))},
        {"a SOAP fault at 200 named so", html("<env:Envelope><env:Body><env:Fault/></env:Body></env:Envelope>", 200,
                                              "application/soap+xml; charset=utf-8"),
         NetworkResult::failure(pageAt200)},
        {"a prompt named plain text", html("<a cat> in the snow", 200, "text/plain"),
         NetworkResult::failure(OrnivelError::custom("<a cat> in the snow"))},
        {"a prompt of a tag alone", Reply::text("<lora:fox:0.8>"), NetworkResult::failure(OrnivelError::custom("<lora:fox:0.8>"))},
    };
    for (const Case& c : cases) {
        server.enqueue("/v1/ornivel/ios/generations", c.reply);
        Delivered delivered;
        manager->uploadMultipart(false, ApiEndpoint::generations, std::nullopt, nlohmann::json{{"prompt", "x"}},
                                 std::nullopt, delivered.completion());
        ASSERT_TRUE(delivered.wait()) << c.name;
        EXPECT_EQ(delivered.calls, 1);
        const NetworkResult& result = *delivered.result;
        EXPECT_EQ(result, c.expected) << c.name << ": "
                                      << (result.isFailure() ? result.error().description().toStdString() : "");
    }
}

TEST_F(NetworkManagerTest, CancellingDataTasksLeavesARunningUploadUntouched)
{
    // Both replies come after the cancel.
    ReplyGate afterCancel;
    server.enqueue("/web-search/search", afterCancel.held(Reply::json(R"({"items":[]})")));
    server.enqueue("/v1/ornivel/ios/edits/remix", afterCancel.held(Reply::png(QImage::fromData(pngBytes()))));

    Delivered search, upload;
    manager->get(server.webSearchBaseUrl() + "/search?q=cats", std::nullopt, search.completion());
    manager->uploadMultipart(false, ApiEndpoint::remix, NetworkHeaders{{"Style-Id", ""}},
                             nlohmann::json{{"prompt", "a cat"}},
                             QList<FileMultipartParam>{{"image", pngBytes(), "image/jpeg", "x.jpg"}},
                             upload.completion());
    manager->cancelSessionTasks({SessionTaskGroup::dataTasks});
    afterCancel.open();

    ASSERT_TRUE(runUntil([&] { return search.calls && upload.calls; }, 60'000));
    ASSERT_TRUE(search.result->isFailure());
    ASSERT_NE(search.result->error().httpError(), nullptr);
    EXPECT_EQ(search.result->error().httpError()->kind, HttpError::Kind::Cancelled);
    ASSERT_TRUE(upload.result->isSuccess()) << upload.result->error().description().toStdString();
    EXPECT_FALSE(QImage::fromData(upload.result->value()).isNull());
}

TEST_F(NetworkManagerTest, ARedirectTakesNeitherTheTokenNorTheFormAnywhere)
{
    standin::StandinServer elsewhere;
    ASSERT_TRUE(elsewhere.start());
    // Another host, and the same host outside the generation prefix.
    const QStringList targets = {elsewhere.generationBaseUrl() + "/ornivel/ios/generations",
                                 server.baseUrl() + "/v1/elsewhere", server.feedbackBaseUrl() + "/feedback"};
    for (const int status : {301, 302, 303, 307, 308}) {
        for (const QString& target : targets) {
            SCOPED_TRACE(QString("%1 to %2").arg(status).arg(target).toStdString());
            server.clearRecords();
            elsewhere.clearRecords();
            Reply moved = Reply::text("moved", status);
            moved.headers.insert("Location", target.toUtf8());
            server.enqueue("/v1/ornivel/ios/generations", moved);
            Delivered delivered;
            manager->uploadMultipart(false, ApiEndpoint::generations, NetworkHeaders{{"Style-Id", "3"}},
                                     nlohmann::json{{"prompt", "a fox"}}, std::nullopt, delivered.completion());
            ASSERT_TRUE(delivered.wait());
            ASSERT_TRUE(delivered.result->isFailure());
            EXPECT_EQ(delivered.result->error().refusedStatus(), status);
            EXPECT_TRUE(elsewhere.records().isEmpty());
            ASSERT_EQ(server.records().size(), 1);
            EXPECT_EQ(server.records().first().path, "/v1/ornivel/ios/generations");
        }
    }
}

TEST_F(NetworkManagerTest, AHugeErrorTextIsCutToAReadableLengthForTheUser)
{
    const QString huge = QString("The queue is full. ") + QString(2'000'000, QChar('z'));
    server.enqueue("/v1/ornivel/ios/generations", Reply::text(huge, 503));
    Delivered delivered;
    manager->uploadMultipart(false, ApiEndpoint::generations, std::nullopt, nlohmann::json{{"prompt", "x"}},
                             std::nullopt, delivered.completion());
    ASSERT_TRUE(delivered.wait(30'000));
    ASSERT_TRUE(delivered.result->isFailure());
    const QString shown = delivered.result->error().description();
    EXPECT_LE(shown.size(), OrnivelError::maxDescriptionLength + 1);
    EXPECT_TRUE(shown.startsWith("The queue is full. zzz"));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_EQ(OrnivelError::custom("short").errorDescription(), "short");
}

// An address of the settings that cannot be reached is said with its key and the address, its
// password masked, while the machine is online, and as the network's fault while it is not; the
// same for a reply meant for a file. The token is in neither.
TEST_F(NetworkManagerTest, AnUnreachableAddressIsNamedWithItsSettingWhileOnline)
{
    const QString refusing = UnreachableAddress::refusing("/v1");
    ASSERT_FALSE(refusing.isEmpty());
    const QString unknownHost = UnreachableAddress::unknownHost();
    const QString withPassword = QStringLiteral("http://user:pa55word@nohost.invalid/v1");
    TempDir dir;
    struct Case {
        const char* name;
        QString base;
        bool isFeedback;
        bool online;
        bool toFile;
        OrnivelError expected;
    };
    const Case cases[] = {
        {"refused", refusing, false, true, false,
         OrnivelError::serviceUnreachable("generationApiBaseURL", refusing, "it refused the connection")},
        {"unknown host", unknownHost, true, true, false,
         OrnivelError::serviceUnreachable("feedbackBaseURL", unknownHost, "its host was not found")},
        {"a password in the address", withPassword, false, true, false,
         OrnivelError::serviceUnreachable("generationApiBaseURL", "http://user:***@nohost.invalid/v1", "its host was not found")},
        {"to a file", refusing, false, true, true,
         OrnivelError::serviceUnreachable("generationApiBaseURL", refusing, "it refused the connection")},
        {"offline", refusing, false, false, false, OrnivelError::InternetNotAvailable()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reachability::setTestOverride(c.online);
        NetworkManagerImpl elsewhere(session, NetworkManagerConfig{c.base, c.base, token});
        std::optional<NetworkError> failure;
        if (c.toFile) {
            const QString replyFile = dir.path("reply.zip");
            elsewhere.uploadMultipartToFile(c.isFeedback, ApiEndpoint::upscale, std::nullopt, nlohmann::json::object(),
                                            std::nullopt, replyFile, [&](NetworkFileResult result) {
                                                failure = result.isFailure() ? std::optional(result.error()) : std::nullopt;
                                            });
            ASSERT_TRUE(runUntil([&] { return failure.has_value(); }));
            EXPECT_FALSE(QFileInfo::exists(replyFile)) << "a failure leaves no reply file";
        } else {
            Delivered delivered;
            elsewhere.uploadMultipart(c.isFeedback, c.isFeedback ? ApiEndpoint::feedback : ApiEndpoint::generations,
                                      std::nullopt, nlohmann::json::object(), std::nullopt, delivered.completion());
            ASSERT_TRUE(delivered.wait());
            ASSERT_TRUE(delivered.result->isFailure());
            failure = delivered.result->error();
        }
        ASSERT_TRUE(failure->ornivelError()) << failure->description().toStdString();
        EXPECT_EQ(*failure->ornivelError(), c.expected) << failure->description().toStdString();
        EXPECT_FALSE(failure->description().contains("pa55word"));
        EXPECT_FALSE(failure->description().contains(token));
    }
    Reachability::setTestOverride(std::nullopt);
}
