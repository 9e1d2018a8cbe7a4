#include "platform/vision/FaceObservation.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ornivel;

namespace {

struct ConventionCase {
    const char* name;
    QRectF normalised; // lower-left origin
    QSizeF imageSize;
    QRectF pixels;     // top-left origin
};

void PrintTo(const ConventionCase& c, std::ostream* os) { *os << c.name; }
class FaceObservationConvention : public ::testing::TestWithParam<ConventionCase> {};

} // namespace

// The y axis flips between the two forms, and only there: a box near the bottom of the
// normalised space lies near the bottom of the pixel image too.
TEST_P(FaceObservationConvention, PixelRectAndBackAgree)
{
    const ConventionCase& c = GetParam();
    EXPECT_EQ(FaceObservation{c.normalised}.imageRect(c.imageSize), c.pixels);
    EXPECT_EQ(FaceObservation::fromImageRect(c.pixels, c.imageSize).boundingBox, c.normalised);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FaceObservationConvention,
                         ::testing::Values(
                             ConventionCase{"centred", {0.25, 0.5, 0.25, 0.25}, {1000, 800}, {250, 200, 250, 200}},
                             ConventionCase{"bottomLeftCorner", {0, 0, 0.5, 0.25}, {400, 400}, {0, 300, 200, 100}},
                             ConventionCase{"topRightCorner", {0.5, 0.75, 0.5, 0.25}, {400, 400}, {200, 0, 200, 100}},
                             ConventionCase{"wholeImage", {0, 0, 1, 1}, {640, 480}, {0, 0, 640, 480}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FaceObservation, ImageWithoutSizeGivesAnEmptyObservation)
{
    EXPECT_EQ(FaceObservation::fromImageRect({1, 2, 3, 4}, {0, 100}), FaceObservation{});
}
