// What pictures a screen drew stay in memory once no screen shows them, each beside the
// reference of keeping them, as the app did before:
//   BM_SplashCovered/<kept>        the launch animation (the splash's 36 frames, at 2x) played
//                                  through one loop in its view, then covered as the home screen
//                                  covers it: the player stopped and its frames let go (0), or
//                                  kept playing behind (1, the reference);
//   BM_PlaceholderUnused/<kept>    the result placeholder drawn by name, shown, and its screen
//                                  closed: the named picture let go (0), or a copy held as the
//                                  named pictures' cache held every one (1);
//   BM_HiddenScaledCopies/<kept>   ten views of a 1024 x 1024 picture drawn at 300 x 300 points
//                                  (2x) and hidden: their scaled copies dropped on hiding (0), or
//                                  kept as a view kept its scaled copy (1, copies held here).
// Counter held: KiB still in use once the screen is gone, above the memory in use before it.
#include "app/splash/SplashAnimation.h"
#include "bench/support/PeakMemory.h"
#include "platform/dispatch/ManualClockScope.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/media/AnimatedImagePlayer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <malloc.h>

using namespace ornivel;

namespace {

qint64 inUseKiB()
{
    malloc_trim(0);
    return bench::statusKiB("VmRSS:");
}

void draw(QWidget& view)
{
    QImage target(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(2);
    view.render(&target);
}

void BM_SplashCovered(benchmark::State& state)
{
    const bool kept = state.range(0) == 1;
    qint64 held = 0;
    for (auto _ : state) {
        const qint64 before = inUseKiB();
        {
            ManualClockScope clock;
            QWidget screen;
            auto* view = new ImageView(&screen);
            view->resize(200, 200);
            screen.show();
            AnimatedImagePlayer::play(view, SplashAnimation::make(2.0));
            for (int frame = 0; frame < SplashAnimation::kFrameCount; ++frame) {
                draw(*view);
                clock.clock().advance(SplashAnimation::kFrameDelayMs / 1000.0);
            }
            screen.hide();
            if (!kept) {
                AnimatedImagePlayer::stop(view);
                view->setImage(Image());
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            held += inUseKiB() - before;
        }
    }
    state.counters["held"] = benchmark::Counter(double(held), benchmark::Counter::kAvgIterations);
}

void BM_PlaceholderUnused(benchmark::State& state)
{
    const bool kept = state.range(0) == 1;
    qint64 held = 0;
    for (auto _ : state) {
        const qint64 before = inUseKiB();
        Image copy;
        {
            QWidget screen;
            auto* view = new ImageView(ImageAssets::named(QStringLiteral("DarkPlaceholder-result")), &screen);
            if (view->image().isNull()) state.SkipWithError("no placeholder");
            view->resize(200, 200);
            screen.show();
            draw(*view);
            if (kept) copy = view->image();
        }
        held += inUseKiB() - before;
    }
    state.counters["held"] = benchmark::Counter(double(held), benchmark::Counter::kAvgIterations);
}

void BM_HiddenScaledCopies(benchmark::State& state)
{
    const bool kept = state.range(0) == 1;
    QImage bitmap(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::darkCyan);
    const Image picture(bitmap);
    qint64 held = 0;
    for (auto _ : state) {
        const qint64 before = inUseKiB();
        QWidget screen;
        QList<QImage> copies;
        for (int i = 0; i < 10; ++i) {
            auto* view = new ImageView(picture, &screen);
            view->setGeometry(0, 0, 300, 300);
        }
        screen.show();
        for (ImageView* view : screen.findChildren<ImageView*>()) {
            draw(*view);
            if (kept) {
                QImage scaled = bitmap.scaled(600, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                copies << scaled;
            }
        }
        screen.hide();
        held += inUseKiB() - before;
    }
    state.counters["held"] = benchmark::Counter(double(held), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_SplashCovered)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceholderUnused)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenScaledCopies)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
