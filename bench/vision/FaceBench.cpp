// Face detection on a 12-megapixel photograph (4000 x 3000: a textured scene with the portrait of
// the test fixture large in it):
//   BM_CountFaces        the app's face count (the picture drawn upright at 500 pixels, then scanned);
//   BM_DetectFullSize    the detector on the full bitmap, as crop to face runs it;
//   BM_BareOpenCv        the reference: OpenCV alone, grey conversion of the full bitmap, a
//                        1024-pixel copy and the cascade with no minimum face size.
#include "features/blocks/enhance/FaceFeatureScanner.h"
#include "platform/vision/HaarFaceRectangleDetector.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

using namespace ornivel;

namespace {

const QImage& photo()
{
    static const QImage made = [] {
        const QImage portrait(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
        if (portrait.isNull()) qFatal("fixture missing");
        // Coarse colour noise, smoothly enlarged: texture everywhere, as in a real scene.
        QImage noise(250, 188, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) {
                const int v = int(random.bounded(256));
                noise.setPixel(x, y, qRgb(v, (v * 7) % 256, 255 - v));
            }
        QImage scene(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&scene);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(scene.rect(), noise);
        painter.drawImage(QRect(1200, 600, 1600, 1600), portrait);
        return scene;
    }();
    return made;
}

std::shared_ptr<const HaarFaceRectangleDetector> detector()
{
    static const auto made = std::make_shared<const HaarFaceRectangleDetector>();
    return made;
}

void BM_CountFaces(benchmark::State& state)
{
    const Image picture(photo());
    const FaceFeatureScanner scanner(detector());
    for (auto _ : state) {
        if (scanner.scan(picture).size() != 1) state.SkipWithError("the face was not found");
    }
}

void BM_DetectFullSize(benchmark::State& state)
{
    for (auto _ : state) {
        const auto found = detector()->perform(photo());
        if (found.isFailure() || found.value().size() != 1) state.SkipWithError("the face was not found");
    }
}

void BM_BareOpenCv(benchmark::State& state)
{
    cv::CascadeClassifier cascade(HaarFaceRectangleDetector::defaultCascadePath().toStdString());
    const QImage& bitmap = photo();
    const cv::Mat bgra(bitmap.height(), bitmap.width(), CV_8UC4, const_cast<uchar*>(bitmap.constBits()),
                       size_t(bitmap.bytesPerLine()));
    for (auto _ : state) {
        cv::Mat grey, scan;
        cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
        cv::resize(grey, scan, cv::Size(1024, 768), 0, 0, cv::INTER_AREA);
        std::vector<cv::Rect> found;
        cascade.detectMultiScale(scan, found, 1.1, 5);
        if (found.empty()) state.SkipWithError("the face was not found");
    }
}

} // namespace

BENCHMARK(BM_CountFaces)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetectFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareOpenCv)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    photo();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
