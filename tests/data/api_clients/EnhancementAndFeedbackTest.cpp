#include "data/api/FeedbackRepositoryApiImpl.h"
#include "data/api/FeedbackRepositoryImpl.h"
#include "data/api/ImageEnhancementApiImpl.h"
#include "data/api/SubmitArtFeedback.h"
#include "tests/data/api_clients/GenerationFixture.h"

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

TEST_F(GenerationServiceTest, EnhancementsUploadTheirPictureToTheirEndpoint)
{
    ImageEnhancementApiImpl enhancement(manager);
    struct Case {
        const char* name;
        // Both calls take the same arguments, so one loop can drive them. The lambdas hold
        // enhancement by reference and must not outlive it.
        std::function<void(const QByteArray&, ImageCompletion)> call;
        QString path;
        bool carriesToken;
        QSizeF resultSize; // the stand-in enlarges an upscale and retouches a face fix
    };
    const Case cases[] = {
        {"upscale", [&](auto& bytes, auto done) { enhancement.enhanceImage(bytes, done); }, "/v1/ornivel/ios/upscale",
         true, QSizeF(64, 48)},
        {"face fix", [&](auto& bytes, auto done) { enhancement.facefixImage(bytes, done); },
         "/v1/maintenance/facefix/v1", false, QSizeF(32, 24)},
    };
    const QByteArray bytes = picture(32, 24).jpegData(1.0);
    for (const Case& c : cases) {
        server.clearRecords();
        Captured<ImageResult> captured;
        c.call(bytes, captured.completion());
        ASSERT_TRUE(captured.wait()) << c.name;
        ASSERT_TRUE(captured.result->isSuccess()) << c.name;
        EXPECT_EQ(captured.result->value().size(), c.resultSize) << c.name;

        const auto record = onlyRecord();
        EXPECT_EQ(record.path, c.path) << c.name;
        EXPECT_EQ(record.hasHeader("bearer"), c.carriesToken) << c.name;
        EXPECT_FALSE(record.hasHeader("style-id")) << c.name;
        EXPECT_EQ(textParts(record), (QMap<QString, QString>{{"model_version", "1"}})) << c.name;
        const auto* image = record.part("image");
        ASSERT_NE(image, nullptr) << c.name;
        // The bytes go up as they were given; a second JPEG encoding on the way would change them
        // and fail here.
        EXPECT_EQ(image->body, bytes) << c.name;
        EXPECT_EQ(image->contentType, "image/jpeg") << c.name;
        EXPECT_TRUE(isUuidJpegName(image->fileName)) << c.name;
    }
}

TEST_F(GenerationServiceTest, EnhancementReplyThatIsNoPictureIsAResponseError)
{
    Reply garbage;
    // The length is passed because the first byte is zero: read as a C string the body would be
    // empty, which is a different case.
    garbage.body = QByteArray("\x00\x9f\x92\x96", 4);
    server.enqueue("/v1/ornivel/ios/upscale", garbage);
    ImageEnhancementApiImpl enhancement(manager);
    Captured<ImageResult> captured;
    enhancement.enhanceImage(picture(8, 8).jpegData(1.0), captured.completion());
    ASSERT_TRUE(captured.wait());
    ASSERT_TRUE(captured.result->isFailure());
    EXPECT_EQ(captured.result->error(), OrnivelError::ResponseError());
}

TEST_F(GenerationServiceTest, FeedbackIsDeliveredOnlyWhenA2xxReplyCarriesNoText)
{
    SubmitArtFeedback submit(
        std::make_shared<FeedbackRepositoryImpl>(std::make_shared<FeedbackRepositoryApiImpl>(manager)));
    FeedbackRequest request;
    request.type = QStringLiteral("TEXT_TO_IMAGE");
    request.prompt = QStringLiteral("a harbour at night");
    request.feedbackType = QStringLiteral("GOOD");
    request.seed = 42;
    request.height = 24;
    request.width = 32;

    Reply binaryAt500;
    binaryAt500.status = 500;
    binaryAt500.body = QByteArray("\x00\x01", 2);
    struct Case {
        const char* name;
        std::optional<Reply> reply; // none: the stand-in's own acknowledgement
        bool delivered;
    };
    Reply textAt500 = Reply::text("feedback store unavailable");
    textAt500.status = 500;
    Reply emptyAt200 = Reply::text("");
    const Case cases[] = {
        {"acknowledged", std::nullopt, true},
        // The service refuses with its error JSON, also at 200.
        {"refusal json", Reply::json(R"({"code":1300})"), false},
        {"text reply", Reply::text("thanks"), false},
        {"empty reply", emptyAt200, false},
        {"binary at 500", binaryAt500, false},
        {"text at 500", textAt500, false},
    };
    for (const Case& c : cases) {
        server.clearRecords();
        server.clearReplies();
        if (c.reply) server.enqueue("/feedback-service/feedback", *c.reply);
        Captured<std::optional<OrnivelError>> captured;
        submit.execute(request, picture(32, 24), captured.completion());
        ASSERT_TRUE(captured.wait()) << c.name;
        EXPECT_EQ(captured.calls, 1) << c.name;
        // There are two optionals here: the outer one says that the completion ran, the inner one
        // holds the error. Delivered therefore means that the inner one is empty.
        EXPECT_EQ(!captured.result->has_value(), c.delivered) << c.name;

        const auto record = onlyRecord();
        EXPECT_EQ(record.path, "/feedback-service/feedback") << c.name;
        EXPECT_FALSE(record.hasHeader("bearer")) << c.name;
        // The whole map is compared, so a missing or an extra text field fails too. Numbers travel
        // as decimal text, and modelVersion is sent although the request above does not set it.
        EXPECT_EQ(textParts(record), (QMap<QString, QString>{{"type", "TEXT_TO_IMAGE"},
                                                             {"modelVersion", "1"},
                                                             {"prompt", "a harbour at night"},
                                                             {"feedbackType", "GOOD"},
                                                             {"seed", "42"},
                                                             {"height", "24"},
                                                             {"width", "32"}}))
            << c.name;
        const auto* image = record.part("image");
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->contentType, "image/jpeg") << c.name;
        EXPECT_TRUE(isUuidJpegName(image->fileName)) << c.name;
        // The picture is turned into a JPEG on its way out, so the test has no bytes to compare
        // with and decodes the part to check its size instead.
        EXPECT_EQ(QImage::fromData(image->body, "JPEG").size(), QSize(32, 24)) << c.name;
    }
}

TEST_F(GenerationServiceTest, FeedbackWithoutAPictureIsFalseAtOnceAndUnsent)
{
    FeedbackRepositoryImpl repositoryOfFeedback(std::make_shared<FeedbackRepositoryApiImpl>(manager));
    Captured<std::optional<OrnivelError>> captured;
    // There is no wait() after this call: the completion has to run before submitFeedback returns,
    // and one that came later would fail the count below.
    repositoryOfFeedback.submitFeedback(FeedbackRequest{}, Image(), captured.completion());
    EXPECT_EQ(captured.calls, 1);
    EXPECT_EQ(captured.result, std::optional<OrnivelError>(OrnivelError::ResponseError()));
    EXPECT_EQ(session->runningCount(), 0);
    EXPECT_TRUE(server.records().isEmpty());
}
