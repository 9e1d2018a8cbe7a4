/*
 * Exercises the enhancement repository and API client against a test server, so a case is judged
 * both by what the callbacks reported and by what the server recorded. FaceFixReport gathers the
 * callbacks in order, while the fixture's server holds requests and scripted replies. A face check
 * that finds a face is followed by an upload and a completion; one that finds none ends the job
 * with no completion. Refusals made before any request still arrive through the completion.
 * Answers come back asynchronously, so each test runs the event loop after starting a job.
 */
#include "data/api/ImageEnhancementApiImpl.h"
#include "features/blocks/enhance/EnhanceImage.h"
#include "features/blocks/enhance/FacefixImage.h"
#include "features/blocks/enhance/ImageEnhancementRepositoryImpl.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/features/blocks/enhance/FakeFaceDetector.h"

using namespace ornivel;
using namespace ornivel::test;

// Upscale and face fix from the use cases through the repository and the client to the stand-in.
namespace {

Image portrait()
{
    const Image image = Image::fromFile(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
    EXPECT_FALSE(image.isNull()) << "fixture missing";
    return image;
}

// What one face fix reported, in order.
struct FaceFixReport {
    // Both callbacks append to one list, so comparing it checks their order and number together.
    QStringList calls; // "faceCheck:true", "completion"
    std::optional<ImageResult> result;

    FacefixImageProtocol::FaceCheck faceCheck()
    {
        // The callbacks capture this, so the report must stay alive and in place until the job has
        // finished.
        return [this](bool found) { calls << (found ? "faceCheck:true" : "faceCheck:false"); };
    }
    ImageCompletion completion()
    {
        return [this](ImageResult r) {
            calls << "completion";
            result = std::move(r);
        };
    }
};

class EnhancementRepositoryTest : public GenerationServiceTest {
protected:
    std::shared_ptr<ImageEnhancementRepositoryImpl> repositoryWith(std::shared_ptr<const FaceRectangleDetector> detector)
    {
        // Null is a valid detector here: the face-fix test passes it and still expects the face in
        // the portrait to be found.
        return std::make_shared<ImageEnhancementRepositoryImpl>(std::make_shared<ImageEnhancementApiImpl>(manager),
                                                                std::move(detector));
    }
};

} // namespace

TEST_F(EnhancementRepositoryTest, UpscaleSendsTheFullPictureAsJpegAndReturnsTheServicesPicture)
{
    EnhanceImage enhance(repositoryWith(nullptr));
    const Image source = picture(40, 30);
    Captured<ImageResult> captured;
    enhance.execute(source, captured.completion());
    ASSERT_TRUE(captured.wait());
    ASSERT_TRUE(captured.result->isSuccess());
    // Twice the 40 x 30 source on each side, so the source handed back unchanged would fail.
    EXPECT_EQ(captured.result->value().size(), QSizeF(80, 60));

    const auto record = onlyRecord();
    EXPECT_EQ(record.path, "/v1/ornivel/ios/upscale");
    // The size of the decoded upload shows that the picture was not reduced before it was sent.
    EXPECT_EQ(QImage::fromData(record.part("image")->body, "JPEG").size(), QSize(40, 30));
}

TEST_F(EnhancementRepositoryTest, FaceFixUploadsOnlyAfterTheDeviceFoundAFace)
{
    struct Case {
        const char* name;
        Image picture;
        QStringList calls;
        int uploads;
    };
    const Case cases[] = {
        {"a portrait", portrait(), {"faceCheck:true", "completion"}, 1},
        {"a plain gradient", picture(320, 240), {"faceCheck:false"}, 0},
    };
    FacefixImage facefix(repositoryWith(nullptr));
    for (const Case& c : cases) {
        // The server is shared by the cases; without this the upload count would include requests
        // of the case before.
        server.clearRecords();
        FaceFixReport report;
        facefix.execute(c.picture, report.faceCheck(), report.completion());
        EXPECT_TRUE(report.calls.isEmpty()) << c.name << ": the face check runs off the calling thread";
        // Waits for the number of callbacks and not for a result, because the gradient case ends
        // after faceCheck:false and never sets one.
        ASSERT_TRUE(runUntil([&] { return report.calls.size() == c.calls.size(); })) << c.name;
        // Draining the loop, with the session's running requests taken into account, lets a
        // surplus callback or upload show before the counts are compared.
        ASSERT_TRUE(runUntilIdle([&] { return session->runningCount() > 0; })) << c.name;
        EXPECT_EQ(report.calls, c.calls) << c.name;
        EXPECT_EQ(server.records().size(), c.uploads) << c.name;
        // Without an upload the result is an empty optional and the server has no record, so
        // neither may be read.
        if (c.uploads) {
            ASSERT_TRUE(report.result->isSuccess()) << c.name;
            EXPECT_EQ(server.records().first().path, "/v1/maintenance/facefix/v1");
        }
    }
}

TEST_F(EnhancementRepositoryTest, ServiceAnswersAndRefusalsReachTheCompletionUnchanged)
{
    // Two faces are scripted, and the service error case still expects faceCheck:true: more than
    // one face does not stop a face fix.
    auto twoFaces = FakeFaceDetector::finding({FaceObservation{QRectF(0.1, 0.5, 0.2, 0.2)},
                                               FaceObservation{QRectF(0.6, 0.5, 0.2, 0.2)}});
    auto repository = repositoryWith(twoFaces);
    struct Case {
        const char* name;
        bool online;
        std::optional<standin::Reply> reply;
        Image picture;
        bool faceFix;
        OrnivelError error;
        QStringList calls;
    };
    const Case cases[] = {
        {"upscale offline", false, {}, picture(8, 8), false, OrnivelError::InternetNotAvailable(), {"completion"}},
        {"face fix offline: no face check", false, {}, picture(8, 8), true, OrnivelError::InternetNotAvailable(),
         {"completion"}},
        {"upscale of a picture without pixels", true, {}, Image(), false, OrnivelError::ResponseError(), {"completion"}},
        {"service error text", true, standin::Reply::text("quota exceeded", 429), picture(8, 8), true,
         OrnivelError::custom("quota exceeded"), {"faceCheck:true", "completion"}},
    };
    for (const Case& c : cases) {
        server.clearRecords();
        server.clearReplies();
        // The override is static and outlasts a pass, so each case sets it instead of inheriting
        // the value of the one before.
        Reachability::setTestOverride(c.online);
        if (c.reply) {
            // The reply is queued on both paths so that the table need not name one; clearReplies
            // drops the unused copy on the next pass.
            server.enqueue("/v1/maintenance/facefix/v1", *c.reply);
            server.enqueue("/v1/ornivel/ios/upscale", *c.reply);
        }
        FaceFixReport report;
        if (c.faceFix)
            repository->facefixImage(c.picture, report.faceCheck(), report.completion());
        else
            repository->enhanceImage(c.picture, report.completion());
        ASSERT_TRUE(runUntil([&] { return report.result.has_value(); })) << c.name;
        EXPECT_EQ(report.calls, c.calls) << c.name;
        ASSERT_TRUE(report.result->isFailure()) << c.name;
        EXPECT_EQ(report.result->error(), c.error) << c.name << ": " << report.result->error().errorDescription().toStdString();
        // The scripted reply doubles as the expectation: a case without one has to be refused
        // before any request leaves, so the server must have recorded nothing.
        EXPECT_EQ(server.records().size(), c.reply ? 1 : 0) << c.name;
    }
    // The detector is shared by all cases, so this covers each scan made in the loop.
    EXPECT_EQ(twoFaces->scansOnMainThread(), 0);
}
