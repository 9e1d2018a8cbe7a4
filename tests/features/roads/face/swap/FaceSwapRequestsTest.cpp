// The two face-swap requests against the stand-in: the swap form exactly as the service takes it,
// the source art as a text-to-image form, and what is refused before anything is sent.
#include "features/roads/face/swap/FaceSwapRepositoryImpl.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "tests/data/api_clients/GenerationFixture.h"

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

class FaceSwapRequestsTest : public GenerationServiceTest {
protected:
    void SetUp() override
    {
        // The base must run first, because the repository is built on the api object that comes
        // from it.
        GenerationServiceTest::SetUp();
        faceSwap = std::make_shared<FaceSwapRepositoryImpl>(api);
    }

    static TextToImageDetail detail(const QString& prompt)
    {
        TextToImageDetail d;
        d.prompt = prompt;
        d.modelIdentifier = std::nullopt;
        return d;
    }

    std::shared_ptr<FaceSwapRepositoryImpl> faceSwap;
};

} // namespace

TEST_F(FaceSwapRequestsTest, TheSwapFormCarriesTheVersionAndBothPicturesAsTheyAre)
{
    // Pictures of several megabytes go whole, as encoded by the caller.
    const QByteArray face = picture(2400, 2400).jpegData(1.0);
    // The two pictures differ in dimensions, hence in bytes, so a form that exchanged face and
    // target would fail the body comparisons below.
    const QByteArray target = picture(2600, 2000).jpegData(1.0);
    ASSERT_GT(face.size() + target.size(), 1'000'000);
    Captured<ImageResult> captured;
    faceSwap->generateFaceSwapArt(FaceSwapRequest{face, target}, captured.completion());
    ASSERT_TRUE(captured.wait());
    ASSERT_TRUE(captured.result->isSuccess());

    const standin::Record record = onlyRecord();
    EXPECT_EQ(record.path, "/v1/ornivel/ios/edits/face_swap");
    QStringList names;
    for (const auto& part : record.parts) names << part.name;
    EXPECT_EQ(names, (QStringList{"model_version", "face_swap_image", "init_image"}));
    EXPECT_EQ(record.field("model_version"), "1");
    // Bodies are compared byte for byte, so scaling or encoding a picture again on the way would
    // fail here.
    EXPECT_EQ(record.part("face_swap_image")->body, face);
    EXPECT_EQ(record.part("init_image")->body, target);
    for (const char* name : {"face_swap_image", "init_image"}) {
        EXPECT_TRUE(isUuidJpegName(record.part(name)->fileName)) << name;
        EXPECT_EQ(record.part(name)->contentType, "image/jpeg") << name;
    }
    EXPECT_NE(record.part("face_swap_image")->fileName, record.part("init_image")->fileName);
}

TEST_F(FaceSwapRequestsTest, SourceArtIsATextToImageFormAndAPromptOfSpacesIsSent)
{
    Captured<ImageResult> captured;
    // Three spaces are not empty: the prompt is sent untrimmed, whereas the empty prompt in the
    // next test is refused.
    faceSwap->generateFaceSwapSourceArt(detail(QStringLiteral("   ")), captured.completion());
    ASSERT_TRUE(captured.wait());
    EXPECT_TRUE(captured.result->isSuccess());
    const standin::Record record = onlyRecord();
    EXPECT_EQ(record.path, "/v1/ornivel/ios/generations");
    EXPECT_EQ(record.field("prompt"), "   ");
    EXPECT_TRUE(fileNames(record).isEmpty());
}

TEST_F(FaceSwapRequestsTest, RefusalsComeAtOnceWithConnectivityFirst)
{
    struct Case {
        const char* name;
        bool online;
        bool swap;
        QString prompt;
        OrnivelError error;
    };
    // The first case breaks both rules at once, offline and without a prompt; expecting the
    // connectivity error there is what fixes the order of the checks. The last case is online, so
    // only the prompt can be at fault.
    const Case cases[] = {
        {"offline with an empty prompt", false, false, {}, OrnivelError::InternetNotAvailable()},
        {"offline swap", false, true, {}, OrnivelError::InternetNotAvailable()},
        {"empty prompt", true, false, {}, OrnivelError::ResponseError()},
    };
    for (const Case& c : cases) {
        Reachability::setTestOverride(c.online);
        Captured<ImageResult> captured;
        // The one-letter contents are not pictures, which does not matter because the only swap
        // case is offline and is refused first.
        if (c.swap) faceSwap->generateFaceSwapArt(FaceSwapRequest{"a", "b"}, captured.completion());
        else faceSwap->generateFaceSwapSourceArt(detail(c.prompt), captured.completion());
        expectRefused(captured, c.error, c.name);
    }
}

TEST_F(FaceSwapRequestsTest, TheServiceTextComesBackAsItsOwnError)
{
    // A plain-text body with status 422 must reach the caller word for word as a custom error, not
    // as a general response error.
    server.enqueue(QStringLiteral("/v1/ornivel/ios/edits/face_swap"), Reply::text("No face in init_image", 422));
    Captured<ImageResult> captured;
    faceSwap->generateFaceSwapArt(FaceSwapRequest{picture(64, 64).jpegData(1.0), picture(64, 64).jpegData(1.0)},
                                  captured.completion());
    ASSERT_TRUE(captured.wait());
    ASSERT_TRUE(captured.result->isFailure());
    EXPECT_EQ(captured.result->error(), OrnivelError::custom(QStringLiteral("No face in init_image")));
}
