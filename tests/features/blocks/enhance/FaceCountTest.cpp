/*
 * Checks how a picture is prepared for face counting and how the count is delivered. The scripted
 * detector keeps the bitmap it was shown, so the tests compare that rendering with the expected
 * size and orientation. One execute overload returns the faces directly, while the other takes an
 * owner and a callback, scans on another thread and answers on the main one. Errors from the
 * detector and pictures without pixels both end as an empty list.
 */
#include "features/blocks/enhance/FaceDetectionUsecase.h"
#include "features/blocks/enhance/ImageGraphicsRepositoryImpl.h"
#include "platform/dispatch/MainQueue.h"

#include "tests/features/blocks/enhance/FakeFaceDetector.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QObject>

#include <ostream>

using namespace ornivel;
using ornivel::test::FakeFaceDetector;

namespace {

const FaceObservation kFace{QRectF(0.25, 0.5, 0.25, 0.25)};

QImage filled(QSize size)
{
    // One flat colour is enough, since the detector's answer is scripted and the callers look at
    // sizes or counts.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// stored is the bitmap's size in pixels before scale and orientation apply; scanned is the size
// the detector must be shown.
struct RenderingCase {
    const char* name;
    QSize stored;
    double scale;
    Image::Orientation orientation;
    QSize scanned;
};
void PrintTo(const RenderingCase& c, std::ostream* os) { *os << c.name; }
class FaceCountRendering : public ::testing::TestWithParam<RenderingCase> {};

} // namespace

// Whatever the source, the scan sees the upright picture with its longer side at 500 pixels.
TEST_P(FaceCountRendering, ScansAtFiveHundredPixelsOnTheLongerSide)
{
    const RenderingCase& c = GetParam();
    auto detector = FakeFaceDetector::finding({kFace});
    FaceDetectionUsecase usecase(std::make_shared<ImageGraphicsRepositoryImpl>(detector));

    EXPECT_EQ(usecase.execute(Image(filled(c.stored), c.scale, c.orientation)).size(), 1u);
    ASSERT_EQ(detector->seen().size(), 1u);
    EXPECT_EQ(detector->seen().front().size(), c.scanned);
}

// For quarterTurnIsUpright, 1000 x 2000 stored pixels become 2000 x 1000 once upright, and 500 /
// 2000 reduces that to 500 x 250. smallIsEnlarged goes the other way, by a factor of 5.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FaceCountRendering,
    ::testing::Values(RenderingCase{"largeIsReduced", {2000, 1000}, 1.0, Image::Orientation::Up, {500, 250}},
                      RenderingCase{"smallIsEnlarged", {100, 50}, 1.0, Image::Orientation::Up, {500, 250}},
                      // 1000 x 500 pixels at scale 2 are 500 x 250 points.
                      RenderingCase{"sizeIsInPoints", {1000, 500}, 2.0, Image::Orientation::Up, {500, 250}},
                      RenderingCase{"quarterTurnIsUpright", {1000, 2000}, 1.0, Image::Orientation::Right, {500, 250}},
                      RenderingCase{"square", {300, 300}, 1.0, Image::Orientation::Up, {500, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FaceCount, SeesThePictureUprightAndReportsBoundsInTheRendering)
{
    // Stored with red on the left; turned a quarter clockwise for viewing, red is at the top.
    QImage stored(200, 100, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) stored.setPixelColor(x, y, Qt::red);
    auto detector = FakeFaceDetector::finding({kFace});
    ImageGraphicsRepositoryImpl repo(detector);

    const auto features = repo.detectFaces(Image(stored, 1.0, Image::Orientation::Right));

    const QImage scanned = detector->seen().front();
    // The 200 x 100 bitmap is 100 x 200 when upright; bringing the longer side to 500 multiplies
    // both by 2.5.
    ASSERT_EQ(scanned.size(), QSize(250, 500));
    // The colours meet at y = 250 in the rendering, so samples at 20 and 480 are well away from
    // any blending caused by scaling.
    EXPECT_EQ(scanned.pixelColor(125, 20), QColor(Qt::red));
    EXPECT_EQ(scanned.pixelColor(125, 480), QColor(Qt::blue));
    // Bounds are in pixels of the 250 x 500 rendering with a top-left origin and are not rounded:
    // x = 0.25 * 250 = 62.5 and y = (1 - 0.5 - 0.25) * 500 = 125.
    EXPECT_EQ(features, (std::vector<FaceFeature>{FaceFeature{QRectF(62.5, 125, 62.5, 125)}}));
}

TEST(FaceCount, NoFacesWhenThePictureOrTheDetectorFails)
{
    auto failing = FakeFaceDetector::failing();
    // The picture is valid, so the empty list comes from the failure; callers of detectFaces
    // cannot tell it from a picture without faces.
    EXPECT_TRUE(ImageGraphicsRepositoryImpl(failing).detectFaces(Image(filled({50, 50}))).empty());

    auto finding = FakeFaceDetector::finding({kFace});
    EXPECT_TRUE(ImageGraphicsRepositoryImpl(finding).detectFaces(Image()).empty());
    EXPECT_TRUE(finding->seen().empty());
}

TEST(FaceCount, CountsOffTheMainThreadWhenAskedAndAnswersOnIt)
{
    auto detector = FakeFaceDetector::finding({kFace, FaceObservation{QRectF(0.6, 0.5, 0.2, 0.2)}});
    FaceDetectionUsecase usecase(std::make_shared<ImageGraphicsRepositoryImpl>(detector));
    QObject owner;
    // An optional keeps "not answered yet" apart from an answer of zero faces.
    std::optional<std::size_t> count;
    bool onMainThread = false;

    usecase.execute(Image(filled({640, 480})), &owner, [&](std::vector<FaceFeature> features) {
        count = features.size();
        onMainThread = MainQueue::isMainThread();
    });

    ASSERT_TRUE(ornivel::test::runUntil([&] { return count.has_value(); }));
    EXPECT_EQ(*count, 2u);
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(detector->scansOnMainThread(), 0);
}
