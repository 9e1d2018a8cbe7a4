/*
 * Drives both file steps of a batch upscale: pictures packed into an upload archive, and a reply's
 * bytes turned back into pictures. The ids come from a fixed sequence, so a test can name the
 * folders in advance; a reply read after a zip step lands under the second id. The zip step leaves
 * working files that the reply step clears, and the resulting pictures keep their own files alive
 * until the last copy goes. Replies are built entry by entry, which lets a test include escaping
 * paths and links. Other tests limit file sizes or put a file where a folder belongs, to reach the
 * outcomes of a disk that takes no more.
 */
#include "data/storage/BatchUpscaleFiles.h"
#include "data/storage/OrnivelFolderImp.h"
#include "data/storage/OrnivelImageZipperImp.h"
#include "data/storage/RandromIdGeneratorImp.h"
#include "data/storage/ServiceRepositoryImp.h"
#include "platform/archive/ZipArchive.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/PictureMemory.h"
#include "tests/data/storage_files/StorageFixture.h"
#include "tests/platform/archive/RawZip.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <malloc.h>

#include <cstdlib>
#include <functional>
#include <thread>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The first id drawn names the sent batch's folder and archive; the second names the results
// folder when a reply follows in the same test.
const QString id1 = "11111111-1111-4111-8111-111111111111";
const QString id2 = "22222222-2222-4222-8222-222222222222";

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two ids of the first batch, then fresh ones.
std::deque<QUuid> ids()
{
    std::deque<QUuid> uuids{QUuid(id1), QUuid(id2)};
    // Spares for the tests that read several replies in a row through one fixture.
    for (int i = 0; i < 10; ++i) uuids.push_back(QUuid::createUuid());
    return uuids;
}

struct ReplyCase { const char* label; QByteArray reply; };

class BatchUpscaleFilesTest : public ::testing::Test {
protected:
    const QString data = freshDataFolder();
    const QString library = data + "/Library";
    TempDir scratch;
    // Must stay above the member below, whose use cases are all built on this repository. Sharing
    // it is what makes them draw from a single id sequence.
    std::shared_ptr<ServicesRepository> repository = std::make_shared<ServiceRepositoryImp>(
        std::make_shared<OrnivelImageZipperImp>(),
        std::make_shared<RandromIdGeneratorImp>(std::make_shared<SequenceUUIDProvider>(ids())),
        std::make_shared<OrnivelFolderImp>());
    BatchUpscaleFiles files{std::make_shared<GenerateUUIDUsecase>(repository),
                            std::make_shared<CreateFolderAndFileUsecase>(repository),
                            std::make_shared<ImageZipUsecase>(repository),
                            std::make_shared<CreateSubFolderAndFileUsecase>(repository),
                            std::make_shared<CreateNestedSubfolderUsecase>(repository),
                            std::make_shared<ImageUnzipUsecase>(repository),
                            std::make_shared<GetImagesUsecase>(repository)};

    // Runs the unzip step and checks that its completion ran exactly once.
    BatchUpscaleFiles::Unpacked unzip(const QByteArray& reply)
    {
        // The counter is checked as soon as the call returns, so the completion has to run before
        // that, on any outcome. The callback writes to locals by reference, and a later run would
        // find them gone. Without a call the outcome stays empty, which the tests assert against
        // first.
        int calls = 0;
        BatchUpscaleFiles::Unpacked outcome;
        files.unzipResultantImages(reply, [&](auto result) {
            ++calls;
            outcome = std::move(result);
        });
        EXPECT_EQ(calls, 1);
        return outcome;
    }

    QByteArray replyArchive(const std::vector<RawZipEntry>& entries)
    {
        const QString path = scratch.path("reply.zip");
        // The path is reused for each archive a test builds, so the previous one is removed first.
        // Callers get the bytes and do not depend on this file afterwards.
        QFile::remove(path);
        EXPECT_TRUE(writeRawZip(path, entries));
        return readFile(path);
    }
};

TEST_F(BatchUpscaleFilesTest, TheZipStepPacksTheBatchIntoOneArchive)
{
    const QList<Image> images = {Image(solidImage(Qt::red)), Image(solidImage(Qt::green)), Image(solidImage(Qt::blue))};
    const std::optional<QUrl> archive = files.zipImages(images);

    ASSERT_TRUE(archive.has_value());
    EXPECT_EQ(archive->toLocalFile(), data + "/Documents/" + id1 + "_archive.zip");
    const auto unpacked = ZipArchive::extract(archive->toLocalFile(), scratch.path("check"));
    ASSERT_TRUE(unpacked.isSuccess());
    ASSERT_EQ(unpacked.value().size(), 3);
    // File names count from 1 and the lists from 0, hence the n - 1.
    for (int n = 1; n <= 3; ++n) {
        const QString name = QString("%1_%2.jpg").arg(id1).arg(n);
        EXPECT_EQ(QFileInfo(unpacked.value()[n - 1]).fileName(), name);
        EXPECT_EQ(readFile(unpacked.value()[n - 1]), images[n - 1].jpegData(0.9));
        // Packing leaves the source pictures in place; they go later, once a reply has been read.
        EXPECT_TRUE(QFileInfo::exists(library + "/" + id1 + "/" + name));
    }
}

TEST_F(BatchUpscaleFilesTest, TheReplyBecomesPicturesKeptAsFilesThatGoWithTheLastOfThem)
{
    // Uses up the first id and leaves an archive and a picture folder behind, so the checks below
    // can show that reading the reply clears them.
    ASSERT_TRUE(files.zipImages({Image(solidImage(Qt::red))}).has_value());
    // The entries are out of order on purpose: 1.png comes after the one in a subfolder, which is
    // skipped although it is a good picture, and the text file is skipped as no picture.
    const QByteArray reply = replyArchive({
        {"results/2.png", Image(solidImage(Qt::green, 4, 4)).pngData(), true},
        {"1.png", Image(solidImage(Qt::blue, 300, 200)).pngData()},
        {"10.png", Image(solidImage(Qt::cyan, 2, 2)).pngData()},
        {"readme.txt", "not a picture"},
    });

    auto outcome = unzip(reply);
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(outcome->isSuccess());
    QList<UpscaledPicture> pictures = std::move(*outcome).value();
    // Drops whatever the result still holds. A copy surviving in it would keep the files on disk
    // and spoil the lifetime checks at the end.
    outcome.reset();
    ASSERT_EQ(pictures.size(), 2) << "pictures at the top of the reply, in the folder's order; other files skipped";
    EXPECT_EQ(pictures[0].pixelSize(), QSize(300, 200));
    EXPECT_EQ(pictures[1].pixelSize(), QSize(2, 2));
    // The shorter side comes down to 144: 200 to 144 is a factor of 0.72, and 300 times 0.72 is
    // 216. The 2 x 2 picture is already smaller and keeps its size.
    EXPECT_EQ(pictures[0].thumbnail().pixelSize(), QSize(216, 144)) << "decoded only to cover the thumbnail";
    EXPECT_EQ(pictures[1].thumbnail().pixelSize(), QSize(2, 2)) << "never enlarged";
    EXPECT_EQ(pictures[0].full().bitmap().pixel(10, 10), QColor(Qt::blue).rgb());
    const QString results = library + "/UpscaleResults/" + id2;
    EXPECT_EQ(pictures[0].path(), results + "/1.png");
    EXPECT_EQ(everythingUnder(data).filter(".zip"), QStringList()) << "both archives go once the reply is read";
    EXPECT_FALSE(QFileInfo::exists(library + "/" + id1)) << "and the pictures that were sent";

    // The results are the files: they go with the last copy of the pictures.
    UpscaledPicture kept = pictures[1];
    // The list goes but one copy remains, so its file has to stay; the assignment below releases
    // that last copy.
    pictures.clear();
    EXPECT_TRUE(QFileInfo::exists(kept.path()));
    kept = UpscaledPicture();
    // The folder named by the second id has to go as well, not just the pictures in it.
    EXPECT_EQ(everythingUnder(data), (QStringList{"Documents", "Library", "Library/Downloads", "Library/UpscaleResults"}));
}

TEST_F(BatchUpscaleFilesTest, APictureIsReadAtTheSizeAViewAsksAndSavedAsItCame)
{
    const QImage wide = solidImage(QColor(10, 120, 200), 800, 400);
    const QByteArray png = Image(wide).pngData();
    const auto outcome = unzip(replyArchive({{"a.png", png}}));
    ASSERT_TRUE(outcome && outcome->isSuccess() && outcome->value().size() == 1);
    const UpscaledPicture picture = outcome->value().first();

    struct Case { QSize box; QSize read; };
    // The tighter side decides and the shape is kept. For 800 x 400, a 200 x 200 box gives a
    // factor of 0.25 and so 200 x 100, and a 100 x 300 box gives 0.125 and so 100 x 50. A box
    // larger than the picture reads it at its own size.
    for (const Case& c : {Case{{200, 200}, {200, 100}}, Case{{100, 300}, {100, 50}}, Case{{4000, 4000}, {800, 400}}}) {
        SCOPED_TRACE(c.box.width());
        EXPECT_EQ(picture.fitting(c.box).pixelSize(), c.read);
    }

    // In the save format already: the file's own bytes; in another, the picture encoded anew.
    const auto written = [&](const std::optional<QString>& format,
                             std::shared_ptr<PictureMemory> memory = nullptr) -> std::optional<std::pair<QString, QByteArray>> {
        // Empty both when no saving can be prepared and when the write fails, so one check covers
        // either. The memory is moved in and the saving dies with this call, which the use count
        // below relies on.
        const auto saving = picture.saving(format, std::move(memory));
        if (!saving) return std::nullopt;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        if (!saving->write(out)) return std::nullopt;
        return std::pair{saving->extension, out.data()};
    };
    const auto asPng = written(std::nullopt);
    ASSERT_TRUE(asPng);
    EXPECT_EQ(asPng->first, "png");
    EXPECT_EQ(asPng->second, png);
    const auto asJpeg = written(QStringLiteral("jpg"));
    ASSERT_TRUE(asJpeg);
    EXPECT_EQ(asJpeg->first, "jpg");
    EXPECT_EQ(asJpeg->second, picture.full().jpegData(1.0)) << "the encoding a single picture's save gives";
    // Saved again and again through the memory of a batch, it comes out the same each time.
    const auto memory = std::make_shared<PictureMemory>();
    for (int round = 0; round < 2; ++round) {
        // Compares the extension and the bytes with the save made without shared memory, so reuse
        // of a buffer cannot show in the output.
        EXPECT_EQ(written(QStringLiteral("jpg"), memory), asJpeg);
        // Only the test's own pointer may be left. A picture holding on to the memory would raise
        // the count.
        EXPECT_EQ(memory.use_count(), 1) << "the picture lets go of the memory once written";
    }

    QFile::remove(picture.path());
    EXPECT_FALSE(written(std::nullopt)) << "a file that went saves nothing";
}

TEST_F(BatchUpscaleFilesTest, ATransparentPictureSavedAsJpegLiesOnWhite)
{
    QImage clear(40, 40, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // A 20 x 20 red square in the middle of a clear picture, with alpha 153 of 255, which is 60 %.
    // The corners stay fully transparent.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) clear.setPixel(x, y, qRgba(255, 0, 0, 153));
    const auto outcome = unzip(replyArchive({{"a.png", Image(clear).pngData()}}));
    ASSERT_TRUE(outcome && outcome->isSuccess() && outcome->value().size() == 1);
    const UpscaledPicture picture = outcome->value().first();
    // Run once without shared memory and once with it, since both ways of encoding have to lay the
    // picture on white.
    for (const auto& memory : {std::shared_ptr<PictureMemory>(), std::make_shared<PictureMemory>()}) {
        const auto saving = picture.saving(QStringLiteral("jpg"), memory);
        ASSERT_TRUE(saving);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(saving->write(out));
        const QImage back = Image::fromData(out.data()).bitmap();
        ASSERT_FALSE(back.isNull());
        const QColor corner = back.pixelColor(0, 0), middle = back.pixelColor(20, 20);
        // JPEG is lossy, so white is accepted from 250 upwards. Taking the lowest of the three
        // channels also catches a tint.
        EXPECT_GE(qMin(corner.red(), qMin(corner.green(), corner.blue())), 250) << corner.name().toStdString();
        EXPECT_GE(middle.red(), 250) << middle.name().toStdString();
        // Green is 0 in the red and 255 in the white: 0.6 x 0 + 0.4 x 255 = 102. Blue works out
        // the same, while red is 255 in both and stays there.
        EXPECT_NEAR(middle.green(), 102, 6) << "60 % red over white";
        EXPECT_NEAR(middle.blue(), 102, 6);
    }
}

// Bytes the allocator holds from the system in all its arenas, mapped blocks included.
std::size_t allocatorBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.arena + info.hblkhd;
}

TEST_F(BatchUpscaleFilesTest, AResultDecodedOnAWorkerThreadLeavesNothingInItsArena)
{
    const QSize size(2400, 1800);
    const auto outcome = unzip(replyArchive({{"a.png", Image(solidImage(QColor(40, 90, 160), size.width(), size.height())).pngData()}}));
    ASSERT_TRUE(outcome && outcome->isSuccess() && outcome->value().size() == 1);
    const UpscaledPicture picture = outcome->value().first();
    // Four bytes a pixel: 2400 x 1800 x 4 = 17,280,000 bytes, well below the 30 MiB block used
    // next.
    const std::size_t pictureBytes = std::size_t(size.width()) * size.height() * 4;

    // Once a reply-sized block went back to it, the allocator serves picture-sized blocks from
    // the arena of the thread that asks, which keeps them when they are freed.
    void* reply = std::malloc(30 << 20);
    // The volatile write keeps the compiler from dropping the malloc and free as a pair without
    // effect. glibc raises its mapping threshold when a mapped block is freed, so without this
    // step a picture could get its own mapping and hide what the test looks for.
    static_cast<volatile char*>(reply)[0] = 1;
    std::free(reply);
    using Decode = std::function<Image()>;
    // Three ways to decode, each called only inside its worker thread. The thumbnail entry reads
    // the file again there, because the picture above was made on the test's thread.
    const std::vector<std::pair<const char*, Decode>> decodes = {
        {"thumbnail", [&] { return UpscaledPicture::read(picture.path(), nullptr).value_or(UpscaledPicture()).thumbnail(); }},
        {"fitting", [&] { return picture.fitting(QSize(400, 400)); }},
        {"full", [&] { return picture.full(); }},
    };
    // Gives back what the setup freed, so that the starting figure does not include it and mask
    // later growth.
    malloc_trim(0);
    const std::size_t before = allocatorBytes();
    for (const auto& [name, decode] : decodes) {
        SCOPED_TRACE(name);
        QSize read;
        // The decoded image is a temporary that dies inside the thread; only its size comes out,
        // and the join makes reading it safe. The function is copied by an explicit capture, since
        // a structured binding cannot be captured by default before C++20.
        std::thread([&, decode = decode] { read = decode().pixelSize(); }).join();
        EXPECT_FALSE(read.isEmpty());
        malloc_trim(0);
        // Half a picture, 8,640,000 bytes, leaves room for ordinary allocator noise, while a
        // full-size bitmap still held would go over it.
        EXPECT_LT(allocatorBytes(), before + pictureBytes / 2) << "held after the picture went: " << (allocatorBytes() - before);
    }
}

TEST_F(BatchUpscaleFilesTest, AHostileOrBrokenReplyFailsAndWritesNothingOutside)
{
    const QByteArray whole = replyArchive({{"a.png", Image(solidImage(Qt::red)).pngData()}, {"b.png", QByteArray(5000, 'b')}});
    // Escaping names, a link followed by a file written through it, and damaged data. In the first
    // case a good entry comes before the bad one, so the failure must also undo what was already
    // unpacked.
    const ReplyCase cases[] = {
        {"parent", replyArchive({{"a.png", "fine"}, {"../evil.png", "evil"}})},
        {"deep parent", replyArchive({{"../../../evil.png", "evil"}})},
        {"absolute", replyArchive({{QFile::encodeName(scratch.path("evil.png")), "evil"}})},
        {"symlink", replyArchive({{"link", "../../..", false, true}, {"link/evil.png", "evil"}})},
        {"truncated", whole.left(whole.size() / 2)},
        {"not an archive", "<html>oops</html>"},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto outcome = unzip(c.reply);
        ASSERT_TRUE(outcome.has_value());
        ASSERT_TRUE(outcome->isFailure());
        EXPECT_EQ(outcome->error(), OrnivelError::ResponseError());
        // Checked after every case: the two fixed folders remain and are empty, with neither the
        // reply's archive nor a results folder left.
        EXPECT_EQ(everythingUnder(library), (QStringList{"Downloads", "UpscaleResults"}));
    }
    // The library check above cannot see an entry that got out, so the home folder is searched,
    // and then the scratch folder, which the absolute name points into.
    EXPECT_TRUE(everythingUnder(QDir::homePath()).filter("evil").isEmpty());
    EXPECT_TRUE(everythingUnder(scratch.path()).filter("evil").isEmpty());
}

// Pictures a full disk cannot take are never sent short of one: nothing is packed, nothing stays,
// and the step says where and why.
TEST_F(BatchUpscaleFilesTest, ABatchTheDiskCannotTakeIsNotPackedAndSaysWhere)
{
    const QList<Image> images = {Image(solidImage(Qt::red, 64, 64)), Image(solidImage(Qt::green, 64, 64))};
    BatchUpscaleFiles::Upload upload;
    {
        FileSizeLimit full(64);
        // packing() only returns the step; the second pair of parentheses runs it, and that has to
        // happen while the limit is in force.
        upload = files.packing(images)();
    }
    EXPECT_FALSE(upload.archive.has_value());
    EXPECT_TRUE(upload.workingFiles.isEmpty());
    ASSERT_TRUE(upload.notWritten.has_value());
    EXPECT_EQ(upload.notWritten->folder, library + "/" + id1);
    EXPECT_FALSE(upload.notWritten->reason.isEmpty());
    // Matches the id anywhere in a path, so it rules out the picture folder, its contents and the
    // archive at once.
    EXPECT_EQ(everythingUnder(data).filter(id1), QStringList()) << "nothing of the batch stays";
}

// A reply paid for that the disk cannot take is held in memory, its pictures read and saved from
// there, each saying where it could not go; a hostile or broken one still fails as on disk.
TEST_F(BatchUpscaleFilesTest, AReplyTheDiskCannotTakeIsHeldInMemoryUnderTheSameRules)
{
    const QByteArray wide = Image(solidImage(Qt::blue, 300, 200)).pngData();
    const QByteArray whole = replyArchive({{"10.png", Image(solidImage(Qt::cyan, 2, 2)).pngData()},
                                           {"results/2.png", Image(solidImage(Qt::green, 4, 4)).pngData(), true},
                                           {"1.png", wide},
                                           {".hidden", "x"}});
    // blocked names the folder whose place a plain file takes, or is null; folder is the one the
    // pictures have to report; a limit of 0 means no size limit. The last fault blocks nothing,
    // and the reply's own write to Downloads is the first to fail.
    struct Fault { const char* label; const char* blocked; const char* folder; rlim_t limit; };
    const Fault faults[] = {
        {"the reply cannot be written", "Downloads", "Downloads", 0},
        {"its pictures cannot be unpacked", "UpscaleResults", "UpscaleResults", 0},
        {"the disk is full", nullptr, "Downloads", 64},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.label);
        // Each fault starts from an empty library, otherwise the blocking file of the one before
        // would still be in the way.
        Folder::removeEntry(library);
        QDir().mkpath(library);
        if (fault.blocked) {
            QFile blocker(library + "/" + fault.blocked);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
        }
        BatchUpscaleFiles::Unpacked outcome;
        {
            // Optional so that the limit is set only for the fault that asks for it. It ends with
            // the block, but the outcome lives on and is checked with the limit lifted.
            std::optional<FileSizeLimit> full;
            if (fault.limit) full.emplace(fault.limit);
            outcome = unzip(whole);
        }
        ASSERT_TRUE(outcome.has_value());
        ASSERT_TRUE(outcome->isSuccess());
        const QList<UpscaledPicture>& pictures = outcome->value();
        ASSERT_EQ(pictures.size(), 2) << "the reply's own pictures, as a folder lists them";
        EXPECT_EQ(pictures[0].pixelSize(), QSize(300, 200));
        EXPECT_EQ(pictures[1].pixelSize(), QSize(2, 2));
        for (const UpscaledPicture& picture : pictures) {
            // A picture kept in memory still has to say which folder refused it and why.
            ASSERT_TRUE(picture.notStored().has_value());
            EXPECT_EQ(picture.notStored()->folder, library + "/" + fault.folder);
            EXPECT_FALSE(picture.notStored()->reason.isEmpty());
            EXPECT_FALSE(picture.thumbnail().isNull());
        }
        // The factor is 0.5 here, so 300 x 200 becomes 150 x 100: the same fitting rule as for a
        // picture read from a file.
        EXPECT_EQ(pictures[0].fitting(QSize(150, 150)).pixelSize(), QSize(150, 100));
        EXPECT_EQ(pictures[0].full().pixelSize(), QSize(300, 200));
        const auto saving = pictures[0].saving(QStringLiteral("png"));
        ASSERT_TRUE(saving.has_value());
        QByteArray saved;
        QBuffer out(&saved);
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(saving->write(out));
        EXPECT_EQ(saved, wide) << "saved as it came";
        QStringList left = everythingUnder(library);
        // Takes out the two names themselves, whether folder or blocking file; a name that is
        // absent changes nothing. An entry below them, such as Downloads/reply.zip, is a different
        // string and would remain to fail the check.
        left.removeAll("Downloads");
        left.removeAll("UpscaleResults");
        EXPECT_EQ(left, QStringList()) << "no working file stays";
    }

    // Downloads works again and only UpscaleResults is blocked, so unpacking to disk is ruled out
    // for the replies below and they meet the rules of the in-memory path.
    Folder::removeEntry(library);
    QDir().mkpath(library + "/Downloads");
    QFile blocker(library + "/UpscaleResults");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The first case holds pictures that decode, so the escaping name alone has to fail it.
    // Falling back to memory must not rescue the good entry of a reply that would be refused on
    // disk.
    const ReplyCase hostile[] = {
        {"parent", replyArchive({{"a.png", wide}, {"../evil.png", wide}})},
        {"symlink", replyArchive({{"link", "../../..", false, true}, {"link/evil.png", "evil"}})},
        {"truncated", whole.left(whole.size() / 2)},
        {"not an archive", "PK"},
    };
    for (const ReplyCase& c : hostile) {
        SCOPED_TRACE(c.label);
        const auto outcome = unzip(c.reply);
        ASSERT_TRUE(outcome.has_value());
        ASSERT_TRUE(outcome->isFailure());
        // The same error as on disk: the blocked folder must not change what a caller is told
        // about a bad reply.
        EXPECT_EQ(outcome->error(), OrnivelError::ResponseError());
    }
}

} // namespace
