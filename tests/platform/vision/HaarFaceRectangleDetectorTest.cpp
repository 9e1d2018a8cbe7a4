/*
 * Runs the real cascade detector over a portrait fixture and over pictures built from it, and
 * checks how many faces it finds, where their boxes lie and which errors it reports. The face
 * found in the photograph alone is the yardstick: the placement test maps its box onto a larger
 * canvas, and the size test derives canvas sizes from its width. Boxes are fractions of the whole
 * image with the origin at the lower left, while drawing uses pixels from the top left, so the
 * tests convert between the two. Loading of the library is tested in child processes, since a
 * library already loaded here would spoil the answer.
 */
#include "platform/vision/HaarFaceRectangleDetector.h"

#include "tests/support/ChildExit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFile>
#include <QLinearGradient>
#include <QPainter>

using namespace ornivel;

namespace {

QImage astronaut()
{
    QImage image(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
    // A fatal assertion cannot be used in a function that returns a value, so a missing fixture is
    // recorded here and the null image still goes back to the caller.
    EXPECT_FALSE(image.isNull()) << "fixture missing";
    return image;
}

QPointF centre(const QRectF& r)
{
    return {r.x() + r.width() / 2, r.y() + r.height() / 2};
}

// The one face of the photograph, as found in the photograph alone.
FaceObservation faceOfAstronaut()
{
    const auto found = HaarFaceRectangleDetector().perform(astronaut());
    // Anything but exactly one face gives a default observation, so a caller has to check for an
    // empty box before measuring against it.
    if (found.isFailure() || found.value().size() != 1) return {};
    return found.value().front();
}

} // namespace

TEST(HaarFaceRectangleDetector, FindsTheOneFaceOfAPortrait)
{
    const auto found = HaarFaceRectangleDetector().perform(astronaut());
    ASSERT_TRUE(found.isSuccess()) << found.error().message.toStdString();
    ASSERT_EQ(found.value().size(), 1u);

    // The face sits left of centre in the upper half; with the origin at the lower left its
    // centre has a large y.
    const QRectF box = found.value().front().boundingBox;
    EXPECT_GT(centre(box).x(), 0.3);
    EXPECT_LT(centre(box).x(), 0.6);
    EXPECT_GT(centre(box).y(), 0.6);
    EXPECT_GT(box.width(), 0.1);
    EXPECT_LT(box.width(), 0.4);
    EXPECT_TRUE(QRectF(0, 0, 1, 1).contains(box));
}

namespace {
struct Placement {
    const char* name;
    QSize canvas;
    QRect photo; // where the photograph is drawn, top-left origin
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }
class HaarFacePlacement : public ::testing::TestWithParam<Placement> {};
} // namespace

// The box follows the photograph around a larger canvas in normalised lower-left units, also
// when the canvas is large enough to be scanned at a reduced size.
TEST_P(HaarFacePlacement, BoxIsNormalisedToTheWholeImageWithALowerLeftOrigin)
{
    const Placement& p = GetParam();
    const FaceObservation alone = faceOfAstronaut();
    // Without a face in the plain photograph there is no expected position, and the comparisons
    // below would mean nothing.
    ASSERT_FALSE(alone.boundingBox.isEmpty());

    QImage canvas(p.canvas, QImage::Format_RGB32);
    canvas.fill(QColor(200, 200, 200));
    {
        // The inner block ends the painter before the canvas is scanned, so that all drawing is
        // finished and the image is no longer being painted on.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(p.photo, astronaut());
    }
    const auto found = HaarFaceRectangleDetector().perform(canvas);
    ASSERT_TRUE(found.isSuccess());
    ASSERT_EQ(found.value().size(), 1u);

    // Where the face of the photograph alone lands on the canvas.
    const QRectF inPhoto = alone.imageRect(p.photo.size());
    // Still pixels from the top left. For bottomLeft, a face centred 60 pixels down the photograph
    // lands at 512 + 60 = 572 on the canvas, which is 768 - 572 = 196 from the bottom, a
    // normalised y of about 0.26.
    const QRectF onCanvas = inPhoto.translated(p.photo.topLeft());
    const QRectF expected = FaceObservation::fromImageRect(onCanvas, p.canvas).boundingBox;
    const QRectF box = found.value().front().boundingBox;
    // A face low on the canvas has a small y.
    EXPECT_EQ(centre(box).y() < 0.5, onCanvas.center().y() > p.canvas.height() / 2.0);
    // A quarter of the face's width, as a fraction of the canvas width. The same number bounds y,
    // so on the 800 by 300 canvas the vertical check allows only 300/800 as many pixels as the
    // horizontal one.
    const double tolerance = 0.25 * expected.width();
    EXPECT_NEAR(centre(box).x(), centre(expected).x(), tolerance);
    EXPECT_NEAR(centre(box).y(), centre(expected).y(), tolerance);
    EXPECT_NEAR(box.width(), expected.width(), tolerance);
}

// The two square canvases put the face in opposite corners, which shows up a flipped axis; the
// wide one shows up a mix of width and height. The names become part of the test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Canvases, HaarFacePlacement,
                         ::testing::Values(Placement{"bottomLeft", {768, 768}, {0, 512, 256, 256}},
                                           Placement{"topRight", {768, 768}, {512, 0, 256, 256}},
                                           Placement{"wideCanvas", {800, 300}, {520, 20, 256, 256}},
                                           Placement{"scannedReduced", {2400, 1800}, {1400, 900, 800, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HaarFaceRectangleDetector, FindsNoFaceInPlainSurfaces)
{
    QImage horizontal(400, 300, QImage::Format_RGB32);
    QImage vertical(300, 400, QImage::Format_ARGB32);
    // The three images also differ in pixel format, so the detector has to cope with colour, alpha
    // and single-channel input.
    QImage flat(256, 256, QImage::Format_Grayscale8);
    flat.fill(128);
    for (QImage* image : {&horizontal, &vertical}) {
        QPainter painter(image);
        // The end point moves along one axis only: (400, 0) for the horizontal image and (0, 400)
        // for the vertical one.
        QLinearGradient gradient(0, 0, image == &horizontal ? image->width() : 0, image == &vertical ? image->height() : 0);
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(1, QColor(255, 220, 180));
        painter.fillRect(image->rect(), gradient);
    }

    const HaarFaceRectangleDetector detector;
    for (const QImage* image : {&horizontal, &vertical, &flat}) {
        const auto found = detector.perform(*image);
        ASSERT_TRUE(found.isSuccess());
        // Finding nothing is a success with an empty list, not an error.
        EXPECT_TRUE(found.value().empty());
    }
}

TEST(HaarFaceRectangleDetector, UnusableCascadeOrImageFailsWithAClearError)
{
    ornivel::test::TempDir dir;
    const QString notACascade = dir.path() + QStringLiteral("/cascade.xml");
    QFile file(notACascade);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Well-formed XML with the root element OpenCV uses, but no cascade inside, so the file can be
    // read and still gives no detector.
    file.write("<?xml version=\"1.0\"?>\n<opencv_storage></opencv_storage>\n");
    // Closing writes out the buffered text before the detector opens the same file.
    file.close();
    const QString missing = dir.path() + QStringLiteral("/absent.xml");

    for (const QString& path : {missing, notACascade}) {
        const auto found = HaarFaceRectangleDetector(path).perform(astronaut());
        ASSERT_TRUE(found.isFailure()) << path.toStdString();
        EXPECT_EQ(found.error().domain, QStringLiteral("vision"));
        EXPECT_EQ(found.error().code, FaceRectangleDetector::DetectorUnavailable);
        EXPECT_TRUE(found.error().message.contains(path));
    }

    // The default cascade is used here, so the failure comes from the null image and carries its
    // own code, apart from that of a missing detector.
    const auto noPixels = HaarFaceRectangleDetector().perform(QImage());
    ASSERT_TRUE(noPixels.isFailure());
    EXPECT_EQ(noPixels.error().code, FaceRectangleDetector::InvalidImage);
}

TEST(HaarFaceRectangleDetector, FindsEachFaceOfAPair)
{
    const QImage photo = astronaut();
    QImage pair(photo.width() * 2, photo.height(), QImage::Format_RGB32);
    {
        QPainter painter(&pair);
        painter.drawImage(0, 0, photo);
        // The mirrored copy fills the right half. A face centred at 0.45 of the photograph comes
        // to 0.225 of the pair, and its mirror image to (1 + 0.55) / 2 = 0.775.
        painter.drawImage(photo.width(), 0, photo.mirrored(true, false));
    }
    const auto found = HaarFaceRectangleDetector().perform(pair);
    ASSERT_TRUE(found.isSuccess());
    ASSERT_EQ(found.value().size(), 2u);
    // The order of the results is not relied on; the smaller and the larger x are compared
    // instead.
    const double a = centre(found.value()[0].boundingBox).x();
    const double b = centre(found.value()[1].boundingBox).x();
    EXPECT_LT(std::min(a, b), 0.5);
    EXPECT_GT(std::max(a, b), 0.5);
}

namespace {
// Looks for the name in the kernel's list of files mapped into this process, so it works on Linux
// only. An unreadable list counts as not mapped, which makes the first case below fail rather than
// pass unseen.
bool mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
} // namespace

// OpenCV comes with the first detection, not with the program. Each case runs in a fresh process.
TEST(HaarFaceRectangleDetector, LoadsOpenCvOnTheFirstDetectionAndWithoutItReportsNoDetector)
{
    // This style starts the test program anew for each child. A plain fork would inherit the
    // libraries that earlier tests had already loaded here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's findings reach the parent only through its exit code, so all conditions are
    // folded into 0 or 1; the empty pattern accepts any output.
    EXPECT_EXIT(
        {
            const bool before = mapped("libopencv_objdetect");
            const auto found = HaarFaceRectangleDetector().perform(astronaut());
            test::endChild(!before && found.isSuccess() && found.value().size() == 1 && mapped("libopencv_objdetect") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    EXPECT_EXIT(
        {
            qputenv("ORNIVEL_MODULE_DIR", "/nonexistent");
            const auto found = HaarFaceRectangleDetector().perform(astronaut());
            const bool reported = found.isFailure() && found.error().code == FaceRectangleDetector::DetectorUnavailable &&
                                  found.error().message.startsWith(QLatin1String("no face detector"));
            test::endChild(reported && !HaarFaceRectangleDetector::isAvailable() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Faces below a twentieth of the picture's longer side are not looked for; the one above is.
TEST(HaarFaceRectangleDetector, LooksForFacesDownToATwentiethOfThePicture)
{
    const QImage photo = astronaut();
    const FaceObservation alone = faceOfAstronaut();
    const double facePixels = alone.boundingBox.width() * photo.width();
    for (const double fraction : {0.035, 0.07}) {
        // The photograph drawn so that its face spans that part of a wide canvas.
        const int canvasSide = int(facePixels / fraction);
        // A face 60 pixels wide gives a canvas 1714 pixels wide for 0.035 and 857 for 0.07. The
        // photograph keeps its size, so only the face's share of the longer side changes.
        QImage canvas(canvasSide, canvasSide / 2, QImage::Format_RGB32);
        canvas.fill(QColor(200, 200, 200));
        // The temporary painter is gone at the end of this statement, before the canvas is
        // scanned.
        QPainter(&canvas).drawImage(0, 0, photo);
        const auto found = HaarFaceRectangleDetector().perform(canvas);
        ASSERT_TRUE(found.isSuccess());
        EXPECT_EQ(found.value().size(), fraction > HaarFaceRectangleDetector::minimumFaceFraction ? 1u : 0u) << fraction;
    }
}
