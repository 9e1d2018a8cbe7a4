// A batch upscale's file steps on 20 photographs of 12 megapixels, each beside the plain way:
//   BM_PackPictureFiles   the zip step from the picked files (each decoded, written as JPEG at
//                         quality 0.9, one picture in memory at a time, then stored in one archive)
//                         vs  BM_PlainPack: a bare loop of QImage read, JPEG save and ZipArchive.
//   BM_ReadReply          the unzip step: the reply stored, unpacked and each picture kept as its
//                         file with a thumbnail  vs  BM_PlainRead: ZipArchive::extract and QImage
//                         read of each file (memory at 5, 20 and 40 pictures: bench_batch_read_back).
// Peak memory is reported by /usr/bin/time -v around one run of a filter.
#include "data/storage/BatchUpscaleFiles.h"
#include "data/storage/OrnivelFolderImp.h"
#include "data/storage/OrnivelImageZipperImp.h"
#include "data/storage/RandromIdGeneratorImp.h"
#include "data/storage/ServiceRepositoryImp.h"
#include "data/storage/SystemUUIDProvider.h"
#include "platform/archive/ZipArchive.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QUuid>

using namespace ornivel;

namespace {

constexpr int kPhotos = 20;
const QSize kPhotoSize(4000, 3000);

struct Fixture {
    Fixture()
    {
        QDir().mkpath(dir.filePath("library"));
        QDir().mkpath(dir.filePath("documents"));
        QDir().mkpath(dir.filePath("photos"));
        for (int i = 0; i < kPhotos; ++i) {
            QImage photo(kPhotoSize, QImage::Format_RGB32);
            QPainter painter(&photo);
            painter.fillRect(photo.rect(), QLinearGradient(0, 0, photo.width(), photo.height()));
            for (int y = 0; y < photo.height(); y += 40) painter.fillRect(0, y, photo.width(), 20, QColor::fromHsv((i * 17 + y) % 360, 160, 200));
            painter.end();
            const QString path = dir.filePath(QStringLiteral("photos/p%1.jpg").arg(i));
            photo.save(path, "JPEG", 92);
            photos << path;
        }
        // A reply of the same pictures as PNG files, as the service answers.
        QStringList pngs;
        for (int i = 0; i < kPhotos; ++i) {
            const QString path = dir.filePath(QStringLiteral("photos/r%1.png").arg(i));
            // Smooth, so that the reply stays within what one archive may unpack to.
            QImage result(kPhotoSize, QImage::Format_RGB32);
            QPainter painter(&result);
            QLinearGradient gradient(0, 0, result.width(), result.height());
            gradient.setColorAt(0, QColor::fromHsv(i * 17 % 360, 120, 230));
            gradient.setColorAt(1, QColor::fromHsv((i * 17 + 90) % 360, 200, 90));
            painter.fillRect(result.rect(), gradient);
            painter.end();
            result.save(path, "PNG");
            pngs << path;
        }
        const QString archive = dir.filePath("reply.zip");
        ZipArchive::create(archive, pngs);
        QFile file(archive);
        file.open(QIODevice::ReadOnly);
        reply = file.readAll();
        for (const QString& png : pngs) QFile::remove(png);
    }

    BatchUpscaleFiles files()
    {
        auto repository = std::make_shared<ServiceRepositoryImp>(
            std::make_shared<OrnivelImageZipperImp>(dir.filePath("documents")),
            std::make_shared<RandromIdGeneratorImp>(std::make_shared<SystemUUIDProvider>()),
            std::make_shared<OrnivelFolderImp>(Folder(dir.filePath("library"))));
        return BatchUpscaleFiles(std::make_shared<GenerateUUIDUsecase>(repository),
                                 std::make_shared<CreateFolderAndFileUsecase>(repository),
                                 std::make_shared<ImageZipUsecase>(repository),
                                 std::make_shared<CreateSubFolderAndFileUsecase>(repository),
                                 std::make_shared<CreateNestedSubfolderUsecase>(repository),
                                 std::make_shared<ImageUnzipUsecase>(repository),
                                 std::make_shared<GetImagesUsecase>(repository));
    }

    QTemporaryDir dir;
    QStringList photos;
    QByteArray reply;
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

void BM_PackPictureFiles(benchmark::State& state)
{
    Fixture& f = fixture();
    BatchUpscaleFiles files = f.files();
    for (auto _ : state) {
        const BatchUpscaleFiles::Upload upload = files.packing(f.photos)();
        if (!upload.archive || upload.pictures != kPhotos) state.SkipWithError("not packed");
        files.keepUpload(upload);
        files.removeUploadFiles();
    }
}

void BM_PlainPack(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QDir out(f.dir.filePath("plain"));
        out.mkpath(".");
        QStringList written;
        for (int i = 0; i < kPhotos; ++i) {
            QImageReader reader(f.photos[i]);
            reader.setAutoTransform(true);
            const QString path = out.filePath(QStringLiteral("%1.jpg").arg(i));
            reader.read().save(path, "JPEG", 90);
            written << path;
        }
        ZipArchive::create(f.dir.filePath("plain.zip"), written);
        out.removeRecursively();
        QFile::remove(f.dir.filePath("plain.zip"));
    }
}

void BM_ReadReply(benchmark::State& state)
{
    Fixture& f = fixture();
    BatchUpscaleFiles files = f.files();
    for (auto _ : state) {
        const BatchUpscaleFiles::Unpacked read = files.reading(f.reply)();
        if (!read || read->isFailure() || read->value().size() != kPhotos) state.SkipWithError("not read");
    }
}

void BM_PlainRead(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const QString zip = f.dir.filePath("plain-reply.zip");
        QFile file(zip);
        file.open(QIODevice::WriteOnly);
        file.write(f.reply);
        file.close();
        const QString out = f.dir.filePath("plain-out");
        const auto extracted = ZipArchive::extract(zip, out);
        QList<QImage> images;
        if (extracted) for (const QString& path : extracted.value()) images << QImage(path);
        if (images.size() != kPhotos) state.SkipWithError(qPrintable(QStringLiteral("read %1 of %2 bytes: %3").arg(images.size()).arg(f.reply.size()).arg(extracted ? QString() : extracted.error().message)));
        QDir(out).removeRecursively();
        QFile::remove(zip);
    }
}

} // namespace

BENCHMARK(BM_PackPictureFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainPack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadReply)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
