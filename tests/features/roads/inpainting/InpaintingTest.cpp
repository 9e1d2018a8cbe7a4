/*
 * Checks an inpainting job from its detail to the multipart request the server receives, and the
 * cases in which it is refused. The helpers build a half-sized white patch on a clear mask and a
 * job with fixed prompt and seed, and the tests change single values of that job. Two tests need
 * no server and look at the request object and the view model directly. The other two go through
 * the repository, one reading back the recorded upload and the other comparing the error.
 */
#include "data/api/GenerateImageUsingInpaint.h"
#include "features/blocks/jobs/InpaintingDetail.h"
#include "features/roads/inpainting/IPSingleViewModel.h"
#include "app/di/Resolver.h"
#include "ui/home/HomeViewModel.h"
#include "tests/data/api_clients/GenerationFixture.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Paints the top left quarter white and leaves the rest transparent: 500 by 400 gets a patch of
// 250 by 200. The bottom right corner is therefore always clear, which the upload test relies on.
Image mask(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.fillRect(QRect(0, 0, width / 2, height / 2), Qt::white);
    // Painting is ended before the bitmap is passed on, so no painter is still active on it when
    // it is copied.
    painter.end();
    return Image(bitmap);
}

// The original picture is set even when no picture is passed in. The refusal rows with a missing
// picture thus also show that the original does not take its place.
InpaintingDetail job(std::optional<Image> image, std::optional<Image> painted)
{
    InpaintingDetail detail;
    detail.prompt = QStringLiteral("a red door");
    detail.originalImage = GenerationServiceTest::picture(10, 10);
    detail.image = std::move(image);
    detail.mask = std::move(painted);
    detail.seed = 3;
    detail.negative_prompt = QStringLiteral("");
    return detail;
}

class InpaintingTest : public GenerationServiceTest {};

} // namespace

TEST(InpaintingDetailTest, EmptyPromptIsLeftOutOfTheRequest)
{
    InpaintingDetail detail = job(std::nullopt, std::nullopt);
    EXPECT_EQ(detail.makeInpaintRequest().prompt, "a red door");
    detail.prompt.clear();
    const IPSingleRequest request = detail.makeInpaintRequest();
    EXPECT_EQ(request.prompt, std::nullopt);
    EXPECT_EQ(request.negative_prompt, "") << "an empty negative prompt is still sent";
    // The job helper sets neither the version nor the guidance, so these are the detail's own
    // defaults.
    EXPECT_EQ(request.model_version, 1);
    EXPECT_EQ(request.cfg, 9.5f);
}

TEST_F(InpaintingTest, SendsTheJpegPictureThenItsPngMask)
{
    struct Case {
        const char* name;
        QSize picture;
        QSize mask;
        QSize sent; // picture and mask alike
    };
    // In the first row the mask is doubled from 500 by 400 to the picture's size. In the second
    // the longer side of 4096 is halved to 2048, and the height follows from 2048 to 1024.
    const Case cases[] = {
        {"small picture: the mask is fitted to it", {1000, 800}, {500, 400}, {1000, 800}},
        {"large picture: both fitted into 2048", {4096, 2048}, {4096, 2048}, {2048, 1024}},
    };
    GenerateImageUsingInpaint useCase(repository);
    for (const Case& c : cases) {
        // Each row expects a single request, so the one from the row before must be gone.
        server.clearRecords();
        InpaintingDetail detail = job(picture(c.picture.width(), c.picture.height()),
                                      mask(c.mask.width(), c.mask.height()));
        detail.prompt.clear();
        Captured<ImageResult> captured;
        useCase.execute(detail, captured.completion());
        ASSERT_TRUE(captured.wait()) << c.name;
        ASSERT_TRUE(captured.result->isSuccess()) << c.name;

        const auto record = onlyRecord();
        EXPECT_EQ(record.path, "/v1/ornivel/ios/edits/inpaint") << c.name;
        EXPECT_TRUE(record.hasHeader("style-id")) << c.name;
        EXPECT_EQ(record.header("style-id"), "") << c.name;
        // The whole map is compared, so the absence of a "prompt" entry is checked as well as the
        // values listed.
        EXPECT_EQ(textParts(record), (QMap<QString, QString>{
                                         {"model_version", "1"},
                                         {"seed", "3"},
                                         {"negative_prompt", ""},
                                         {"cfg", "9.5"},
                                     }))
            << c.name;
        ASSERT_EQ(fileNames(record), (QStringList{"image", "mask"})) << c.name;
        const auto* image = record.part("image");
        const auto* sentMask = record.part("mask");
        EXPECT_EQ(QImage::fromData(image->body, "JPEG").size(), c.sent) << c.name;
        // The mask travels as PNG because its meaning lies in the transparency, which JPEG cannot
        // hold.
        EXPECT_TRUE(sentMask->body.startsWith("\x89PNG\r\n\x1a\n")) << c.name;
        const QImage decodedMask = QImage::fromData(sentMask->body, "PNG");
        EXPECT_EQ(decodedMask.size(), c.sent) << c.name;
        // The corner lies outside the white quarter and must still be fully transparent after
        // scaling and encoding.
        EXPECT_EQ(qAlpha(decodedMask.pixel(decodedMask.width() - 1, decodedMask.height() - 1)), 0) << c.name;
        for (const auto* part : {image, sentMask}) {
            // Type and file name say JPEG for both parts, the PNG mask included.
            EXPECT_EQ(part->contentType, "image/jpeg") << c.name;
            EXPECT_TRUE(isUuidJpegName(part->fileName)) << c.name;
        }
        EXPECT_NE(image->fileName, sentMask->fileName) << c.name;
    }
}

TEST_F(InpaintingTest, RefusesOfflineFirstThenAMissingPictureOrMask)
{
    struct Case {
        const char* name;
        bool online;
        InpaintingDetail detail;
        OrnivelError error;
    };
    // The first row lacks a mask too, so its offline error proves that the connection is checked
    // before the input. In the last row a picture object is present but holds nothing, and it
    // counts as missing.
    const Case cases[] = {
        {"offline without a mask", false, job(picture(8, 8), std::nullopt), OrnivelError::InternetNotAvailable()},
        {"no mask", true, job(picture(8, 8), std::nullopt), OrnivelError::ResponseError()},
        {"no picture", true, job(std::nullopt, mask(8, 8)), OrnivelError::ResponseError()},
        {"empty picture", true, job(Image(), mask(8, 8)), OrnivelError::ResponseError()},
    };
    for (const Case& c : cases) {
        // Set in each row, since the offline state of the first would otherwise carry over to the
        // rest.
        Reachability::setTestOverride(c.online);
        Captured<ImageResult> captured;
        repository->generateImageUsingInpaint(c.detail, captured.completion());
        expectRefused(captured, c.error, c.name);
    }
}

TEST(IPSingleViewModelTest, ApplyingADetailKeepsTheFixedSeedFlagAndTakesTheSharedPictures)
{
    const auto container = Resolver::makeContainer();
    HomeViewModel home{RemoteConfigAllCases(*container)};
    const Image shared = GenerationServiceTest::picture(4, 4);
    // The shared pictures are in place before the view model is built, as it is expected to hold
    // them straight after construction.
    home.IPDataset = QList<Image>{shared};
    IPSingleViewModel vm(home);
    EXPECT_EQ(vm.IPDetailObject.model_version, 1);
    EXPECT_EQ(vm.cfg(), 9.5f);
    EXPECT_EQ(vm.Images.value(), QList<Image>{shared});

    InpaintingDetail detail = job(GenerationServiceTest::picture(8, 8), mask(8, 8));
    // The detail says fixed while the view model does not. After applying it the seed is 9 but the
    // flag is still false.
    detail.isFixedSeed = true;
    detail.seed = 9;
    detail.negative_prompt = QString();
    vm.applyDetail(detail);
    EXPECT_FALSE(vm.isFixedSeed());
    EXPECT_EQ(vm.seed(), 9u);
    EXPECT_EQ(vm.mask(), detail.mask);
    EXPECT_EQ(vm.negativePrompt(), QString());
    // Setting the prompt writes through to the detail object that later runs are made from.
    vm.setPrompt(QStringLiteral("a boat"));
    EXPECT_EQ(vm.IPDetailObject.prompt, "a boat");
}
