#include "features/blocks/enhance/CropToFaceUsecase.h"
#include "features/blocks/enhance/FaceDetectionUsecase.h"
#include "features/blocks/enhance/ImageGraphicsRepositoryImpl.h"

#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

using namespace ornivel;

// The real cascade behind both services, on a public-domain portrait with one face.
namespace {

QImage portrait()
{
    QImage image(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
    EXPECT_FALSE(image.isNull()) << "fixture missing";
    return image;
}

QImage gradient()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient g(0, 0, 320, 240);
    g.setColorAt(0, QColor(30, 20, 10));
    g.setColorAt(1, QColor(250, 230, 200));
    painter.fillRect(image.rect(), g);
    return image;
}

struct Services {
    std::shared_ptr<ImageGraphicsRepositoryImpl> repo = std::make_shared<ImageGraphicsRepositoryImpl>();
    FaceDetectionUsecase faceDetection{repo};
    CropToFaceUsecase cropToFace{repo};
};

} // namespace

TEST(FaceServicesOnPhotograph, CountsOneFaceInThePortraitAndNoneInAGradient)
{
    Services services;
    EXPECT_EQ(services.faceDetection.execute(Image(portrait())).size(), 1u);
    EXPECT_TRUE(services.faceDetection.execute(Image(gradient())).empty());
}

// Stored on its side with an orientation that stands it up: the count sees the face; the same
// sideways bitmap without that orientation shows no frontal face.
TEST(FaceServicesOnPhotograph, CountsThePictureAsItIsViewed)
{
    const QImage sideways = portrait().transformed(QTransform().rotate(-90));
    Services services;
    EXPECT_EQ(services.faceDetection.execute(Image(sideways, 1.0, Image::Orientation::Right)).size(), 1u);
    EXPECT_TRUE(services.faceDetection.execute(Image(sideways)).empty());
}

TEST(FaceServicesOnPhotograph, CropsThePortraitToItsFace)
{
    Services services;
    const Image picture(portrait());
    std::optional<Image> crop;
    services.cropToFace.execute(picture, [&](Image image) { crop = std::move(image); });
    ASSERT_TRUE(ornivel::test::runUntil([&] { return crop.has_value(); }, 30000));

    ASSERT_FALSE(crop->isSameObject(picture));
    const QSize size = crop->pixelSize();
    // The face with a 20-pixel border: far smaller than the portrait, larger than the border.
    EXPECT_GT(size.width(), 60);
    EXPECT_LT(size.width(), 160);
    EXPECT_GT(size.height(), 60);
    EXPECT_LT(size.height(), 160);
}
