#include "data/api/BatchUpscaleApiImp.h"
#include "data/api/BatchUpscaleRespositryImp.h"
#include "data/api/BatchUpscaleUseCase.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/support/TempDir.h"
#include "tools/standin/BatchArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

using namespace ornivel;
using namespace ornivel::test;
using standin::BatchArchive;
using standin::Reply;

namespace {

class BatchUpscaleTest : public GenerationServiceTest {
protected:
    void SetUp() override
    {
        GenerationServiceTest::SetUp();
        // The base step has to run first: it creates the manager shared here, and a chain built
        // earlier would hold a null one.
        useCase = std::make_unique<BatchUpscaleUseCase>(
            std::make_shared<BatchUpscaleRespositryImp>(std::make_shared<BatchUpscaleApiImp>(manager)));
    }

    // An archive of two pictures, written where the batch step would leave it.
    QUrl writeArchive()
    {
        const auto zip = BatchArchive::write({{"batch_1.jpg", picture(20, 10).jpegData(0.9)},
                                              {"batch_2.jpg", picture(16, 16).jpegData(0.9)}});
        EXPECT_TRUE(zip.has_value());
        archiveBytes = zip.value_or(QByteArray());
        // WriteOnly truncates, so calling this again leaves fresh content under the same name. The
        // file is closed, and so flushed, before the caller gets its address.
        QFile file(dir.path("B47C_archive.zip"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(archiveBytes);
        return QUrl::fromLocalFile(file.fileName());
    }

    QUrl replyFile() const { return QUrl::fromLocalFile(dir.path("Downloads/R.zip")); }

    TempDir dir;
    QByteArray archiveBytes;
    std::unique_ptr<BatchUpscaleUseCase> useCase;
};

} // namespace

TEST_F(BatchUpscaleTest, ArchiveGoesUpAsImagesZipAndTheResultArchiveComesBack)
{
    const QUrl archive = writeArchive();
    Captured<FileResult> captured;
    useCase->execute(archive, replyFile(), captured.completion());
    ASSERT_TRUE(captured.wait());
    ASSERT_TRUE(captured.result->isSuccess());
    EXPECT_EQ(captured.result->value().file, replyFile().toLocalFile());

    const auto record = onlyRecord();
    EXPECT_EQ(record.path, "/v1/ornivel/ios/upscale");
    EXPECT_FALSE(record.hasHeader("style-id"));
    EXPECT_EQ(textParts(record), (QMap<QString, QString>{{"model_version", "1"}}));
    ASSERT_EQ(fileNames(record), QStringList{"images_zip"});
    const auto* part = record.part("images_zip");
    EXPECT_EQ(part->fileName, "B47C_archive.zip");
    EXPECT_EQ(part->contentType, "application/zip");
    EXPECT_EQ(part->body, archiveBytes);

    QFile reply(replyFile().toLocalFile());
    ASSERT_TRUE(reply.open(QIODevice::ReadOnly));
    const auto results = BatchArchive::read(reply.readAll());
    ASSERT_TRUE(results.has_value());
    ASSERT_EQ(results->size(), 2);
    EXPECT_EQ(QImage::fromData(results->at(0).data).size(), QSize(40, 20));
    EXPECT_EQ(QImage::fromData(results->at(1).data).size(), QSize(32, 32));
}

TEST_F(BatchUpscaleTest, OfflineOrAnUnreadableArchiveIsRefusedUnsent)
{
    Captured<FileResult> offline;
    Reachability::setTestOverride(false);
    useCase->execute(writeArchive(), replyFile(), offline.completion());
    expectRefused(offline, OrnivelError::InternetNotAvailable(), "offline");

    Captured<FileResult> missing;
    // Back online, or the next two refusals would be InternetNotAvailable and say nothing about
    // the addresses.
    Reachability::setTestOverride(true);
    useCase->execute(QUrl::fromLocalFile(dir.path("gone.zip")), replyFile(), missing.completion());
    expectRefused(missing, OrnivelError::ResponseError(), "missing archive");

    Captured<FileResult> remote;
    useCase->execute(writeArchive(), QUrl("http://example.com/R.zip"), remote.completion());
    expectRefused(remote, OrnivelError::ResponseError(), "reply file not on this machine");
}

TEST_F(BatchUpscaleTest, ServiceErrorsReachTheCaller)
{
    // A text past what the service writes as a message is no message: the refused status.
    const QString page = QStringLiteral("busy ").repeated(300'000);
    // Each row gives the replies to queue and the error expected. The short 413 text becomes the
    // message, the page of 1,500,000 characters does not, and an empty 200 is noData. With two
    // drops queued, a second attempt would meet a drop as well.
    const std::pair<QList<Reply>, OrnivelError> cases[] = {
        {{Reply::text("too many pictures", 413)}, OrnivelError::custom("too many pictures")},
        {{Reply::text(page, 503)}, OrnivelError::ResponseError()},
        {{Reply::text("", 200)}, OrnivelError::noData()},
        {{Reply::dropped(), Reply::dropped()}, OrnivelError::ResponseError()},
    };
    for (const auto& [replies, error] : cases) {
        // A reply that one case left in the queue would otherwise answer the next case.
        server.clearReplies();
        for (const Reply& reply : replies) server.enqueue("/v1/ornivel/ios/upscale", reply);
        Captured<FileResult> captured;
        useCase->execute(writeArchive(), replyFile(), captured.completion());
        ASSERT_TRUE(captured.wait());
        ASSERT_TRUE(captured.result->isFailure());
        EXPECT_EQ(captured.result->error(), error) << error.errorDescription().toStdString();
        EXPECT_FALSE(QFileInfo::exists(replyFile().toLocalFile())) << error.errorDescription().toStdString();
    }
}
