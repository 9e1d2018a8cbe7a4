#include "data/api/BatchUpscaleApiImp.h"
#include "data/api/BatchUpscaleRespositryImp.h"
#include "data/api/BatchUpscaleUseCase.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/support/TempDir.h"
#include "tools/standin/BatchArchive.h"

#include <QFile>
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
        QFile file(dir.path("B47C_archive.zip"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(archiveBytes);
        return QUrl::fromLocalFile(file.fileName());
    }

    TempDir dir;
    QByteArray archiveBytes;
    std::unique_ptr<BatchUpscaleUseCase> useCase;
};

} // namespace

TEST_F(BatchUpscaleTest, ArchiveGoesUpAsImagesZipAndTheResultArchiveComesBack)
{
    const QUrl archive = writeArchive();
    Captured<DataResult> captured;
    useCase->execute(archive, captured.completion());
    ASSERT_TRUE(captured.wait());
    ASSERT_TRUE(captured.result->isSuccess());

    const auto record = onlyRecord();
    EXPECT_EQ(record.path, "/v1/ornivel/ios/upscale");
    EXPECT_FALSE(record.hasHeader("style-id"));
    EXPECT_EQ(textParts(record), (QMap<QString, QString>{{"model_version", "1"}}));
    ASSERT_EQ(fileNames(record), QStringList{"images_zip"});
    const auto* part = record.part("images_zip");
    EXPECT_EQ(part->fileName, "B47C_archive.zip");
    EXPECT_EQ(part->contentType, "application/zip");
    EXPECT_EQ(part->body, archiveBytes);

    const auto results = BatchArchive::read(captured.result->value());
    ASSERT_TRUE(results.has_value());
    ASSERT_EQ(results->size(), 2);
    EXPECT_EQ(QImage::fromData(results->at(0).data).size(), QSize(40, 20));
    EXPECT_EQ(QImage::fromData(results->at(1).data).size(), QSize(32, 32));
}

TEST_F(BatchUpscaleTest, OfflineOrAnUnreadableArchiveIsRefusedUnsent)
{
    Captured<DataResult> offline;
    Reachability::setTestOverride(false);
    useCase->execute(writeArchive(), offline.completion());
    expectRefused(offline, OrnivelError::InternetNotAvailable(), "offline");

    Captured<DataResult> missing;
    Reachability::setTestOverride(true);
    useCase->execute(QUrl::fromLocalFile(dir.path("gone.zip")), missing.completion());
    expectRefused(missing, OrnivelError::ResponseError(), "missing archive");
}

TEST_F(BatchUpscaleTest, ServiceErrorsReachTheCaller)
{
    const std::pair<QList<Reply>, OrnivelError> cases[] = {
        {{Reply::text("too many pictures", 413)}, OrnivelError::custom("too many pictures")},
        {{Reply::dropped(), Reply::dropped()}, OrnivelError::ResponseError()},
    };
    for (const auto& [replies, error] : cases) {
        server.clearReplies();
        for (const Reply& reply : replies) server.enqueue("/v1/ornivel/ios/upscale", reply);
        Captured<DataResult> captured;
        useCase->execute(writeArchive(), captured.completion());
        ASSERT_TRUE(captured.wait());
        ASSERT_TRUE(captured.result->isFailure());
        EXPECT_EQ(captured.result->error(), error) << error.errorDescription().toStdString();
    }
}
