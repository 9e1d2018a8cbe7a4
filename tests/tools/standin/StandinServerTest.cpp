/*
 * Drives a StandinServer inside the test process over real HTTP and checks both sides of each
 * exchange: the reply the client gets and the request the server recorded. The fixture starts a
 * new server for each test, and generate() posts a small form to its generations path. Replies
 * queued with enqueue are used up first, path by path, after which the server computes its
 * defaults from the form's ratio, seed or uploaded picture. Later tests cover dropped and held
 * replies, serving a folder of assets, and stopping and restarting.
 */
#include "tests/tools/standin/HttpProbe.h"

#include "tests/support/EventLoop.h"
#include "tests/support/ReplyGate.h"
#include "tools/standin/BatchArchive.h"
#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <memory>

using ornivel::standin::BatchArchive;
using ornivel::standin::Reply;
using ornivel::standin::StandinServer;
using ornivel::test::HttpProbe;

namespace {

// Encodes a plain picture of the given size in memory. PNG is lossless, so decoding it gives back
// the same pixels for comparison.
QByteArray pngBytes(const QSize& size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A real JPEG of noise, so that its bytes cover every value, NUL included.
QByteArray noiseJpeg()
{
    QImage image(160, 120, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The unsigned product wraps modulo 2^32, and the fixed starting state makes the
            // picture the same on each run. The shift drops the low eight bits, the least random
            // ones of such a generator, and leaves 24 bits for the colour.
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes;
}

QImage imageFrom(const QByteArray& bytes)
{
    return QImage::fromData(bytes);
}

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Decoding takes place when the result is converted to a QString, so this has to happen before
    // hasError is asked, although the text itself is not used.
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

class StandinServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    QString generations() const { return server.generationBaseUrl() + "/ornivel/ios/generations"; }
    // A null argument leaves its part out of the form, while an empty one sends the part with no
    // content. The aspect ratio test relies on this to tell "" from QString().
    HttpProbe::Result generate(const QString& seed, const QString& aspectRatio)
    {
        QList<HttpProbe::FormPart> form{{"prompt", "a lighthouse"}};
        if (!seed.isNull()) form.append({"seed", seed.toUtf8()});
        if (!aspectRatio.isNull()) form.append({"aspect_ratio", aspectRatio.toUtf8()});
        return http.postForm(generations(), form);
    }

    StandinServer server;
    HttpProbe http;
};

TEST_F(StandinServerTest, ListensOnLoopbackAndLaysOutTheServicesUnderItsBase)
{
    EXPECT_TRUE(server.isRunning());
    EXPECT_TRUE(server.baseUrl().startsWith("http://127.0.0.1:"));
    EXPECT_EQ(server.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    EXPECT_EQ(server.generationBaseUrl(), server.baseUrl() + "/v1");
    EXPECT_EQ(server.feedbackBaseUrl(), server.baseUrl() + "/feedback-service");
    EXPECT_TRUE(server.assetsBaseUrl().endsWith("/assets/"));

    // The port is already held by the fixture's server, so this start has to return false.
    StandinServer second;
    EXPECT_FALSE(second.start(server.port())) << "a taken port is reported, not shared";
}

TEST_F(StandinServerTest, RecordsAMultipartFormWithExactlyItsParts)
{
    const QByteArray jpeg = noiseJpeg();
    ASSERT_TRUE(jpeg.contains('\0'));
    // The query and one header hold the escape %20, and the prompt holds letters outside ASCII.
    // The record must keep the escapes as they were sent and the prompt's bytes unchanged.
    const auto result = http.postForm(generations() + "?trace=1&x=a%20b",
                                      {{"prompt", "a red fox, ünïcode"},
                                       {"cfg", "9.5"},
                                       {"image", jpeg, "0F8E6C1B-2D7A-4C3E-9B1F-5A6D7E8F9A0B.jpg", "image/jpeg"}},
                                      {{"Bearer", "token-123"}, {"Style-Id", ""}, {"X-Trace", "a%20b"}});
    ASSERT_EQ(result.error, QNetworkReply::NoError);
    ASSERT_TRUE(server.waitForRecords(1));

    const auto record = server.records().constFirst();
    EXPECT_EQ(record.method, "POST");
    EXPECT_EQ(record.path, "/v1/ornivel/ios/generations");
    EXPECT_EQ(record.query, "trace=1&x=a%20b");
    EXPECT_EQ(record.header("Bearer"), "token-123");
    // The header was sent as "Style-Id" and is looked up as "style-id", so the lookup has to
    // ignore case.
    EXPECT_TRUE(record.hasHeader("style-id"));
    EXPECT_EQ(record.header("style-id"), "") << "an empty header is still a header";
    EXPECT_EQ(record.header("x-trace"), "a%20b") << "header values exactly as sent";
    EXPECT_TRUE(record.header("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_FALSE(record.hasHeader("remote_addr")) << "only what the client sent";

    ASSERT_EQ(record.parts.size(), 3);
    const struct {
        const char* name;
        QByteArray body;
        const char* fileName;
        const char* contentType;
    } expected[] = {
        {"prompt", "a red fox, ünïcode", "", ""},
        {"cfg", "9.5", "", ""},
        {"image", jpeg, "0F8E6C1B-2D7A-4C3E-9B1F-5A6D7E8F9A0B.jpg", "image/jpeg"},
    };
    // Parts are compared by index, so their order in the form counts as well. Only the third has a
    // file name and a content type, and only it may report itself as a file.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        const auto& part = record.parts[i];
        EXPECT_EQ(part.name, expected[i].name);
        EXPECT_EQ(part.body, expected[i].body);
        EXPECT_EQ(part.fileName, expected[i].fileName);
        EXPECT_EQ(part.contentType, expected[i].contentType);
        EXPECT_EQ(part.isFile(), i == 2);
    }
    ASSERT_NE(record.part("cfg"), nullptr);
    EXPECT_EQ(record.part("cfg")->text(), "9.5");
    EXPECT_EQ(record.part("seed"), nullptr);
    // A form that was split into parts is kept there alone; the raw body is not stored a second
    // time.
    EXPECT_TRUE(record.body.isEmpty());
}

TEST_F(StandinServerTest, ScriptedRepliesComeInOrderPerPathThenTheDefaults)
{
    // Two replies are queued for one path and one for another. The first two posts to generations
    // use up the queue, so the third gets a default picture, and the remix reply is still waiting
    // for its own path.
    Reply custom = Reply::json(R"({"code":1100})", 500);
    custom.headers.insert("X-Trace", "first");
    server.enqueue("/v1/ornivel/ios/generations", custom);
    Reply second = Reply::text("second");
    second.delayMs = 20;
    server.enqueue("/v1/ornivel/ios/generations", second);
    server.enqueue("/v1/ornivel/ios/edits/remix", Reply::text("for remix only"));

    const auto first = generate("1", "1:1");
    EXPECT_EQ(first.status, 500);
    EXPECT_EQ(first.body, R"({"code":1100})");
    EXPECT_EQ(first.contentType, "application/json");
    EXPECT_EQ(first.header("X-Trace"), "first");

    const auto delayed = generate("1", "1:1");
    EXPECT_EQ(delayed.status, 200);
    EXPECT_EQ(delayed.body, "second");

    const auto third = generate("1", "1:1");
    EXPECT_EQ(third.status, 200);
    EXPECT_EQ(third.contentType, "image/png");
    EXPECT_EQ(imageFrom(third.body).size(), QSize(512, 512));

    EXPECT_EQ(http.postForm(server.generationBaseUrl() + "/ornivel/ios/edits/remix", {{"prompt", "x"}}).body,
              "for remix only");
    // Scripted and default replies are both recorded: three posts to generations and one to remix
    // make four.
    EXPECT_EQ(server.records().size(), 4);
}

TEST_F(StandinServerTest, GeneratedPictureTakesItsSizeFromTheAspectRatio)
{
    // In the usable ratios that are not square the longer side is 768 and the other follows: 768 *
    // 9 / 16 = 432 and 768 * 2 / 3 = 512. A square is 512x512, and so is the answer to a ratio
    // that is absent, empty, not two numbers, zero, negative or infinite.
    const struct {
        QString ratio;
        QSize size;
    } cases[] = {
        {"1:1", {512, 512}},  {"16:9", {768, 432}}, {"9:16", {432, 768}}, {"4:3", {768, 576}},
        {"2:3", {512, 768}},  {"", {512, 512}},     {"wide", {512, 512}}, {"0:1", {512, 512}},
        {"-4:3", {512, 512}}, {"inf:1", {512, 512}}, {QString(), {512, 512}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio.toStdString());
        const auto reply = generate("7", c.ratio);
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(imageFrom(reply.body).size(), c.size);
    }
}

TEST_F(StandinServerTest, TwoSeedsGiveTwoPicturesAndOneSeedTheSameTwice)
{
    const QImage a = imageFrom(generate("1", "1:1").body);
    // This seed is 2^64 - 1, the largest unsigned 64-bit number, which a signed 64-bit type could
    // not hold.
    const QImage b = imageFrom(generate("18446744073709551615", "1:1").body);
    const QImage a2 = imageFrom(generate("1", "1:1").body);
    // Null images compare equal, so without these checks failed replies could pass as the same
    // picture twice.
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    EXPECT_NE(a, b);
    EXPECT_EQ(a, a2);
}

TEST_F(StandinServerTest, EditsWithoutAnAspectRatioAnswerAtTheUploadedSize)
{
    // The uploads are labelled JPEG but hold PNG data, so 300x200 can be found only by decoding
    // the content and not by trusting the label.
    const auto reply = http.postForm(server.generationBaseUrl() + "/ornivel/ios/edits/inpaint",
                                     {{"prompt", "sky"},
                                      {"image", pngBytes({300, 200}, Qt::blue), "A.jpg", "image/jpeg"},
                                      {"mask", pngBytes({300, 200}, Qt::white), "B.jpg", "image/jpeg"}});
    EXPECT_EQ(imageFrom(reply.body).size(), QSize(300, 200));
}

TEST_F(StandinServerTest, EnhancementsAnswerFromTheUploadedPicture)
{
    const QByteArray upload = pngBytes({120, 80}, Qt::darkGreen);
    const auto upscaled = http.postForm(server.generationBaseUrl() + "/ornivel/ios/upscale",
                                        {{"model_version", "1"}, {"image", upload, "A.jpg", "image/jpeg"}});
    // Upscaling doubles both sides: 120x80 becomes 240x160. The face fix below keeps the size and
    // must change pixels instead.
    EXPECT_EQ(imageFrom(upscaled.body).size(), QSize(240, 160));

    const auto fixed = http.postForm(server.generationBaseUrl() + "/maintenance/facefix/v1",
                                     {{"model_version", "1"}, {"image", upload, "A.jpg", "image/jpeg"}});
    const QImage fixedImage = imageFrom(fixed.body);
    EXPECT_EQ(fixedImage.size(), QSize(120, 80));
    // QImage equality also compares the pixel format. Converting both to RGB32 means a difference
    // in format alone cannot satisfy this check.
    EXPECT_NE(fixedImage.convertToFormat(QImage::Format_RGB32), imageFrom(upload).convertToFormat(QImage::Format_RGB32));

    const auto broken = http.postForm(server.generationBaseUrl() + "/ornivel/ios/upscale",
                                      {{"model_version", "1"}, {"image", "not a picture", "A.jpg", "image/jpeg"}});
    EXPECT_EQ(broken.status, 400);
    EXPECT_TRUE(isUtf8(broken.body)) << "an error the app reports as the service's text";
}

TEST_F(StandinServerTest, BatchUpscaleAnswersAZipOfEveryUploadedPictureEnlarged)
{
    // The text file between the two pictures must be left out without disturbing their order. Each
    // picture is doubled, 40x30 to 80x60 and 20x50 to 40x100, and its name changes from .jpg to
    // .png.
    const auto upload = BatchArchive::write({{"ID_1.jpg", pngBytes({40, 30}, Qt::red)},
                                             {"notes.txt", "not a picture"},
                                             {"ID_2.jpg", pngBytes({20, 50}, Qt::yellow)}});
    ASSERT_TRUE(upload);
    const auto reply = http.postForm(server.generationBaseUrl() + "/ornivel/ios/upscale",
                                     {{"model_version", "1"}, {"images_zip", *upload, "ID_archive.zip", "application/zip"}});
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "application/zip");
    EXPECT_FALSE(isUtf8(reply.body));

    const auto entries = BatchArchive::read(reply.body);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2);
    EXPECT_EQ((*entries)[0].name, "ID_1.png");
    EXPECT_EQ(imageFrom((*entries)[0].data).size(), QSize(80, 60));
    EXPECT_EQ((*entries)[1].name, "ID_2.png");
    EXPECT_EQ(imageFrom((*entries)[1].data).size(), QSize(40, 100));

    // The body starts with the letters PK as a real archive does, so looking at those two bytes
    // alone would not be enough to refuse it.
    const auto notZip = http.postForm(server.generationBaseUrl() + "/ornivel/ios/upscale",
                                      {{"images_zip", "PK but not really", "x.zip", "application/zip"}});
    EXPECT_EQ(notZip.status, 400);
}

TEST_F(StandinServerTest, TextAndNonTextDefaultsOfTheOtherServices)
{
    // The configuration is set as raw text and must come back byte for byte from remoteConfigUrl.
    server.setRemoteConfig(R"({"enable_general_onboarding":true})");
    const auto prompt = http.postForm(server.generationBaseUrl() + "/ornivel/ios/generations/image",
                                      {{"model_version", "1"}, {"image", pngBytes({64, 32}, Qt::blue), "A.jpg", "image/jpeg"}});
    EXPECT_EQ(prompt.status, 200);
    EXPECT_TRUE(isUtf8(prompt.body));
    EXPECT_FALSE(prompt.body.trimmed().isEmpty());

    const auto feedback = http.postForm(server.feedbackBaseUrl() + "/feedback",
                                        {{"type", "TEXT_TO_IMAGE"}, {"image", pngBytes({8, 8}, Qt::red), "A.jpg", "image/jpeg"}});
    EXPECT_EQ(feedback.status, 200);
    EXPECT_FALSE(feedback.body.isEmpty());
    EXPECT_FALSE(isUtf8(feedback.body)) << "the app takes any text body as a failed submission";

    const auto config = http.get(server.remoteConfigUrl());
    EXPECT_EQ(config.body, R"({"enable_general_onboarding":true})");
    EXPECT_EQ(config.contentType, "application/json");

    EXPECT_EQ(http.get(server.stockPhotoBaseUrl() + "/search/photos?query=cat&page=1&per_page=30").status, 401)
        << "a search without the access key is refused";
    EXPECT_EQ(http.get(server.baseUrl() + "/v1/nowhere").status, 404);
    // The generations path exists but takes posts, so a plain GET is answered 405 and not 404.
    EXPECT_EQ(http.get(generations()).status, 405);
}

TEST_F(StandinServerTest, ADroppedConnectionIsANetworkErrorForTheClient)
{
    server.enqueue("/v1/ornivel/ios/generations", Reply::dropped());
    const auto dropped = generate("1", "1:1");
    EXPECT_EQ(dropped.error, QNetworkReply::RemoteHostClosedError);
    // Status 0 means that no HTTP status line arrived, which separates a dropped connection from
    // an error reply.
    EXPECT_EQ(dropped.status, 0);
    EXPECT_TRUE(dropped.body.isEmpty());
    // The number of records is only bounded from below, because the client may send a request
    // again when its connection closes. The check after the next request is relative to this
    // count.
    const int attempts = int(server.records().size());
    EXPECT_GE(attempts, 1);

    // The next request is a new one and gets the default again.
    const auto next = generate("1", "1:1");
    EXPECT_EQ(next.status, 200);
    EXPECT_EQ(int(server.records().size()), attempts + 1);
}

TEST_F(StandinServerTest, AHeldReplyWaitsForItsGateWhileOthersAreAnsweredAndStopEndsIt)
{
    ornivel::test::ReplyGate gate;
    server.enqueue("/v1/ornivel/ios/generations", gate.held(Reply::text("late")));
    QNetworkAccessManager client;
    QNetworkRequest post{QUrl(generations())};
    post.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    // The caller owns the replies that the client returns. They are declared after the client and
    // are therefore destroyed before it.
    std::unique_ptr<QNetworkReply> held(client.post(post, QByteArray("x")));
    // The held request must have reached the server before the second one is sent; otherwise the
    // second could simply have come first and would prove nothing.
    ASSERT_TRUE(server.waitForRecords(1, 60'000));
    std::unique_ptr<QNetworkReply> other(client.get(QNetworkRequest(QUrl(server.remoteConfigUrl()))));
    ASSERT_TRUE(ornivel::test::runUntil([&] { return other->isFinished(); }, 60'000)) << "answered past the held one";
    // An empty object is the configuration served when none has been set.
    EXPECT_EQ(other->readAll(), "{}");
    EXPECT_FALSE(held->isFinished());
    gate.open();
    ASSERT_TRUE(ornivel::test::runUntil([&] { return held->isFinished(); }, 60'000));
    EXPECT_EQ(held->readAll(), "late");

    // A reply still held when the server stops keeps nothing waiting.
    gate.shut();
    server.enqueue("/v1/ornivel/ios/generations", gate.held(Reply::text("never")));
    held.reset(client.post(post, QByteArray("x")));
    // The third record is the second held post, after the first post and the configuration
    // request. Waiting for it makes sure that stop() meets a reply that is really being held.
    ASSERT_TRUE(server.waitForRecords(3, 60'000));
    server.stop();
    ASSERT_TRUE(ornivel::test::runUntil([&] { return held->isFinished(); }, 60'000));
    EXPECT_NE(held->readAll(), "never");
}

TEST_F(StandinServerTest, AssetsAreServedFromTheFolderAndNeverFromOutsideIt)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("assets/videos"));
    // A fatal assertion needs a function that returns void, and it leaves only this lambda, not
    // the test around it.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(root.filePath("assets/videos/intro.txt"), "inside");
    write(root.filePath("secret.txt"), "outside");
    // A link inside the folder that points outside it: the path looks harmless, so the server has
    // to judge the place it leads to.
    ASSERT_TRUE(QFile::link(root.filePath("secret.txt"), root.filePath("assets/link.txt")));
    server.setAssetsDir(root.filePath("assets"));

    // rawGet takes the port and the target's bytes separately, so no URL class gets to tidy up the
    // dots and escapes that the targets below depend on.
    const auto inside = HttpProbe::rawGet(server.port(), "/assets/videos/intro.txt");
    EXPECT_EQ(inside.status, 200);
    EXPECT_EQ(inside.body, "inside");
    EXPECT_EQ(http.get(server.assetsBaseUrl() + "videos/intro.txt").body, "inside");

    // Ways to climb out with plain dots, escaped dots or slashes, a link, a backslash and an
    // absolute path. For example, /assets/%2e%2e/secret.txt decodes to /assets/../secret.txt,
    // which is the file next to the assets folder.
    const QByteArray escapes[] = {
        "/assets/../secret.txt",          "/assets/videos/../../secret.txt", "/assets/%2e%2e/secret.txt",
        "/assets/..%2fsecret.txt",        "/assets/link.txt",                "/assets/..\\secret.txt",
        "/assets/%2F..%2Fsecret.txt",     "/assets//etc/passwd",
    };
    for (const QByteArray& target : escapes) {
        SCOPED_TRACE(target.toStdString());
        const auto reply = HttpProbe::rawGet(server.port(), target);
        // Any error status will do, since a target may be refused as malformed or simply not
        // found.
        EXPECT_GE(reply.status, 400);
        EXPECT_NE(reply.body, "outside");
    }
    EXPECT_EQ(HttpProbe::rawGet(server.port(), "/assets/videos/missing.txt").status, 404);
}

TEST_F(StandinServerTest, StopEndsOpenConnectionsAndTheServerCanStartAgain)
{
    ASSERT_EQ(generate("1", "1:1").status, 200);  // leaves a keep-alive connection open
    server.stop();
    EXPECT_FALSE(server.isRunning());
    // The connection left open above must not carry another request once the server has stopped.
    EXPECT_NE(generate("1", "1:1").error, QNetworkReply::NoError);

    ASSERT_TRUE(server.start());
    // generate() asks the server for its URL on each call, so it still finds the server if the
    // restart gave it another port.
    EXPECT_EQ(generate("2", "1:1").status, 200);
    server.stop();
    // The second call meets a server that has already stopped and has to be accepted.
    server.stop();
}

} // namespace
