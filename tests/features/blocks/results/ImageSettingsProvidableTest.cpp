/*
 * Checks the wrapper through which different image jobs are read alike. A text-to-image, remix or
 * inpainting detail converts into ImageSettingsProvidable, which keeps its kind and values and
 * answers originalImage() with the picture the result is compared with, or nullopt. One test runs
 * each kind with and without such a picture; the other covers reading the detail back and
 * equality.
 */
#include "features/blocks/jobs/ImageSettingsAdoption.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace ornivel;

namespace {

Image picture()
{
    QImage bitmap(8, 8, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    return Image(bitmap);
}

} // namespace

TEST(ImageSettingsProvidableTest, EachJobComparesWithItsOwnBeforePicture)
{
    const Image before = picture();
    const Image sent = picture(); // same pixels, another object

    TextToImageDetail guided;
    guided.unclipImage = before;
    ImageRemixDetail remix;
    remix.originalImage = before;
    remix.image = sent;
    ImageRemixDetail remixNotPicked;
    remixNotPicked.image = sent;
    InpaintingDetail fill;
    fill.originalImage = before;
    fill.image = sent;
    fill.mask = sent;

    struct Case {
        const char* name;
        ImageSettingsProvidable settings;
        std::optional<Image> expected;
    };
    // The remix without a picked picture still has its image set, yet expects nullopt: the picture
    // sent to the job never stands in for the before picture.
    const Case cases[] = {
        {"prompt only", TextToImageDetail{}, std::nullopt},
        {"guided by a reference picture", guided, before},
        {"remix", remix, before},
        {"remix without the picked picture", remixNotPicked, std::nullopt},
        {"inpainting", fill, before},
        {"inpainting with nothing picked", InpaintingDetail{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.settings.originalImage(), c.expected);
    }
}

TEST(ImageSettingsProvidableTest, HoldsTheDetailItWasGivenAndComparesByKindAndValue)
{
    TextToImageDetail job;
    job.prompt = QStringLiteral("a lighthouse");
    const ImageSettingsProvidable settings = job;

    ASSERT_NE(settings.as<TextToImageDetail>(), nullptr);
    EXPECT_EQ(settings.as<TextToImageDetail>()->prompt, QStringLiteral("a lighthouse"));
    EXPECT_EQ(settings.as<ImageRemixDetail>(), nullptr);

    EXPECT_EQ(settings, ImageSettingsProvidable(job));
    TextToImageDetail other = job;
    other.prompt = QStringLiteral("a harbour");
    EXPECT_NE(settings, ImageSettingsProvidable(other));
    ImageRemixDetail remix;
    // The prompts are equal here, so only the kind of job can make the two differ.
    remix.prompt = job.prompt;
    EXPECT_NE(settings, ImageSettingsProvidable(remix));
}
