// Zipping and unpacking a batch of 40 JPEG files (about 30 MB) with our wrapper, beside the
// zip and unzip tools on the same files in the same run. Both sides store without compression
// (zip -0) and write into the page cache; neither syncs to disk.
#include "platform/archive/ZipArchive.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

using ornivel::ZipArchive;

namespace {

constexpr int fileCount = 40;

// The directory lives as long as its Batch, and the paths in files point into it. The byte count
// sums what was actually written, and the throughput figures rest on it.
struct Batch {
    QTemporaryDir dir;
    QStringList files;
    qint64 bytes = 0;
};

// Noise photographs badly on purpose: JPEG keeps it near its raw size, as with real photos.
QByteArray noiseJpeg(int seed)
{
    QImage image(1000, 1000, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on every run, so runs compare the same input, while a
    // different seed per file keeps the pictures from being copies of each other.
    QRandomGenerator generator(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Format_RGB32 expects the top byte of each pixel to be 0xff, so the random bits fill only
        // the three colour channels.
        for (int x = 0; x < image.width(); ++x) line[x] = generator.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

const Batch& batch()
{
    // Built on the first call and shared by every benchmark after it, so both sides work on the
    // same files.
    static Batch* made = [] {
        auto* b = new Batch;
        QDir().mkpath(b->dir.filePath("images"));
        for (int i = 1; i <= fileCount; ++i) {
            const QString path = b->dir.filePath(QStringLiteral("images/batch_%1.jpg").arg(i));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            b->bytes += file.write(noiseJpeg(i));
            b->files << path;
        }
        return b;
    }();
    return *made;
}

QString archivePath() { return batch().dir.filePath("batch_archive.zip"); }

void report(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * batch().bytes);
    // This counter is a rate and batch_MB a plain size: a batch of 30,000,000 bytes handled in 0.1
    // s per iteration shows 300 for MB and 30 for batch_MB.
    state.counters["MB"] = benchmark::Counter(double(batch().bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["batch_MB"] = double(batch().bytes) / 1e6;
}

bool runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start, runs past two minutes, crashes or returns a nonzero code counts as
    // failed. The time measured around this call includes starting the process.
    return process.waitForFinished(120'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void BM_ZipArchiveCreate(benchmark::State& state)
{
    const QString archive = archivePath();
    for (auto _ : state) {
        if (!ZipArchive::create(archive, batch().files)) state.SkipWithError("ZipArchive::create failed");
    }
    report(state);
}

void BM_ZipToolStored(benchmark::State& state)
{
    if (QStandardPaths::findExecutable("zip").isEmpty()) return state.SkipWithError("zip is not installed");
    const QString archive = batch().dir.filePath("tool_archive.zip");
    // With -j the entries carry bare file names instead of the temporary directory's path; -q
    // keeps the tool from printing a line per file.
    const QStringList arguments = QStringList{"-0", "-q", "-j", archive} + batch().files;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(archive); // zip adds to an existing archive
        state.ResumeTiming();
        if (!runTool("zip", arguments)) state.SkipWithError("zip failed");
    }
    report(state);
}

void BM_ZipArchiveExtract(benchmark::State& state)
{
    // The archive is made before the loop, so its cost stays out of the figure and this benchmark
    // can run alone under a filter.
    ZipArchive::create(archivePath(), batch().files);
    const QString destination = batch().dir.filePath("unpacked");
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration unpacks into a directory that does not exist yet, and the clock is
        // stopped while the previous result is deleted.
        QDir(destination).removeRecursively();
        state.ResumeTiming();
        if (!ZipArchive::extract(archivePath(), destination)) state.SkipWithError("ZipArchive::extract failed");
    }
    report(state);
}

void BM_UnzipTool(benchmark::State& state)
{
    if (QStandardPaths::findExecutable("unzip").isEmpty()) return state.SkipWithError("unzip is not installed");
    // The tool reads an archive made by the wrapper, just as the benchmark above does, so the two
    // differ only in who unpacks it.
    ZipArchive::create(archivePath(), batch().files);
    const QString destination = batch().dir.filePath("unpacked-tool");
    for (auto _ : state) {
        state.PauseTiming();
        QDir(destination).removeRecursively();
        state.ResumeTiming();
        if (!runTool("unzip", {"-q", "-o", archivePath(), "-d", destination})) state.SkipWithError("unzip failed");
    }
    report(state);
}

// Wall time is used because the tools work in child processes, whose processor time would not show
// up in this process's own CPU figure.
BENCHMARK(BM_ZipArchiveCreate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZipToolStored)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZipArchiveExtract)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnzipTool)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // image plugins (JPEG) load through the application
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Making the forty pictures here keeps their encoding out of the first benchmark's time.
    batch();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
