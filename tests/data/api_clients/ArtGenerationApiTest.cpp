/*
 * Runs the art generation calls against a local server and checks both directions of the traffic.
 * A test makes a call through api, waits on a Captured for the completion, then looks at the
 * request the server recorded or at the result handed back. Requests are compared by path,
 * headers, file parts and text parts; replies are queued beforehand and must come back as a
 * picture or a particular error. Records and replies pile up on the shared server, so they are
 * cleared between calls within a test.
 */
#include "tests/data/api_clients/GenerationFixture.h"

#include <cmath>
#include <limits>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

// Different sides give different bytes, which lets a test tell two uploads apart.
QByteArray jpeg(int side)
{
    return GenerationServiceTest::picture(side, side).jpegData(1.0);
}

ArtRequest promptRequest()
{
    ArtRequest request;
    request.prompt = QStringLiteral("a lighthouse");
    return request;
}

} // namespace

TEST_F(GenerationServiceTest, EachCallPostsToItsEndpointWithItsHeaderAndJpegParts)
{
    using Call = std::function<void(ArtGenerationApiImpl&, ImageCompletion)>;
    struct Case {
        const char* name;
        Call call;
        QString path;
        // An empty string is not the same as none: the header must then be sent, with nothing in
        // it. The remix record without a model expects this, while variation and face swap expect
        // no header.
        std::optional<QString> styleId; // none: no "Style-Id" header at all
        QStringList files;
    };
    // The 8 and 9 pixel pictures differ, so the body checks below catch swapped parts. For inpaint
    // a must arrive as image and b as mask; for face swap a is face_swap_image and b is
    // init_image.
    const QByteArray a = jpeg(8), b = jpeg(9);
    IRSingleRequest remixWithModel;
    remixWithModel.style_id = 27;
    const IRSingleRequest remixWithoutModel;
    ArtRequest plainWithModel = promptRequest();
    plainWithModel.style_id = 5;
    UnclipRequest guided;
    guided.prompt = QStringLiteral("a lighthouse");

    const Case cases[] = {
        {"remix", [&](auto& c, auto done) { c.generateImageUsingRemix(remixWithModel, a, done); },
         "/v1/ornivel/ios/edits/remix", "27", {"image"}},
        {"remix without model", [&](auto& c, auto done) { c.generateImageUsingRemix(remixWithoutModel, a, done); },
         "/v1/ornivel/ios/edits/remix", "", {"image"}},
        {"inpaint", [&](auto& c, auto done) { c.generateImageUsingInpaint(IPSingleRequest{}, a, b, done); },
         "/v1/ornivel/ios/edits/inpaint", "", {"image", "mask"}},
        {"variation", [&](auto& c, auto done) { c.generateVariation(VariateApiParameters{}, a, done); },
         "/v1/ornivel/ios/generations/variations", std::nullopt, {"image"}},
        {"guided", [&](auto& c, auto done) { c.generateImageUsingUnclip(guided, a, done); },
         "/v1/ornivel/ios/generations/guided", "1", {"image"}},
        {"text to image", [&](auto& c, auto done) { c.generateImageFromPrompt(plainWithModel, done); },
         "/v1/ornivel/ios/generations", "5", {}},
        {"face swap", [&](auto& c, auto done) { c.generateFaceSwapArt(a, b, done); },
         "/v1/ornivel/ios/edits/face_swap", std::nullopt, {"face_swap_image", "init_image"}},
    };
    for (const Case& c : cases) {
        // onlyRecord() expects a single request, so those of the previous case have to go first.
        server.clearRecords();
        Captured<ImageResult> captured;
        c.call(*api, captured.completion());
        ASSERT_TRUE(captured.wait()) << c.name;
        EXPECT_TRUE(captured.result->isSuccess()) << c.name;

        const auto record = onlyRecord();
        EXPECT_EQ(record.path, c.path) << c.name;
        // Presence is checked apart from the value, because an empty header and a missing one
        // could look alike when read as text.
        EXPECT_EQ(record.hasHeader("style-id"), c.styleId.has_value()) << c.name;
        if (c.styleId) EXPECT_EQ(record.header("style-id"), *c.styleId) << c.name;
        EXPECT_EQ(record.header("bearer"), token) << c.name;
        EXPECT_EQ(fileNames(record), c.files) << c.name;
        QStringList names;
        for (const auto& part : record.parts) {
            if (!part.isFile()) continue;
            EXPECT_EQ(part.contentType, "image/jpeg") << c.name << " " << part.name.toStdString();
            EXPECT_TRUE(isUuidJpegName(part.fileName)) << c.name << " " << part.fileName.toStdString();
            // names starts empty for each request, so this compares the two files of one upload
            // with each other and not with those of earlier cases.
            EXPECT_FALSE(names.contains(part.fileName)) << c.name;
            names << part.fileName;
        }
        if (c.files.size() == 2) {
            EXPECT_EQ(record.part(c.files[0])->body, a) << c.name;
            EXPECT_EQ(record.part(c.files[1])->body, b) << c.name;
        }
    }
}

TEST_F(GenerationServiceTest, CallsWithoutARecordSendOnlyTheModelVersion)
{
    Captured<ImageResult> swapped;
    api->generateFaceSwapArt(jpeg(8), jpeg(8), swapped.completion());
    ASSERT_TRUE(swapped.wait());
    // The whole map is compared, so an additional text field fails the test as surely as a missing
    // one.
    EXPECT_EQ(textParts(onlyRecord()), (QMap<QString, QString>{{"model_version", "1"}}));

    server.clearRecords();
    Captured<PromptResult> prompted;
    api->generatePromptUsingImage(jpeg(8), prompted.completion());
    ASSERT_TRUE(prompted.wait());
    const auto record = onlyRecord();
    EXPECT_EQ(record.path, "/v1/ornivel/ios/generations/image");
    EXPECT_FALSE(record.hasHeader("style-id"));
    EXPECT_EQ(textParts(record), (QMap<QString, QString>{{"model_version", "1"}}));
    EXPECT_EQ(fileNames(record), QStringList{"image"});
}

TEST_F(GenerationServiceTest, ImageRepliesBecomePicturesOrErrors)
{
    const QByteArray errorJson = R"({"code":1201,"message":"busy"})";
    struct Case {
        const char* name;
        // A list, because one call can use up more than one reply: the dropped connection needs
        // two, one for the first attempt and one for the resend.
        QList<Reply> replies;
        std::optional<OrnivelError> error; // none: a picture of 6 x 4
    };
    // Width and height differ, so a picture with its sides swapped would not pass the size check.
    QImage sixByFour(6, 4, QImage::Format_RGB32);
    sixByFour.fill(Qt::green);
    Reply notAPicture;
    // The length is given because the data starts with a zero byte. Read as a C string it would be
    // empty, and the case would repeat the empty body one.
    notAPicture.body = QByteArray("\x00\x01\x02\xff\xfe", 5);
    // The body is a picture that decodes well; the status of 500 alone must make it an error.
    Reply binaryAt500 = Reply::png(sixByFour, 500);

    // A text reply becomes the custom error word for word: the JSON at 400 is expected whole, not
    // reduced to its "busy". Unreadable bytes carry no such text and end as ResponseError.
    const Case cases[] = {
        {"picture", {Reply::png(sixByFour)}, std::nullopt},
        {"text", {Reply::text("the queue is full")}, OrnivelError::custom("the queue is full")},
        {"error json at 400", {Reply::json(errorJson, 400)}, OrnivelError::custom(errorJson)},
        {"empty body", {Reply{}}, OrnivelError::noData()},
        {"picture at 500", {binaryAt500}, OrnivelError::ResponseError()},
        {"bytes that are no picture", {notAPicture}, OrnivelError::ResponseError()},
        // Qt resends a POST once after a connection closed before any reply byte.
        {"dropped connection", {Reply::dropped(), Reply::dropped()}, OrnivelError::ResponseError()},
    };
    for (const Case& c : cases) {
        server.clearReplies();
        for (const Reply& reply : c.replies) server.enqueue("/v1/ornivel/ios/generations", reply);
        Captured<ImageResult> captured;
        api->generateImageFromPrompt(promptRequest(), captured.completion());
        ASSERT_TRUE(captured.wait()) << c.name;
        // The completion must run once, also when the request was sent twice after a dropped
        // connection.
        EXPECT_EQ(captured.calls, 1) << c.name;
        if (c.error) {
            ASSERT_TRUE(captured.result->isFailure()) << c.name;
            EXPECT_EQ(captured.result->error(), *c.error) << c.name;
        } else {
            ASSERT_TRUE(captured.result->isSuccess()) << c.name;
            EXPECT_EQ(captured.result->value().size(), QSizeF(6, 4)) << c.name;
        }
    }
}

TEST_F(GenerationServiceTest, RecordsThatCannotBeEncodedAreRefusedUnsent)
{
    // Not-a-number and both infinities are spread over the four records. The test sets no other
    // number in them, so the refusal can be put down to that one field.
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    ArtRequest plain = promptRequest();
    plain.cfg = nan;
    IRSingleRequest remix;
    remix.cfg = inf;
    IPSingleRequest inpaint;
    inpaint.cfg = -inf;
    VariateApiParameters variation;
    variation.strength = nan;

    // The pictures passed along are valid JPEGs, which leaves the record as the reason for a
    // refusal.
    const std::pair<const char*, std::function<void(ImageCompletion)>> calls[] = {
        {"text to image", [&](auto done) { api->generateImageFromPrompt(plain, done); }},
        {"remix", [&](auto done) { api->generateImageUsingRemix(remix, jpeg(8), done); }},
        {"inpaint", [&](auto done) { api->generateImageUsingInpaint(inpaint, jpeg(8), jpeg(8), done); }},
        {"variation", [&](auto done) { api->generateVariation(variation, jpeg(8), done); }},
    };
    for (const auto& [name, call] : calls) {
        Captured<ImageResult> captured;
        call(captured.completion());
        expectRefused(captured, OrnivelError::ResponseError(), name);
    }
}
