/*
 * Drives AtomicFileWriter on a real disk and judges it by what the folder holds afterwards. The
 * tests use write() to replace a file at a known path and create() to make a new one under the
 * first free numbered name, from bytes or from a producer. The helpers above the tests read back
 * the three things compared: content, mode and folder listing. Failures are provoked with a file
 * size limit, taken names or a producer's own error, and the listing then shows whether a working
 * file stayed behind.
 */
#include "platform/files/AtomicFileWriter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

#include <sys/stat.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A file that cannot be opened gives a marker text, so a missing file never compares equal to an
// empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Returns void because gtest's ASSERT macros need it. A failed ASSERT leaves only this helper, not
// the test that called it.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky:
// 0100640 becomes 0640. A failed stat gives 0. Links are followed, so the mode is the target's.
unsigned modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0;
}

// Hidden brings in dot files and System brings in links that lead nowhere, so neither a leftover
// working file nor a dangling link escapes the listing. QDir sorts by name unless told otherwise,
// which lets the tests compare whole lists.
QStringList everythingIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(AtomicFileWriter, AFullDiskFailsAndLeavesTheOldFileAsItWas)
{
    // Below, around and above the 16 KB a buffered writer keeps until its commit.
    for (const qsizetype size : {qsizetype(3000), qsizetype(15'000), qsizetype(200'000)}) {
        SCOPED_TRACE(size);
        TempDir dir;
        const QString path = dir.path("values.json");
        put(path, "the old content");
        // Starts as a success, so the failure asserted below can only come from write(). It is
        // declared outside the inner scope to outlive the limit.
        Outcome<> written = Outcome<>::success({});
        {
            // The limit lies below the smallest size, 3000, so each round must run into it. The
            // inner scope confines it to the write; the checks run after it has ended.
            FileSizeLimit full(1024);
            ASSERT_TRUE(full.isActive());
            written = AtomicFileWriter::write(path, QByteArray(size, 'x'));
        }
        ASSERT_TRUE(written.isFailure());
        EXPECT_EQ(written.error().code, int(AtomicFileWriter::ErrorCode::WriteFailed));
        EXPECT_TRUE(written.error().message.contains(path)) << written.error().message.toStdString();
        EXPECT_EQ(contents(path), "the old content");
        EXPECT_EQ(everythingIn(dir.path()), QStringList{"values.json"}); // no partial file stays behind
    }
}

TEST(AtomicFileWriter, ReplacesWholeKeepingTheModeOfTheFileItReplaces)
{
    TempDir dir;
    // Neither folder is made beforehand; with default options write() has to create both.
    const QString path = dir.path("nested/folder/data.bin");
    const QByteArray bytes(100'000, '\x7f');
    ASSERT_TRUE(AtomicFileWriter::write(path, bytes).isSuccess());
    EXPECT_EQ(contents(path), bytes);

    // 0640 is neither the 0644 usual for new files under a umask of 022 nor the 0600 usual for
    // temporary files, so finding it again means it was carried over. The 5 new bytes replace
    // 100,000, so a leftover tail would show too.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(AtomicFileWriter::write(path, "short").isSuccess());
    EXPECT_EQ(contents(path), "short");
    EXPECT_EQ(modeOf(path), 0640u);

    AtomicFileWriter::Options secret;
    secret.permissions = 0600;
    ASSERT_TRUE(AtomicFileWriter::write(dir.path("secret"), "s", secret).isSuccess());
    EXPECT_EQ(modeOf(dir.path("secret")), 0600u);
    ASSERT_TRUE(AtomicFileWriter::write(dir.path("empty"), QByteArray()).isSuccess());
    EXPECT_EQ(QFileInfo(dir.path("empty")).size(), 0);
}

// Renaming a finished file over a link would replace the link itself. The test therefore checks
// both ends: link.json is still a link and real.json has the new content.
TEST(AtomicFileWriter, ALinkedFileIsReplacedWhereItLivesAndFoldersAreRefused)
{
    TempDir dir;
    put(dir.path("real.json"), "old");
    ASSERT_TRUE(QFile::link(dir.path("real.json"), dir.path("link.json")));
    ASSERT_TRUE(AtomicFileWriter::write(dir.path("link.json"), "new").isSuccess());
    EXPECT_TRUE(QFileInfo(dir.path("link.json")).isSymLink());
    EXPECT_EQ(contents(dir.path("real.json")), "new");

    ASSERT_TRUE(QDir().mkpath(dir.path("folder")));
    const auto refused = AtomicFileWriter::write(dir.path("folder"), "x");
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().code, int(AtomicFileWriter::ErrorCode::InvalidPath));

    // With createFolder off a missing parent is an error, where the default would have made it.
    AtomicFileWriter::Options noFolder;
    noFolder.createFolder = false;
    EXPECT_TRUE(AtomicFileWriter::write(dir.path("missing/file"), "x", noFolder).isFailure());
    EXPECT_TRUE(AtomicFileWriter::write(QString(), "x").isFailure());
}

TEST(AtomicFileWriter, ANewFileTakesTheFirstFreeNameAndNeverReplacesAnEntry)
{
    const auto name = [](int n) { return QStringLiteral("picture_%1.png").arg(n); };
    // Each taker occupies name(1) in its own way. The dangling link is the subtle one: an
    // existence test that follows links reports it as absent, although the name is taken.
    struct Case {
        const char* taker;  // what has the first name
        std::function<void(const QString& path, const QString& folder)> take;
    } cases[] = {
        {"a file", [](const QString& path, const QString&) { put(path, "mine"); }},
        {"a link that leads nowhere", [](const QString& path, const QString& folder) { QFile::link(folder + "/gone", path); }},
        {"a folder", [](const QString& path, const QString&) { QDir().mkpath(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taker);
        TempDir dir;
        const QString folder = dir.path("album");
        ASSERT_TRUE(QDir().mkpath(folder));
        c.take(folder + "/" + name(1), folder);
        // Taken after the first name is occupied, so the listing expected later is this one plus
        // the new file. Appending name(2) keeps the sort order, as picture_1.png comes before
        // picture_2.png.
        const QStringList before = everythingIn(folder);

        const Result<QString> created = AtomicFileWriter::create(folder, "picture", name, 3);
        ASSERT_TRUE(created.isSuccess()) << created.error().message.toStdString();
        EXPECT_EQ(created.value(), folder + "/" + name(2));
        EXPECT_EQ(contents(created.value()), "picture");
        EXPECT_EQ(everythingIn(folder), before + QStringList{name(2)}) << "the taken name is as it was, no working file is left";
    }

    TempDir dir;
    for (int n = 1; n <= 2; ++n) put(dir.path(name(n)), "mine");
    // Both names allowed by the last argument, 2, are taken, so create() has to fail instead of
    // going on to a third or overwriting one.
    const Result<QString> full = AtomicFileWriter::create(dir.path(), "picture", name, 2);
    ASSERT_TRUE(full.isFailure());
    EXPECT_EQ(everythingIn(dir.path()), (QStringList{name(1), name(2)}));
    EXPECT_EQ(contents(dir.path(name(1))), "mine");
}

TEST(AtomicFileWriter, ANewFileWrittenAsItIsMadeIsNamedOnlyWhole)
{
    const auto name = [](int n) { return QStringLiteral("picture_%1.jpg").arg(n); };
    // Pieces below, at and above what the writer gathers before each write into the file.
    const QList<QByteArray> pieces{"a", QByteArray(100'000, 'b'), QByteArray(1 << 18, 'c'), "d", QByteArray(700'000, 'e'), "f"};
    // The results of out.write() are ignored and success is returned regardless. In the full disk
    // case below, create() must therefore notice the failed write by itself.
    const AtomicFileWriter::Producer allPieces = [&](QIODevice& out) {
        for (const QByteArray& piece : pieces) out.write(piece);
        return Outcome<>::success({});
    };
    TempDir dir;
    const Result<QString> created = AtomicFileWriter::create(dir.path(), allPieces, name, 3);
    ASSERT_TRUE(created.isSuccess()) << created.error().message.toStdString();
    EXPECT_EQ(contents(created.value()), pieces.join());

    struct Case {
        const char* label;
        std::optional<rlim_t> limit;
        AtomicFileWriter::Producer produce;
        int code;
    };
    // The producer's error has to come back with its own code, 7, and not be turned into a
    // WriteFailed.
    const PlatformError ownError{"encoder", 7, "cannot encode"};
    const Case failures[] = {
        {"a full disk", 1024, allPieces, int(AtomicFileWriter::ErrorCode::WriteFailed)},
        {"a producer that fails", std::nullopt,
         [&](QIODevice& out) {
             out.write(QByteArray(5000, 'x'));
             return Outcome<>::failure(ownError);
         },
         ownError.code},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.label);
        TempDir empty;
        Result<QString> failed = Result<QString>::success({});
        {
            // The optional sets a limit only for a case that states one, and lifts it at the end
            // of the scope, before the folder is checked.
            std::optional<FileSizeLimit> full;
            if (c.limit) full.emplace(*c.limit);
            failed = AtomicFileWriter::create(empty.path(), c.produce, name, 3);
        }
        ASSERT_TRUE(failed.isFailure());
        EXPECT_EQ(failed.error().code, c.code) << failed.error().message.toStdString();
        EXPECT_EQ(everythingIn(empty.path()), QStringList{}) << "no working file is left";
    }
}
