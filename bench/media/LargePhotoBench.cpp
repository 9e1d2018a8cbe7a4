// Opening a 48-megapixel photograph (an 8000 x 6000 JPEG, as phones take them) from its bytes,
// the way every picture of the program is decoded.
#include "platform/core/Image.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

using namespace ornivel;

namespace {

// Encodes the test photograph once, on the first call, and hands out the same bytes afterwards.
// The gradient covers all 8000 x 6000 pixels, which matters because a new QImage starts
// uninitialised; at 4 bytes a pixel it takes 192,000,000 bytes until the lambda returns.
const QByteArray& jpeg()
{
    static const QByteArray made = [] {
        QImage photo(8000, 6000, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient gradient(0, 0, photo.width(), photo.height());
        gradient.setColorAt(0, QColor(20, 60, 120));
        gradient.setColorAt(1, QColor(240, 200, 150));
        painter.fillRect(photo.rect(), gradient);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG", 90);
        return bytes;
    }();
    return made;
}

void BM_Open48MegapixelPhoto(benchmark::State& state)
{
    for (auto _ : state) {
        const Image image = Image::fromData(jpeg());
        // A null image ends the run as an error, so a quick refusal is not reported as a fast
        // decode.
        if (image.isNull()) {
            state.SkipWithError("refused: the photograph could not be decoded");
            break;
        }
        benchmark::DoNotOptimize(image.bitmap().constBits());
    }
}

} // namespace

// Wall time also counts decoding work done off the main thread, which its CPU time would miss.
BENCHMARK(BM_Open48MegapixelPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Builds the bytes up front; otherwise the first timed iteration would include painting and
    // encoding.
    jpeg();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
