// Painting a mask stroke: one 60-pixel round segment into a 2048 x 2048 layer, then repainting
// only the rectangle it changed into the view's picture, as a drawing view does per finger move.

#include "platform/kit/layers/RasterCanvas.h"
#include "platform/kit/views/RasterCanvasView.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

using namespace ornivel;

namespace {

void SegmentAndDirtyRepaint(benchmark::State& state)
{
    const QSize size(2048, 2048);
    RasterCanvas canvas(size);
    canvas.takeDirtyRect();
    QImage screen(size, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    StrokeStyle brush;
    brush.width = 60;
    brush.color = Qt::white;

    // A wandering stroke, 12 pixels a step, so that every segment lands somewhere new.
    double angle = 0;
    QPointF at(1024, 1024);
    qint64 repainted = 0;
    for (auto _ : state) {
        angle += 0.37;
        const QPointF next = at + QPointF(std::cos(angle), std::sin(angle)) * 12.0;
        const QPointF clampedNext(std::clamp(next.x(), 40.0, 2008.0), std::clamp(next.y(), 40.0, 2008.0));
        canvas.strokeSegment(at, clampedNext, brush);
        const QRect dirty = canvas.takeDirtyRect();
        {
            QPainter painter(&screen);
            RasterCanvasView::paintPart(painter, canvas.image(), size, dirty);
        }
        repainted += qint64(dirty.width()) * dirty.height();
        at = clampedNext;
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["pixels/segment"] = benchmark::Counter(double(repainted) / double(state.iterations()));
}

} // namespace

BENCHMARK(SegmentAndDirtyRepaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // QPainter on images needs the GUI application's font and raster setup, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
