// The program's loader must let the process end cleanly while thumbnails are still being read,
// decoded and downloaded. The child run of this program starts many loads and returns at once;
// the parent checks that it ended normally.
#include "platform/media/ImageLoader.h"
#include "tests/support/ChildExit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QProcess>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace ornivel;

namespace {

constexpr char childVariable[] = "ORNIVEL_LOADER_EXIT_CHILD";

// JPEG, since its decoder is a plug-in that Qt unloads as the process ends.
QByteArray largeJpeg(int seed)
{
    QImage image(2400, 2400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = qRgb((x + seed) & 0xff, (y * 3) & 0xff, ((x ^ y) + seed) & 0xff);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

} // namespace

TEST(ImageLoaderExit, ChildReturnsWithThumbnailsLoading)
{
    if (qEnvironmentVariableIsEmpty(childVariable)) GTEST_SKIP() << "runs only as the child of the test below";
    ImageLoader& loader = ImageLoader::shared();
    // Pictures already on disk keep the workers reading and decoding.
    QList<QUrl> urls;
    for (int i = 0; i < 8; ++i) {
        const QUrl url(QStringLiteral("https://thumbs.example.com/%1.jpg").arg(i));
        ASSERT_TRUE(loader.diskCache().write(url.toString(QUrl::FullyEncoded), largeJpeg(i)));
        urls << url;
    }
    // A server that takes connections and never answers keeps downloads running in the session.
    // Ends with the application, after the loader has stopped (a post routine of its end).
    auto* silent = new QTcpServer(QCoreApplication::instance());
    ASSERT_TRUE(silent->listen(QHostAddress::LocalHost));
    for (int i = 0; i < 8; ++i)
        urls << QUrl(QStringLiteral("http://127.0.0.1:%1/slow%2.png").arg(silent->serverPort()).arg(i));
    for (const QUrl& url : urls) loader.load(url, {}, [](Result<LoadedImage, ImageLoadError>) {});
    EXPECT_GT(loader.pendingCount(), 0);
    // Runs after the application object is gone, while the process ends: by then the loader must
    // have stopped, or its workers would decode on while Qt unloads the image plug-ins.
    std::atexit([] {
        if (ImageLoader::shared().pendingCount() != 0) {
            std::fputs("the image loader was still working as the process ended\n", stderr);
            test::endChild(3);
        }
    });
}

TEST(ImageLoaderExit, TheProcessEndsCleanlyWithLoadsInFlight)
{
    if (!qEnvironmentVariableIsEmpty(childVariable)) GTEST_SKIP();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ImageLoaderExit.ChildReturnsWithThumbnailsLoading")});
    ASSERT_TRUE(child.waitForFinished(120'000));
    const std::string output = child.readAll().toStdString();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
