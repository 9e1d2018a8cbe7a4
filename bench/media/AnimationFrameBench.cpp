// Showing an animated card (the tools' sample GIF) frame after frame at the size a home screen
// draws it, each figure beside the plain player:
//   BM_ImageViewFrames/<side>    the image view as the animation player drives it: each frame
//                                set, then the view painted  vs
//   BM_MovieInLabel/<side>       a QMovie in a QLabel, scaled to the same size, stepped and painted;
//   BM_ImageViewFramesUnkept     the image view keeping no scaled frames: every paint scales.
#include "platform/kit/views/ImageView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QMovie>

using namespace ornivel;

namespace {

const QString kGif = QStringLiteral(ORNIVEL_SAMPLE_GIF);

const QList<Image>& frames()
{
    static const QList<Image> read = [] {
        QList<Image> all;
        QImageReader reader(kGif);
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) all << Image(frame);
        return all;
    }();
    return read;
}

void paintFrames(benchmark::State& state, qint64 cacheLimit)
{
    const int side = int(state.range(0));
    if (frames().isEmpty()) return state.SkipWithError("no frames");
    ImageView view;
    view.setContentMode(ContentMode::ScaleAspectFit);
    view.resize(side, side);
    view.setScaledCacheLimit(cacheLimit);
    QImage screen(side, side, QImage::Format_ARGB32_Premultiplied);
    qsizetype next = 0;
    for (auto _ : state) {
        view.setImage(frames()[next++ % frames().size()]);
        view.render(&screen);
    }
    state.counters["scaled"] = view.scaledCount();
}

void BM_ImageViewFrames(benchmark::State& state) { paintFrames(state, qint64(32) << 20); }
void BM_ImageViewFramesUnkept(benchmark::State& state) { paintFrames(state, 0); }

void BM_MovieInLabel(benchmark::State& state)
{
    const int side = int(state.range(0));
    QMovie movie(kGif);
    const QSize size = QImageReader(kGif).size().scaled(side, side, Qt::KeepAspectRatio);
    movie.setScaledSize(size);
    QLabel label;
    label.resize(side, side);
    label.setAlignment(Qt::AlignCenter);
    label.setMovie(&movie);
    movie.jumpToFrame(0);
    QImage screen(side, side, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (!movie.jumpToNextFrame()) movie.jumpToFrame(0);
        label.render(&screen);
    }
}

} // namespace

BENCHMARK(BM_ImageViewFrames)->Arg(160)->Arg(320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovieInLabel)->Arg(160)->Arg(320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageViewFramesUnkept)->Arg(160)->Arg(320)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
