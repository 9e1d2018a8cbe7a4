// A second process beside a test, doing what the app does on disk until the test ends it, by
// force or by closing its input:
//   writer <application name> start             a start of the app: the clean-up, then the run
//   writer <application name> pack <pictures...> a batch upscale packing the pictures
//   writer <application name> save <album> <n>   a save of n bytes into the photo library's album
// It uses the folders of the environment it is given, as the app does.
#include "data/storage/LeftoverFiles.h"
#include "data/storage/OrnivelFolderImp.h"
#include "data/storage/OrnivelImageZipperImp.h"
#include "data/storage/RandromIdGeneratorImp.h"
#include "data/storage/ServiceRepositoryImp.h"
#include "data/storage/SystemUUIDProvider.h"
#include "platform/photos/PhotoLibrary.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <cstdio>
#include <iostream>
#include <string>

using namespace ornivel;

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void waitForTheTest()
{
    std::string line;
    std::getline(std::cin, line);
}

// The zip step of a batch upscale: the pictures written as the batch's JPEG files, then zipped.
int pack(const QStringList& pictures)
{
    ServiceRepositoryImp repository(std::make_shared<OrnivelImageZipperImp>(),
                                    std::make_shared<RandromIdGeneratorImp>(std::make_shared<SystemUUIDProvider>()),
                                    std::make_shared<OrnivelFolderImp>());
    const QString id = repository.generateUUID();
    const FilesWritten written = repository.createFolderAndFiles({id, {}, pictures});
    const QList<QUrl> files = written ? written.value() : QList<QUrl>();
    const bool packed = repository.zipImages({files, id, QString()}).isSuccess();
    say(packed ? "packed" : "not packed");
    return packed ? 0 : 1;
}

int save(const QString& albumTitle, qsizetype bytes)
{
    PhotoLibrary library(PhotoLibrary::defaultRootPath(), PhotoAuthorizationStatus::authorized);
    QSemaphore done;
    bool saved = false;
    library.createAlbum(albumTitle, [&](Result<PhotoAlbum> album) {
        if (!album) return done.release();
        library.addImage(QByteArray(bytes, 'x'), QStringLiteral("png"), album.value(), [&](Result<QString> added) {
            saved = added.isSuccess();
            done.release();
        });
    });
    done.acquire();
    say(saved ? "saved" : "not saved");
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) return 2;
    QCoreApplication::setApplicationName(arguments[1]);
    const QString mode = arguments[2];
    if (mode == QLatin1String("start")) {
        LeftoverFiles::removeAtStart();
        say("started");
        waitForTheTest();
        return 0;
    }
    if (mode == QLatin1String("pack")) return pack(arguments.mid(3));
    if (mode == QLatin1String("save") && arguments.size() == 5) return save(arguments[3], arguments[4].toLongLong());
    return 2;
}
