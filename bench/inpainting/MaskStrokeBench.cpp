// One finger move on a 2048 x 2048 mask, as the drawing view handles it during a stroke: the new
// segment painted into the open canvas and the changed pixels taken for the repaint. The goal is
// under 2 ms at the 99th percentile; the p99 counter reports it.

#include "features/roads/inpainting/mask/ZqvDrawView.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace ornivel;

namespace {

void StrokeSegmentOnLargeMask(benchmark::State& state)
{
    ZqvDrawView draw;
    // A 2048-pixel picture shown 390 points wide: a 25-point pen paints about 130 pixels wide.
    const double pixelsPerPoint = 2048.0 / 390.0;
    draw.layoutSubviews(QSize(2048, 2048), pixelsPerPoint);
    draw.setPenColor(Qt::red);
    draw.setPenWidth(25);
    QPointF at(1024, 1024);
    draw.touchesBegan(at);
    draw.touchesMoved(at + QPointF(1, 0)); // the canvas is the view's own from here on
    draw.takeChangedRect();

    std::vector<double> samples;
    samples.reserve(1 << 16);
    double angle = 0;
    for (auto _ : state) {
        angle += 0.37;
        const QPointF next(std::clamp(at.x() + std::cos(angle) * 12.0, 80.0, 1968.0),
                           std::clamp(at.y() + std::sin(angle) * 12.0, 80.0, 1968.0));
        const auto start = std::chrono::steady_clock::now();
        draw.touchesMoved(next);
        benchmark::DoNotOptimize(draw.takeChangedRect());
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        at = next;
    }
    draw.touchesEnded(at);
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

} // namespace

BENCHMARK(StrokeSegmentOnLargeMask)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
