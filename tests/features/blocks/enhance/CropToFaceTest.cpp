/*
 * Runs the crop-to-face use case over the concrete graphics repository, with only the face
 * detector scripted. cropWith starts the crop, runs the event loop until the answer arrives and
 * returns a Delivery for the tests to inspect. The pictures are coordinate bitmaps, so the pixels
 * of a crop tell which part of the source was cut out. Where no usable face is found, the tests
 * expect the same picture object back, not a copy.
 */
#include "features/blocks/enhance/CropToFaceUsecase.h"
#include "features/blocks/enhance/ImageGraphicsRepositoryImpl.h"
#include "platform/dispatch/MainQueue.h"

#include "tests/features/blocks/enhance/CoordinateBitmap.h"
#include "tests/features/blocks/enhance/FakeFaceDetector.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ornivel;
using ornivel::test::FakeFaceDetector;

namespace {

struct Delivery {
    int calls = 0;
    bool onMainThread = false;
    Image image;
};

// Crops through the use case and waits for the answer; a second answer would show in calls.
Delivery cropWith(std::shared_ptr<FaceRectangleDetector> detector, const Image& picture)
{
    CropToFaceUsecase usecase(std::make_shared<ImageGraphicsRepositoryImpl>(std::move(detector)));
    Delivery delivery;
    // The callback writes to a local by reference, so the event loop has to be run to idle before
    // this function returns.
    usecase.execute(picture, [&](Image image) {
        ++delivery.calls;
        delivery.onMainThread = MainQueue::isMainThread();
        delivery.image = std::move(image);
    });
    // The loop has not run since execute, so a count above zero here could only come from an
    // answer given inside the call.
    EXPECT_EQ(delivery.calls, 0) << "the crop ran on the caller's thread";
    ornivel::test::runUntil([&] { return delivery.calls > 0; });
    // The wait above ends at the first answer; running on until idle gives a duplicate the chance
    // to raise calls to 2.
    EXPECT_TRUE(ornivel::test::runUntilIdle());
    return delivery;
}

} // namespace

// The face is found in the bitmap as stored, and the crop comes back upright at scale 1 on the
// main thread, after the work ran elsewhere.
TEST(CropToFace, CropsTheStoredBitmapOffTheMainThread)
{
    auto detector = FakeFaceDetector::finding({FaceObservation{QRectF(0.25, 0.5, 0.25, 0.25)}});
    // Scale 2 and a quarter turn are set so that using either would show: a bitmap turned upright
    // before the scan would be 800 x 1000.
    const Image picture(ornivel::test::coordinateBitmap({1000, 800}), 2.0, Image::Orientation::Right);

    const Delivery delivery = cropWith(detector, picture);

    ASSERT_EQ(delivery.calls, 1);
    EXPECT_TRUE(delivery.onMainThread);
    EXPECT_EQ(detector->scansOnMainThread(), 0);
    ASSERT_EQ(detector->seen().size(), 1u);
    EXPECT_EQ(detector->seen().front().size(), QSize(1000, 800));

    const Image& crop = delivery.image;
    ASSERT_FALSE(crop.isNull());
    EXPECT_EQ(crop.orientation(), Image::Orientation::Up);
    EXPECT_EQ(crop.scale(), 1.0);
    // The box has a lower-left origin, so its top is (1 - 0.5 - 0.25) * 800 = 200 and its pixel
    // box is (250, 200, 250, 200). A border of 20 on each side gives (230, 180, 290, 240).
    EXPECT_EQ(QRect(ornivel::test::coordinateOrigin(crop.bitmap()), crop.bitmap().size()), QRect(230, 180, 290, 240));
}

namespace {
struct UnchangedCase {
    const char* name;
    // A factory rather than a detector, so each one is built while its test runs and not when the
    // suite is registered.
    std::function<std::shared_ptr<FaceRectangleDetector>()> detector;
};
void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.name; }
class CropToFaceUnchanged : public ::testing::TestWithParam<UnchangedCase> {};
} // namespace

TEST_P(CropToFaceUnchanged, DeliversTheVeryPicturePassedIn)
{
    const Image picture(ornivel::test::coordinateBitmap({400, 300}), 1.0, Image::Orientation::Down);
    const Delivery delivery = cropWith(GetParam().detector(), picture);
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_TRUE(delivery.onMainThread);
    EXPECT_TRUE(delivery.image.isSameObject(picture));
}

// In the last case the box starts at x = 2 * 400 = 800 in a bitmap 400 wide, so even with a border
// the crop has no pixels in common with it.
INSTANTIATE_TEST_SUITE_P(
    NoUsableFace, CropToFaceUnchanged,
    ::testing::Values(UnchangedCase{"noFace", [] { return FakeFaceDetector::finding({}); }},
                      UnchangedCase{"detectorFails", [] { return FakeFaceDetector::failing(); }},
                      UnchangedCase{"faceOutsideTheBitmap",
                                    [] { return FakeFaceDetector::finding({FaceObservation{QRectF(2, 2, 0.1, 0.1)}}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture without pixels still gets its one answer, and the detector is not asked.
TEST(CropToFace, PictureWithoutPixelsComesBackOnce)
{
    // The detector would report a face if asked, so the null result cannot be put down to an empty
    // scan.
    auto detector = FakeFaceDetector::finding({FaceObservation{QRectF(0.25, 0.5, 0.25, 0.25)}});
    const Delivery delivery = cropWith(detector, Image());
    EXPECT_EQ(delivery.calls, 1);
    EXPECT_TRUE(delivery.onMainThread);
    EXPECT_TRUE(delivery.image.isNull());
    EXPECT_TRUE(detector->seen().empty());
}
