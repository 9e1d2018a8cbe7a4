/*
 * Checks the arithmetic that turns normalised face boxes into a crop rectangle, without the use
 * case or any threading. Each table row gives a bitmap size, the scripted faces and a margin, and
 * names the expected pixel rectangle or none. The crop's position is read back from its own
 * colours, so the test covers the pixels that were cut and not just a reported rectangle.
 */
#include "features/blocks/enhance/ImageGraphicsRepositoryImpl.h"

#include "tests/features/blocks/enhance/CoordinateBitmap.h"
#include "tests/features/blocks/enhance/FakeFaceDetector.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

using namespace ornivel;
using ornivel::test::FakeFaceDetector;
using ornivel::test::coordinateBitmap;
using ornivel::test::coordinateOrigin;

namespace {

struct GeometryCase {
    const char* name;
    QSize bitmap;
    std::vector<QRectF> faces; // normalised, lower-left origin
    double margin;
    std::optional<QRect> crop; // none: no usable face
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }
class FaceCropGeometry : public ::testing::TestWithParam<GeometryCase> {};

} // namespace

TEST_P(FaceCropGeometry, CropsToTheFaceRegion)
{
    const GeometryCase& c = GetParam();
    FaceRectangleDetector::Observations faces;
    for (const QRectF& box : c.faces) faces.push_back(FaceObservation{box});
    const ImageGraphicsRepositoryImpl repo(FakeFaceDetector::finding(faces));

    const FaceCropResult result = repo.detectFaceAndCrop(coordinateBitmap(c.bitmap), c.margin);

    if (!c.crop) {
        // No face and a crop that misses the bitmap both end as notFound; failure is kept for
        // errors from the detector.
        EXPECT_TRUE(result.is(FaceCropResult::Case::notFound));
        return;
    }
    ASSERT_TRUE(result.is(FaceCropResult::Case::success));
    const QImage& crop = result.croppedImage();
    // The origin is decoded from the crop's first pixel and joined with its size, so a shift and a
    // wrong size both fail in one comparison.
    EXPECT_EQ(QRect(coordinateOrigin(crop), crop.size()), *c.crop);
}

// Worked edges: clipping leaves -20 + 290 = 270 columns and 800 - 580 = 220 rows. In the
// fractional case the right edge 502.5 becomes 503 and the bottom 402.5 becomes 403, giving 256 x
// 206 from (247, 197). The box outside starts at 1500, and its border reaches back only to 1480,
// past the width of 1000.
INSTANTIATE_TEST_SUITE_P(
    Faces, FaceCropGeometry,
    ::testing::Values(
        // Pixel box (250, 200, 250, 200), grown by 20 on every side.
        GeometryCase{"oneFace", {1000, 800}, {{0.25, 0.5, 0.25, 0.25}}, 20, QRect(230, 180, 290, 240)},
        // Faces at x 100 and 300: mean box (200, 300, 100, 100), border 20 + (200 - 100).
        GeometryCase{"twoFacesWidenTheBorder", {800, 800}, {{0.125, 0.5, 0.125, 0.125}, {0.375, 0.5, 0.125, 0.125}}, 20,
                     QRect(80, 180, 340, 340)},
        // (-20, 580, 290, 240) is clipped at the left and bottom edges, not moved inside.
        GeometryCase{"faceAtTheBorderIsClipped", {1000, 800}, {{0, 0, 0.25, 0.25}}, 20, QRect(0, 580, 270, 220)},
        // (247.5, 197.5, 255, 205) grows outward to whole pixels.
        GeometryCase{"fractionalEdgesGrowOutward", {1000, 800}, {{0.25, 0.5, 0.25, 0.25}}, 2.5, QRect(247, 197, 256, 206)},
        GeometryCase{"cropOutsideTheBitmap", {1000, 800}, {{1.5, 0.5, 0.25, 0.25}}, 20, std::nullopt},
        GeometryCase{"noFace", {1000, 800}, {}, 20, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FaceCrop, DetectorFailureIsReportedWithItsError)
{
    const ImageGraphicsRepositoryImpl repo(FakeFaceDetector::failing());
    const FaceCropResult result = repo.detectFaceAndCrop(coordinateBitmap({100, 100}), 20);
    ASSERT_TRUE(result.is(FaceCropResult::Case::failure));
    EXPECT_EQ(result.error().message, QStringLiteral("scripted failure"));
    // The image may be read on a failed result too, and is then null.
    EXPECT_TRUE(result.croppedImage().isNull());
}
