// Save All of a batch upscale's results (PNG files of 4000 x 3000, and of 3200 x 2400, what twice
// a 1600 x 1200 photo comes back as, as the reply is unpacked), saved as JPEG, at 5 and 40
// pictures, each figure beside the plain way:
//   BM_SaveAll/pictures:<n>/width:<w>    what the results screen's Save All does:
//                                        BatchUpscaleResultsViewModel::saveAll into the photo
//                                        library's album, until its completion  vs
//   BM_PlainSave/pictures:<n>/width:<w>  a bare loop of QImage read and QImage::save as JPEG at
//                                        quality 100, one picture at a time.
// Counters, in MiB above the memory in use before the save (the kernel's high-water mark, reset
// before each run): peak, the most in use at once; held, what is still in use once it ended.
// Each run starts with what the allocator can hand back handed back (as the app does when a
// batch ends), so no run leans on memory an earlier one left resident, nor loses it.
// Time is the wall clock, CPU the processor time of every thread of the process.
#include "bench/support/BatchPhotograph.h"
#include "bench/support/PeakMemory.h"
#include "data/storage/PhotoManager.h"
#include "data/storage/UpscaledPicture.h"
#include "features/roads/face/batch/BatchUpscaleResultsViewModel.h"
#include "platform/core/FreedMemory.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/photos/PhotoLibrary.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSemaphore>
#include <QTemporaryDir>

#include <map>

using namespace ornivel;

namespace {

constexpr int kMostPictures = 40;
const QList<QSize> kPictureSizes = {QSize(4000, 3000), QSize(3200, 2400)};

// The unpacked results of one batch: its files and the pictures the results screen holds.
struct Batch {
    QStringList paths;
    QList<UpscaledPicture> pictures;
};

struct Results {
    Results()
    {
        DefaultsStore::setStandard(std::make_shared<DefaultsStore>(dir.filePath("defaults.json")));
        DefaultsStore::standard()->setText(QStringLiteral("saveImageFormat"), QStringLiteral("jpg"));
        for (const QSize& size : kPictureSizes) {
            const QString folder = dir.filePath(QStringLiteral("results-%1").arg(size.width()));
            QDir().mkpath(folder);
            const QString png = folder + QStringLiteral("/picture.png");
            bench::batchPhotograph(size).save(png, "PNG");
            Batch& batch = batches[size.width()];
            for (int i = 0; i < kMostPictures; ++i) {
                const QString path = folder + QStringLiteral("/%1.png").arg(i + 1);
                QFile::copy(png, path);
                batch.paths << path;
                if (auto picture = UpscaledPicture::read(path, nullptr)) batch.pictures << *picture;
            }
        }
        // By the time results are saved the app has let go of a large block (the reply), and the
        // allocator then serves blocks up to that size from its arenas, which keep what is freed.
        QByteArray reply(30 << 20, '\0');
        benchmark::DoNotOptimize(reply.data());
    }

    QString picturesFolder() const { return dir.filePath("Pictures"); }
    const Batch* batch(int width) const
    {
        const auto found = batches.find(width);
        return found == batches.end() || found->second.pictures.size() != kMostPictures ? nullptr : &found->second;
    }

    QTemporaryDir dir;
    std::map<int, Batch> batches;
};

Results& results()
{
    static Results made;
    return made;
}

void report(benchmark::State& state, const bench::RunMemory& m)
{
    state.counters["peak_MiB"] = bench::mebibytesPerRun(m.peakKiB);
    state.counters["held_MiB"] = bench::mebibytesPerRun(m.heldKiB);
}

// The memory in use as a run starts, with the kernel's high-water mark reset to it.
qint64 startRun()
{
    FreedMemory::release();
    return bench::resetPeak();
}

int savedFiles(const QString& folder) { return int(QDir(folder).entryList(QDir::Files).size()); }

void BM_SaveAll(benchmark::State& state)
{
    const int count = int(state.range(0));
    Results& r = results();
    const Batch* batch = r.batch(int(state.range(1)));
    if (!batch) return state.SkipWithError("no pictures");
    const QList<UpscaledPicture> pictures = batch->pictures.mid(0, count);
    PhotoLibrary library(r.picturesFolder(), PhotoAuthorizationStatus::authorized);
    bench::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(r.picturesFolder()).removeRecursively();
        const qint64 start = startRun();
        state.ResumeTiming();
        {
            BatchUpscaleResultsViewModel viewModel;
            viewModel.photoManager = std::make_shared<PhotoManager>(BatchUpscaleResultsViewModel::kAlbumName, library);
            QSemaphore done;
            bool saved = false;
            viewModel.saveAll(pictures, [&](bool success, QString) {
                saved = success;
                done.release();
            });
            done.acquire();
            library.waitForIdle();
            if (!saved) state.SkipWithError("not saved");
        }
        state.PauseTiming();
        memory.end(start);
        if (savedFiles(r.picturesFolder() + "/Ornivel") != count) state.SkipWithError("not every picture saved");
        state.ResumeTiming();
    }
    report(state, memory);
}

void BM_PlainSave(benchmark::State& state)
{
    const int count = int(state.range(0));
    Results& r = results();
    const Batch* batch = r.batch(int(state.range(1)));
    if (!batch) return state.SkipWithError("no pictures");
    const QString out = r.dir.filePath("plain");
    bench::RunMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        const qint64 start = startRun();
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) QImage(batch->paths[i]).save(out + QStringLiteral("/%1.jpg").arg(i + 1), "JPEG", 100);
        state.PauseTiming();
        memory.end(start);
        if (savedFiles(out) != count) state.SkipWithError("not every picture saved");
        state.ResumeTiming();
    }
    report(state, memory);
}

} // namespace

// Paired: run with --benchmark_enable_random_interleaving=true and a few repetitions.
BENCHMARK(BM_SaveAll)
    ->ArgNames({"pictures", "width"})
    ->ArgsProduct({{5, kMostPictures}, {4000, 3200}})
    ->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PlainSave)
    ->ArgNames({"pictures", "width"})
    ->ArgsProduct({{5, kMostPictures}, {4000, 3200}})
    ->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    results();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
