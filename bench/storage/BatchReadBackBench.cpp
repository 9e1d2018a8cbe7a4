// Reading a batch upscale's reply back (12-megapixel pictures, as PNG files in one zip, as the
// service sends them), at 5, 20 and 40 pictures, each figure beside the plain way:
//   BM_ReadBack/<n>         what the results screen gets: the reply stored, unpacked, and each
//                           picture kept as its file with a thumbnail  vs
//   BM_PlainExtract/<n>     the reply written to a file, ZipArchive::extract, and each picture
//                           decoded whole once, one at a time.
// Both are handed the reply's bytes and let go of them once they are on disk. Counters, in MiB
// above the memory in use before the reply arrived (the kernel's high-water mark, reset before
// each run): peak, the most in use at once, the reply's bytes included; over_reply, that peak
// less the reply's size, the reading's own share; held, what the results hold once read; reply,
// the reply's size.
#include "bench/support/BatchPhotograph.h"
#include "bench/support/BatchUpscaleFilesAt.h"
#include "bench/support/PeakMemory.h"
#include "platform/archive/ZipArchive.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

using namespace ornivel;
using ornivel::bench::batchPhotograph;
using ornivel::bench::resetPeak;

namespace {

const QSize kPictureSize(4000, 3000);

struct Replies {
    Replies()
    {
        QDir().mkpath(dir.filePath("library"));
        QDir().mkpath(dir.filePath("documents"));
        const QImage picture = batchPhotograph(kPictureSize);
        const QString png = dir.filePath("picture.png");
        picture.save(png, "PNG");
        for (int count : {5, 20, 40}) {
            QStringList names;
            for (int i = 0; i < count; ++i) {
                const QString name = dir.filePath(QStringLiteral("%1.png").arg(i + 1));
                QFile::copy(png, name);
                names << name;
            }
            ZipArchive::create(dir.filePath(QStringLiteral("reply-%1.zip").arg(count)), names);
            for (const QString& name : names) QFile::remove(name);
        }
    }

    QByteArray reply(int count) const
    {
        QFile file(dir.filePath(QStringLiteral("reply-%1.zip").arg(count)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    BatchUpscaleFiles files() { return bench::batchUpscaleFilesAt(dir.filePath("library"), dir.filePath("documents")); }

    QTemporaryDir dir;
};

Replies& replies()
{
    static Replies made;
    return made;
}

struct Memory : bench::RunMemory {
    qint64 replyKiB = 0;
};

// Counting starts before the reply arrives; the reply is handed to the run.
QByteArray begin(Memory& m, qint64& start, int count)
{
    start = resetPeak();
    QByteArray reply = replies().reply(count);
    m.replyKiB += reply.size() / 1024;
    return reply;
}

void report(benchmark::State& state, const Memory& m)
{
    state.counters["peak_MiB"] = bench::mebibytesPerRun(m.peakKiB);
    state.counters["over_reply_MiB"] = bench::mebibytesPerRun(m.peakKiB - m.replyKiB);
    state.counters["held_MiB"] = bench::mebibytesPerRun(m.heldKiB);
    state.counters["reply_MiB"] = bench::mebibytesPerRun(m.replyKiB);
}

void BM_ReadBack(benchmark::State& state)
{
    const int count = int(state.range(0));
    BatchUpscaleFiles files = replies().files();
    Memory memory;
    for (auto _ : state) {
        state.PauseTiming();
        qint64 start = 0;
        QByteArray reply = begin(memory, start, count);
        state.ResumeTiming();
        BatchUpscaleFiles::Unpacked read = files.reading(std::move(reply))();
        state.PauseTiming();
        memory.end(start);
        if (!read || read->isFailure() || read->value().size() != count) state.SkipWithError("not read");
        read.reset(); // the results close: their files go
        state.ResumeTiming();
    }
    report(state, memory);
}

void BM_PlainExtract(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString zip = replies().dir.filePath("plain.zip");
    const QString out = replies().dir.filePath("plain");
    Memory memory;
    for (auto _ : state) {
        state.PauseTiming();
        qint64 start = 0;
        QByteArray reply = begin(memory, start, count);
        state.ResumeTiming();
        {
            QFile file(zip);
            file.open(QIODevice::WriteOnly);
            file.write(reply);
        }
        reply = QByteArray();
        const auto extracted = ZipArchive::extract(zip, out);
        QFile::remove(zip);
        int decoded = 0;
        if (extracted)
            for (const QString& path : extracted.value()) decoded += QImage(path).isNull() ? 0 : 1;
        state.PauseTiming();
        memory.end(start);
        if (decoded != count) state.SkipWithError("not read");
        QDir(out).removeRecursively();
        state.ResumeTiming();
    }
    report(state, memory);
}

} // namespace

BENCHMARK(BM_ReadBack)->Arg(5)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainExtract)->Arg(5)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
