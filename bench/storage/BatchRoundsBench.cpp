// Batch upscale after batch upscale, as the app runs them, each figure beside the plain way: 5
// photos of 1600 x 1200 packed into the upload, a reply of 5 pictures of 3200 x 2400 (PNG, twice
// the photos) read back, and the results screen decoding each picture at a cell's size and whole,
// all of it on the process-wide pool's threads, several at once, then the allocator's freed
// memory handed back as the app does when its results close:
//   BM_BatchRounds/rounds:<n>/one_thread:0  every step on the pool's threads  vs
//   BM_BatchRounds/rounds:<n>/one_thread:1  the same steps one after the other on one thread.
// Counters: first_MiB, the process's resident memory after the first batch, above where it was
// before it; last_MiB, the same after the last; growth_MiB, last less first (the goal: under 10);
// batch_ms, the wall time of a batch (median).
#include "bench/support/BatchPhotograph.h"
#include "bench/support/BatchUpscaleFilesAt.h"
#include "bench/support/PeakMemory.h"
#include "data/storage/UpscaledPicture.h"
#include "platform/archive/ZipArchive.h"
#include "platform/core/FreedMemory.h"
#include "platform/core/PictureMemory.h"
#include "platform/dispatch/BackgroundWork.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace ornivel;

namespace {

constexpr int kPictures = 5;
const QSize kPhotoSize(1600, 1200);
const QSize kCellBox(400, 400);

struct Batch {
    Batch()
    {
        QDir().mkpath(dir.filePath("library"));
        QDir().mkpath(dir.filePath("documents"));
        const QImage photo = bench::batchPhotograph(kPhotoSize);
        const QImage upscaled = bench::batchPhotograph(kPhotoSize * 2);
        QStringList results;
        for (int i = 0; i < kPictures; ++i) {
            const QString path = dir.filePath(QStringLiteral("photo-%1.jpg").arg(i + 1));
            photo.save(path, "JPEG", 92);
            photos << path;
            const QString result = dir.filePath(QStringLiteral("%1.png").arg(i + 1));
            upscaled.save(result, "PNG");
            results << result;
        }
        ZipArchive::create(dir.filePath("reply.zip"), results);
        for (const QString& result : results) QFile::remove(result);
    }

    QByteArray reply() const
    {
        QFile file(dir.filePath("reply.zip"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    BatchUpscaleFiles files() { return bench::batchUpscaleFilesAt(dir.filePath("library"), dir.filePath("documents")); }

    QTemporaryDir dir;
    QStringList photos;
};

Batch& batch()
{
    static Batch made;
    return made;
}

// Runs the tasks on the pool, all at once, or one after the other on this thread; waits for all.
void runAll(const std::vector<std::function<void()>>& tasks, bool oneThread)
{
    if (oneThread) {
        for (const auto& task : tasks) task();
        return;
    }
    QSemaphore done;
    for (const auto& task : tasks)
        BackgroundWork::start([task, &done] {
            task();
            done.release();
        });
    done.acquire(int(tasks.size()));
}

bool oneBatch(BatchUpscaleFiles& files, bool oneThread)
{
    BatchUpscaleFiles::Upload upload;
    runAll({[&] { upload = files.packing(batch().photos)(); }}, oneThread);
    if (upload.pictures != kPictures) return false;
    files.keepUpload(upload);
    BatchUpscaleFiles::Unpacked read;
    runAll({[&, reply = batch().reply()]() mutable { read = files.reading(std::move(reply))(); }}, oneThread);
    if (!read || read->isFailure() || read->value().size() != kPictures) return false;
    const QList<UpscaledPicture> pictures = read->value();
    read.reset();
    // The results screen: each cell's picture, and a picture opened whole, on the pool at once.
    QMutex guard;
    QList<Image> shown;
    std::vector<std::function<void()>> decodes;
    for (const UpscaledPicture& picture : pictures) {
        decodes.push_back([&, picture] {
            const Image cell = picture.fitting(kCellBox);
            QMutexLocker lock(&guard);
            shown << cell;
        });
        decodes.push_back([&, picture] {
            const Image whole = picture.full();
            QMutexLocker lock(&guard);
            shown << whole;
        });
    }
    runAll(decodes, oneThread);
    const bool whole = shown.size() == 2 * kPictures
                       && std::none_of(shown.begin(), shown.end(), [](const Image& i) { return i.isNull(); });
    shown.clear();
    files.removeUploadFiles();
    // The results close: their files go, and what the allocator can hand back goes back.
    FreedMemory::release();
    return whole;
}

void BM_BatchRounds(benchmark::State& state)
{
    const int rounds = int(state.range(0));
    const bool oneThread = state.range(1) != 0;
    BatchUpscaleFiles files = batch().files();
    std::vector<double> times;
    qint64 firstKiB = 0, lastKiB = 0;
    for (auto _ : state) {
        FreedMemory::release();
        const qint64 start = bench::statusKiB("VmRSS:");
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            if (!oneBatch(files, oneThread)) return state.SkipWithError("a batch failed");
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            const qint64 now = bench::statusKiB("VmRSS:") - start;
            if (round == 0) firstKiB += now;
            if (round == rounds - 1) lastKiB += now;
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["first_MiB"] = bench::mebibytesPerRun(firstKiB);
    state.counters["last_MiB"] = bench::mebibytesPerRun(lastKiB);
    state.counters["growth_MiB"] = bench::mebibytesPerRun(lastKiB - firstKiB);
    state.counters["batch_ms"] = times.empty() ? 0 : times[times.size() / 2];
}

// One result picture decoded at a cell's size and whole, in turn the way the results screen does
// and through the allocator alone, on one pool thread: what memory of its own costs in time.
void BM_ResultDecodes(benchmark::State& state)
{
    const QString path = batch().dir.filePath("result.png");
    if (!QFile::exists(path)) bench::batchPhotograph(kPhotoSize * 2).save(path, "PNG");
    std::vector<double> own, allocator;
    for (auto _ : state) {
        QElapsedTimer timer;
        runAll({[&] {
            timer.start();
            benchmark::DoNotOptimize(Image::fromFile(path, kCellBox, Qt::KeepAspectRatio, *std::make_unique<PictureMemory>()));
            PictureMemory memory;
            benchmark::DoNotOptimize(Image::fromFile(path, memory));
            own.push_back(double(timer.nsecsElapsed()) / 1e6);
            timer.start();
            benchmark::DoNotOptimize(Image::fromFile(path, kCellBox, Qt::KeepAspectRatio));
            benchmark::DoNotOptimize(Image::fromFile(path));
            allocator.push_back(double(timer.nsecsElapsed()) / 1e6);
        }}, false);
    }
    std::sort(own.begin(), own.end());
    std::sort(allocator.begin(), allocator.end());
    state.counters["own_ms"] = own[own.size() / 2];
    state.counters["allocator_ms"] = allocator[allocator.size() / 2];
    state.counters["ratio"] = own[own.size() / 2] / allocator[allocator.size() / 2];
}

} // namespace

BENCHMARK(BM_ResultDecodes)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_BatchRounds)
    ->ArgNames({"rounds", "one_thread"})
    ->Args({20, 1})
    ->Args({20, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    batch();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
