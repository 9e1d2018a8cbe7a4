/*
 * Checks packing and unpacking on real archives in a temporary folder that each test gets for
 * itself. Archives come from ZipArchive::create, from writeRawZip when entries need odd names,
 * links, deflating or a password, or from bytes laid out by hand. Results are judged in two ways:
 * by the returned value or error code, and by listing and reading what lies on disk afterwards.
 * The second matters most for failures, where files already there must be unchanged and nothing
 * new may stay behind.
 */
#include "platform/archive/ZipArchive.h"

#include "tests/platform/archive/RawZip.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <unzip.h>

using ornivel::ZipArchive;
using ornivel::test::RawZipEntry;
using ornivel::test::TempDir;
using ornivel::test::writeRawZip;
using Code = ZipArchive::ErrorCode;

namespace {

// The size is also the seed, so equal sizes give equal bytes and a failure repeats on the next
// run.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(size);
    for (char& b : bytes) b = char(generator.bounded(256));
    return bytes;
}

// A failed ASSERT here returns from the helper alone; the calling test goes on. An existing file
// is emptied first, since WriteOnly truncates.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder under root, hidden ones included, relative to root.
QStringList everythingUnder(const QString& root)
{
    QStringList found;
    // Links are listed but not entered, as FollowSymlinks is not set; System keeps dangling ones
    // in the list.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

// A success maps to 0, which lets a test compare codes without calling error() on a result that
// has none.
int errorCode(const ornivel::Result<QStringList>& result) { return result.isFailure() ? result.error().code : 0; }

struct StoredEntry { QString name; uLong method; };

// Reads the directory with minizip itself, so create is checked without relying on extract. An
// archive that cannot be opened gives an empty list.
std::vector<StoredEntry> listEntries(const QString& archive)
{
    std::vector<StoredEntry> entries;
    unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
    if (!zip) return entries;
    for (int s = unzGoToFirstFile(zip); s == UNZ_OK; s = unzGoToNextFile(zip)) {
        char name[512] = {};
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        entries.push_back({QString::fromUtf8(name), info.compression_method});
    }
    unzClose(zip);
    return entries;
}

// googletest builds a new fixture for each test, so no files carry over. dest() only names the
// folder and does not make it.
class ZipArchiveTest : public ::testing::Test {
protected:
    TempDir temp;
    QString dest() const { return temp.path("out"); }
};

TEST_F(ZipArchiveTest, StoresFilesUncompressedUnderTheirNamesAndUnpacksThemWhole)
{
    const QStringList files = {temp.path("in/id_1.jpg"), temp.path("in/sub/id_2.jpg"), temp.path("in/empty.jpg")};
    // A large, a tiny and an empty file; the empty one must still get an entry and come back as a
    // file.
    const QList<QByteArray> contents = {randomBytes(300'000), randomBytes(17), QByteArray()};
    for (int i = 0; i < files.size(); ++i) writeFile(files[i], contents[i]);

    const QString archive = temp.path("docs/id_archive.zip");
    ASSERT_TRUE(ZipArchive::create(archive, files).isSuccess());

    const auto entries = listEntries(archive);
    ASSERT_EQ(entries.size(), 3u);
    // Only the last part of each path is kept: in/sub/id_2.jpg becomes id_2.jpg, in the order the
    // files were passed.
    const QStringList expectedNames = {"id_1.jpg", "id_2.jpg", "empty.jpg"};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expectedNames[int(i)]);
        EXPECT_EQ(entries[i].method, 0u) << "entries are stored, not deflated";
    }
    EXPECT_EQ(everythingUnder(temp.path("docs")), QStringList{"id_archive.zip"}) << "no partial file left";

    // An independent reader accepts the archive.
    QProcess unzipTool;
    unzipTool.start("unzip", {"-tq", archive});
    ASSERT_TRUE(unzipTool.waitForFinished(30'000));
    EXPECT_EQ(unzipTool.exitCode(), 0) << unzipTool.readAllStandardOutput().toStdString();

    const auto extracted = ZipArchive::extract(archive, dest());
    ASSERT_TRUE(extracted.isSuccess()) << extracted.error().message.toStdString();
    ASSERT_EQ(extracted.value().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(extracted.value()[i], dest() + "/" + expectedNames[i]);
        EXPECT_EQ(readFile(extracted.value()[i]), contents[i]);
    }
    EXPECT_EQ(everythingUnder(dest()), (QStringList{"empty.jpg", "id_1.jpg", "id_2.jpg"})) << "staging folder removed";
}

TEST_F(ZipArchiveTest, FailedCreationLeavesTheOlderArchiveAsItWas)
{
    writeFile(temp.path("a/x.jpg"), "one");
    writeFile(temp.path("b/x.jpg"), "two");
    const QString archive = temp.path("docs/out.zip");
    // The target holds plain text rather than a zip, so any touch by a failed create shows up when
    // it is read back.
    writeFile(archive, "older archive");

    struct Case { QStringList files; Code code; };
    // A missing file follows a usable one, two folders each hold an x.jpg and would give one entry
    // name twice, and a folder is no source file.
    const Case cases[] = {
        {{temp.path("a/x.jpg"), temp.path("missing.jpg")}, Code::OpenFailed},
        {{temp.path("a/x.jpg"), temp.path("b/x.jpg")}, Code::DuplicateEntry},
        {{temp.path("a")}, Code::OpenFailed},
    };
    for (const Case& c : cases) {
        const auto result = ZipArchive::create(archive, c.files);
        ASSERT_TRUE(result.isFailure());
        EXPECT_EQ(result.error().code, int(c.code));
        EXPECT_EQ(result.error().domain, "archive");
    }
    EXPECT_EQ(readFile(archive), "older archive");
    EXPECT_EQ(everythingUnder(temp.path("docs")), QStringList{"out.zip"});
}

TEST_F(ZipArchiveTest, UnpacksDeflatedEntriesAndFoldersInArchiveOrder)
{
    const QString archive = temp.path("reply.zip");
    const QByteArray big = QByteArray(200'000, 'z') + randomBytes(1000);
    ASSERT_TRUE(writeRawZip(archive, {{"results/", {}}, {"results/b.png", big, true}, {"a.png", "tiny", true}}));

    const auto extracted = ZipArchive::extract(archive, dest());
    ASSERT_TRUE(extracted.isSuccess()) << extracted.error().message.toStdString();
    // The folder entry adds no item to the returned list. The two files come back as archived,
    // results/b.png before a.png, which sorting would reverse.
    EXPECT_EQ(extracted.value(), (QStringList{dest() + "/results/b.png", dest() + "/a.png"}));
    EXPECT_EQ(readFile(dest() + "/results/b.png"), big);
    EXPECT_EQ(readFile(dest() + "/a.png"), "tiny");
}

TEST_F(ZipArchiveTest, RefusesEntriesThatWouldLeaveTheDestinationAndWritesNothing)
{
    struct Case { const char* label; RawZipEntry hostile; };
    // Each destination lies one level below the temporary folder, so ../evil.png would land in
    // that folder. The link target ../../ reaches one level further, so link/evil.png would land
    // beside it.
    const Case cases[] = {
        {"parent", {"../evil.png", "evil"}},
        {"nested parent", {"sub/../../evil.png", "evil"}},
        {"absolute", {QFile::encodeName(temp.path("evil.png")), "evil"}},
        {"backslash", {"..\\evil.png", "evil"}},
        {"drive letter", {"C:/evil.png", "evil"}},
        {"symlink out", {"link", "../../", false, true}},
        {"symlink in", {"link", "good.png", false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString archive = temp.path("hostile.zip");
        QFile::remove(archive);
        // A good entry on either side shows that nothing partial is written either.
        ASSERT_TRUE(writeRawZip(archive, {{"good.png", "fine"}, c.hostile, {"link/evil.png", "evil"}}));
        const QString destination = temp.path(QString("out-%1").arg(c.label).replace(' ', '-'));

        const auto result = ZipArchive::extract(archive, destination);
        EXPECT_EQ(errorCode(result), int(Code::UnsafeEntry));
        EXPECT_TRUE(everythingUnder(destination).isEmpty()) << everythingUnder(destination).join(", ").toStdString();
    }
    const QStringList outside = everythingUnder(temp.path());
    // This looks for evil.png directly in the temporary folder; the next check looks for any path
    // with evil in it from the folder above downwards.
    EXPECT_FALSE(outside.contains("evil.png"));
    EXPECT_TRUE(everythingUnder(QFileInfo(temp.path()).path()).filter("evil").isEmpty());
}

TEST_F(ZipArchiveTest, RefusesToWriteThroughALinkAlreadyInTheDestination)
{
    QDir().mkpath(temp.path("elsewhere"));
    QDir().mkpath(dest());
    // The entry names themselves are plain relative ones. What leads outside is the folder link on
    // disk, hence WriteFailed and not UnsafeEntry.
    ASSERT_TRUE(QFile::link(temp.path("elsewhere"), dest() + "/sub"));
    const QString archive = temp.path("reply.zip");
    ASSERT_TRUE(writeRawZip(archive, {{"first.png", "1"}, {"sub/evil.png", "evil"}}));

    EXPECT_EQ(errorCode(ZipArchive::extract(archive, dest())), int(Code::WriteFailed));
    EXPECT_TRUE(everythingUnder(temp.path("elsewhere")).isEmpty());
    EXPECT_EQ(everythingUnder(dest()), QStringList{"sub"}) << "the file moved before the refusal is taken back";
}

TEST_F(ZipArchiveTest, TruncatedOrDamagedArchivesFailAndKeepExistingFiles)
{
    // The archive has an a.png too, and extract replaces files by default, so the old text
    // survives only if the damage is found first or the replacement is undone.
    writeFile(dest() + "/a.png", "existing");
    const QString whole = temp.path("whole.zip");
    const QByteArray payload = randomBytes(50'000);
    ASSERT_TRUE(writeRawZip(whole, {{"a.png", payload}, {"b.png", payload, true}}));
    const QByteArray bytes = readFile(whole);

    // An entry's local header takes 30 bytes plus the 5 of its name. a.png's data thus runs from
    // offset 35 to 50,034, and b.png's stream starts at 50,070, which puts offset 50,200 130 bytes
    // into it.
    QByteArray flippedStored = bytes;
    flippedStored[100] = char(flippedStored[100] ^ 0x55);          // inside a.png's stored data
    QByteArray flippedDeflated = bytes;
    flippedDeflated[50'200] = char(flippedDeflated[50'200] ^ 0x55); // inside b.png's deflate stream

    struct Case { const char* label; QByteArray data; };
    const Case cases[] = {
        {"half", bytes.left(bytes.size() / 2)},
        {"end of directory cut", bytes.left(bytes.size() - 5)},
        {"empty file", QByteArray()},
        {"not a zip", "PK\x03\x04 just some text"},
        {"stored data damaged", flippedStored},
        {"deflated data damaged", flippedDeflated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString archive = temp.path("broken.zip");
        QFile::remove(archive);
        writeFile(archive, c.data);
        const auto result = ZipArchive::extract(archive, dest());
        EXPECT_EQ(errorCode(result), int(Code::Corrupt));
        EXPECT_EQ(everythingUnder(dest()), QStringList{"a.png"});
        EXPECT_EQ(readFile(dest() + "/a.png"), "existing");
    }
    EXPECT_EQ(errorCode(ZipArchive::extract(temp.path("absent.zip"), dest())), int(Code::OpenFailed));
}

TEST_F(ZipArchiveTest, AnArchiveWithNoEntriesIsWholeAndUnpacksToNothing)
{
    // The end record alone: a 4-byte signature and 18 zero bytes. Bytes 8 and 10 start the two
    // entry counts, and byte 20 starts the comment length, so setting it to 3 and adding abc gives
    // a valid 25-byte archive.
    const QByteArray empty = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    QByteArray commented = empty;
    commented[20] = 3;
    commented += "abc";
    QByteArray claimsOne = empty;
    claimsOne[8] = claimsOne[10] = 1;
    const struct {
        const char* label;
        QByteArray data;
        bool whole;
    } cases[] = {
        {"the 22-byte archive", empty, true},
        {"with a comment", commented, true},
        {"a comment longer than the file", empty.left(20) + QByteArray("\x09\0", 2), false},
        {"claiming an entry it does not hold", claimsOne, false},
        {"cut", empty.left(21), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString archive = temp.path("empty.zip");
        QFile::remove(archive);
        writeFile(archive, c.data);
        const QString into = temp.path(QStringLiteral("out-") + QString::fromLatin1(c.label));
        const auto result = ZipArchive::extract(archive, into);
        EXPECT_EQ(result.isSuccess(), c.whole) << (result.isFailure() ? result.error().message.toStdString() : "");
        // Success still makes the destination folder, though there is nothing to put into it.
        if (c.whole) {
            EXPECT_TRUE(result.value().isEmpty());
            EXPECT_TRUE(QFileInfo(into).isDir());
        } else {
            EXPECT_EQ(errorCode(result), int(Code::Corrupt));
        }
    }
}

TEST_F(ZipArchiveTest, CapsEntryCountAndUnpackedSize)
{
    const QString archive = temp.path("many.zip");
    ASSERT_TRUE(writeRawZip(archive, {{"1.png", "12345"}, {"2.png", "12345"}, {"3.png", QByteArray(1'000'000, 'x'), true}}));

    ZipArchive::ExtractOptions fewEntries;
    fewEntries.maxEntries = 2;
    EXPECT_EQ(errorCode(ZipArchive::extract(archive, dest(), fewEntries)), int(Code::TooManyEntries));

    ZipArchive::ExtractOptions small;
    // The entries unpack to 5 + 5 + 1,000,000 = 1,000,010 bytes. A cap one byte lower refuses
    // them, and a cap of exactly that size passes.
    small.maxUnpackedBytes = 1'000'009;
    EXPECT_EQ(errorCode(ZipArchive::extract(archive, dest(), small)), int(Code::TooLarge));
    small.maxUnpackedBytes = 1'000'010;
    EXPECT_TRUE(ZipArchive::extract(archive, dest(), small).isSuccess());
    // The total cap still holds the value that just passed, so only the entry cap, one byte under
    // 3.png's size, can refuse.
    small.maxEntryBytes = 999'999;
    EXPECT_EQ(errorCode(ZipArchive::extract(archive, dest(), small)), int(Code::TooLarge));
}

TEST_F(ZipArchiveTest, ABombFailsAtOnceWithTheDefaultCaps)
{
    // Zeros deflate a thousandfold: each archive is small, and states its true unpacked size.
    const QByteArray zeros(int(ZipArchive::defaultMaxEntryBytes / 5 * 4), '\0');
    const std::vector<RawZipEntry> oneHuge = {{"a.png", QByteArray(int(ZipArchive::defaultMaxEntryBytes) + 1, '\0'), true}};
    std::vector<RawZipEntry> manyLarge;
    // Each entry stays at about four fifths of the entry cap, so the total must be what refuses.
    // The loop ends once i entries exceed the total cap: were that ten times zeros.size(), i would
    // run from 0 to 10 and add 11.
    for (int i = 0; i * zeros.size() <= ZipArchive::defaultMaxUnpackedBytes; ++i)
        manyLarge.push_back({QByteArray::number(i) + ".png", zeros, true});
    for (const auto& entries : {oneHuge, manyLarge}) {
        const QString archive = temp.path("bomb.zip");
        ASSERT_TRUE(writeRawZip(archive, entries));
        EXPECT_LT(QFileInfo(archive).size(), 2'000'000);
        EXPECT_EQ(errorCode(ZipArchive::extract(archive, dest())), int(Code::TooLarge)) << entries.size();
        EXPECT_TRUE(everythingUnder(dest()).isEmpty());
    }
}

TEST_F(ZipArchiveTest, OverwriteFlagDecidesWhetherExistingFilesAreReplaced)
{
    const QString archive = temp.path("reply.zip");
    ASSERT_TRUE(writeRawZip(archive, {{"a.png", "new a"}, {"b.png", "new b"}}));
    writeFile(dest() + "/a.png", "old a");

    ZipArchive::ExtractOptions keep;
    keep.overwrite = false;
    // With overwrite off, a file already there is passed over without an error and left out of the
    // returned list.
    const auto kept = ZipArchive::extract(archive, dest(), keep);
    ASSERT_TRUE(kept.isSuccess());
    EXPECT_EQ(kept.value(), QStringList{dest() + "/b.png"});
    EXPECT_EQ(readFile(dest() + "/a.png"), "old a");

    ASSERT_TRUE(ZipArchive::extract(archive, dest()).isSuccess());
    EXPECT_EQ(readFile(dest() + "/a.png"), "new a");
}

TEST_F(ZipArchiveTest, RefusesEncryptedEntries)
{
    const QString archive = temp.path("locked.zip");
    // The first entry needs no password, so the empty destination shows that one locked entry
    // stops the whole archive.
    ASSERT_TRUE(writeRawZip(archive, {{"a.png", "open"}, {"b.png", "secret picture", true, false, "pw"}}));
    EXPECT_EQ(errorCode(ZipArchive::extract(archive, dest())), int(Code::Encrypted));
    EXPECT_TRUE(everythingUnder(dest()).isEmpty());
}

} // namespace
