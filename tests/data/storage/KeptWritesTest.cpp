// Writes kept for a held database, across the end of a run and the next start, and the reads
// that show them meanwhile.
#include "data/storage/KeptWritesJournal.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "data/storage/StoredFavouriteModel.h"
#include "data/storage/StoredKeptWriteMark.h"
#include "data/storage/StoredPromptData.h"
#include "platform/dispatch/ManualClockScope.h"
#include "tests/data/storage/StorageFixture.h"
#include "tests/data/storage/SlowDisk.h"
#include "tests/data/storage/StorageRun.h"
#include "tests/platform/objectstore/RawSqlite.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <memory>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ornivel {
namespace {

using AppRun = test::StorageRun;

StoredFavouriteModel favourite(qint64 id)
{
    Model model;
    model.id = id;
    model.name = QStringLiteral("Model %1").arg(id);
    return StoredFavouriteModel(model, QStringLiteral("textToImage"));
}

class KeptWritesTest : public test::StorageFixture {
protected:
    std::unique_ptr<AppRun> start() { return std::make_unique<AppRun>(databasePath(), [this] { return tick(); }); }

    // Another program's write transaction on the database, for as long as the object lives.
    std::unique_ptr<test::RawSqlite> hold()
    {
        auto other = std::make_unique<test::RawSqlite>(databasePath());
        EXPECT_TRUE(other->execute(QStringLiteral("BEGIN EXCLUSIVE"))) << other->lastError().toStdString();
        return other;
    }

    // The delete of a history entry stored before, a new entry and a favourite, each kept; the
    // favourite last, as an add without a key shows when it is made twice.
    void keepThree(AppRun& run)
    {
        run.factory.deletePrompt(run.factory.getPrompts(QStringLiteral("a harbour")).value(0));
        run.prompts.savePrompt(QStringLiteral("a lighthouse"));
        run.manager.write(WriteBatch().add(favourite(7)), QStringLiteral("saveFavouriteModel(_:featureType:)"));
        EXPECT_EQ(run.manager.pendingWrites(), 3);
    }

    // Each of the three is in the database once.
    void expectThreeOnce()
    {
        test::RawSqlite raw(databasePath());
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredFavouriteModel WHERE modelIdentifier = 7")), 1) << "made once, not again";
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredPromptData WHERE promptText = 'a lighthouse'")), 1);
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredPromptData WHERE promptText = 'a harbour'")), 0);
        EXPECT_EQ(KeptWritesJournal::find(databasePath()), QStringList()) << "no journal is left";
    }

    QString journalOf(const QStringList& except = {})
    {
        for (const QString& path : KeptWritesJournal::find(databasePath()))
            if (!except.contains(path)) return path;
        return {};
    }
};

// A kill that comes after the writes were made and before their journal was removed: the next
// start reads the journal again and makes none of them twice.
TEST_F(KeptWritesTest, AWriteMadeBeforeItsJournalWentIsNotMadeAgain)
{
    ManualClockScope scheduler;
    {
        auto run = start();
        run->prompts.savePrompt(QStringLiteral("a harbour"));
        auto other = hold();
        keepThree(*run);
        const QString journal = run->manager.journalPath();
        ASSERT_TRUE(QFile::copy(journal, dir.path(QStringLiteral("journal"))));
        other.reset();
        scheduler.clock().advance(PendingWrites::kLongestRetrySeconds);
        EXPECT_EQ(run->manager.pendingWrites(), 0);
        EXPECT_FALSE(QFile::exists(journal));
        test::RawSqlite raw(databasePath());
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredKeptWriteMark")), 0) << "the run's mark went with its journal";
        // The state a kill just after the last write leaves: its mark made, the journal still there.
        const QList<ObjectSchema> classes = DatabaseConfiguration::classes();
        const auto contents = KeptWritesJournal::read(dir.path(QStringLiteral("journal")), classes, nullptr);
        ASSERT_TRUE(contents && contents->entries.size() == 3);
        const KeptWritesJournal::Entry& last = contents->entries.last();
        ASSERT_TRUE(run->manager.database()->write([&](WriteTransaction& transaction) {
            transaction.addOrUpdate(StoredKeptWriteMark{last.origin, last.sequence});
        }).isSuccess());
        ASSERT_TRUE(QFile::copy(dir.path(QStringLiteral("journal")), journal));
    }
    {
        // A later run that ended with two favourites kept and none made.
        auto later = start();
        auto other = hold();
        for (const qint64 id : {8, 9}) later->manager.write(WriteBatch().add(favourite(id)), QStringLiteral("saveFavouriteModel(_:featureType:)"));
        EXPECT_EQ(later->manager.finishWrites(), 0);
    }
    auto next = start();
    diagnostics.clear();
    EXPECT_FALSE(next->manager.resumeKeptWrites().any());
    expectThreeOnce();
    test::RawSqlite raw(databasePath());
    EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredFavouriteModel WHERE modelIdentifier IN (8, 9)")), 2);
    EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredKeptWriteMark")), 0) << "the marks go with the journals";
    EXPECT_EQ(diagnostics.filter(QStringLiteral("made 2 changes")).size(), 1) << "the start counts the changes it made, not those it skipped\n"
                                                                             << diagnostics.join(u'\n').toStdString();
}

// A file the program cannot remove, for as long as the object lives (an immutable file: a
// folder without write permission would stop the database too).
class Unremovable {
public:
    explicit Unremovable(const QString& path) : m_path(path) { m_set = setFlag(true); }
    ~Unremovable() { release(); }
    bool isSet() const { return m_set; }
    void release()
    {
        if (m_set) setFlag(false);
        m_set = false;
    }

private:
    bool setFlag(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    QString m_path;
    bool m_set = false;
};

// A journal whose writes were all made but that cannot be removed keeps their marks: the next
// start, which cannot remove it either, and the one after make none of them again.
TEST_F(KeptWritesTest, AJournalThatCannotBeRemovedHasItsWritesMadeOnce)
{
    ManualClockScope scheduler;
    std::unique_ptr<Unremovable> stuck;
    {
        auto run = start();
        run->prompts.savePrompt(QStringLiteral("a harbour"));
        auto other = hold();
        keepThree(*run);
        stuck = std::make_unique<Unremovable>(run->manager.journalPath());
        if (!stuck->isSet()) GTEST_SKIP() << "this user or file system cannot make a file immutable";
        other.reset();
        scheduler.clock().advance(PendingWrites::kLongestRetrySeconds);
        EXPECT_EQ(run->manager.pendingWrites(), 0);
        EXPECT_TRUE(QFile::exists(run->manager.journalPath()));
    }
    for (const bool removable : {false, true}) {
        SCOPED_TRACE(removable ? "the start after, which removes it" : "the next start, which cannot remove it");
        if (removable) stuck->release();
        auto next = start();
        diagnostics.clear();
        next->manager.resumeKeptWrites();
        test::RawSqlite raw(databasePath());
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredFavouriteModel WHERE modelIdentifier = 7")), 1) << "made once, not again";
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredPromptData WHERE promptText = 'a lighthouse'")), 1);
        EXPECT_EQ(diagnostics.filter(QStringLiteral("made 0 changes")).size(), 1) << diagnostics.join(u'\n').toStdString();
    }
    expectThreeOnce();
}

// The writes an earlier run kept come before this run's own, even while the database is still
// held at the start; a journal that cannot be read is set aside and said, the others made.
TEST_F(KeptWritesTest, EarlierRunsWritesComeFirstAndADamagedJournalIsSetAside)
{
    ManualClockScope scheduler;
    start()->manager.database();
    auto other = hold();
    {
        auto earlier = start();
        earlier->manager.write(WriteBatch().add(favourite(7)), QStringLiteral("saveFavouriteModel(_:featureType:)"));
        EXPECT_EQ(earlier->manager.finishWrites(), 0);
    }
    const QString kept = journalOf();
    ASSERT_FALSE(kept.isEmpty());
    const QStringList damaged{
        KeptWritesJournal::pathFor(databasePath(), QUuid::createUuid().toString(QUuid::WithoutBraces)),
        KeptWritesJournal::pathFor(databasePath(), QUuid::createUuid().toString(QUuid::WithoutBraces)),
    };
    const QList<QByteArray> contents{
        QByteArrayLiteral("{\"version\":1,\"since\":\"0\",\"writes\":[{\"origin\""),
        QByteArrayLiteral("{\"version\":1,\"since\":\"0\",\"writes\":[{\"origin\":\"x\",\"sequence\":\"1\",\"changes\":"
                          "[{\"kind\":\"add\",\"class\":\"NoSuchClass\",\"row\":{}}]}]}"),
    };
    for (int i = 0; i < damaged.size(); ++i) {
        QFile file(damaged[i]);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents[i]);
    }

    auto run = start();
    diagnostics.clear();
    const EarlierChangesNotMade notMade = run->manager.resumeKeptWrites();
    EXPECT_EQ(notMade.unreadJournals, 2) << "the start says that changes were not made";
    EXPECT_EQ(notMade.counted, 0);
    EXPECT_EQ(run->manager.pendingWrites(), 1) << "the earlier run's write waits for the database";
    EXPECT_EQ(diagnostics.filter(QStringLiteral("set aside")).size(), 2) << diagnostics.join(u'\n').toStdString();
    for (const QString& path : damaged) {
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(QDir(dir.path(QStringLiteral("Documents"))).entryList({QFileInfo(path).fileName() + QStringLiteral(".corrupt-*")}).size(), 1);
    }
    // This run takes the favourite off again: after the earlier run's add, so none is left.
    run->manager.write(WriteBatch().removeAll<StoredFavouriteModel>(ObjectQuery().where(QStringLiteral("modelIdentifier"), qint64(7))),
                       QStringLiteral("removeFavouriteModel(_:featureType:)"));
    EXPECT_TRUE(run->manager.objects<StoredFavouriteModel>(ObjectQuery(), QStringLiteral("test")).isEmpty());
    other.reset();
    scheduler.clock().advance(PendingWrites::kLongestRetrySeconds);
    EXPECT_EQ(run->manager.pendingWrites(), 0);
    test::RawSqlite raw(databasePath());
    EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredFavouriteModel")), 0);
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_EQ(KeptWritesJournal::find(databasePath()), QStringList());
}

// A journal that the build before this one left, one document holding every write, is made as
// this build's own are: a change of the journal's form loses no change kept under the old one.
TEST_F(KeptWritesTest, AJournalAnEarlierBuildLeftIsMade)
{
    ManualClockScope scheduler;
    start()->manager.database();
    const QString origin = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QJsonObject write{{QStringLiteral("origin"), origin},
                            {QStringLiteral("sequence"), QStringLiteral("1")},
                            {QStringLiteral("function"), QStringLiteral("saveFavouriteModel(_:featureType:)")},
                            {QStringLiteral("changes"), WriteBatch().add(favourite(7)).toJson()}};
    const QJsonObject document{{QStringLiteral("version"), 1}, {QStringLiteral("since"), QStringLiteral("0")},
                               {QStringLiteral("writes"), QJsonArray{write}}};
    {
        QFile file(KeptWritesJournal::pathFor(databasePath(), origin));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(document).toJson(QJsonDocument::Compact));
    }

    auto run = start();
    const EarlierChangesNotMade notMade = run->manager.resumeKeptWrites();
    EXPECT_EQ(notMade.unreadJournals, 0) << diagnostics.join(u'\n').toStdString();
    EXPECT_EQ(notMade.counted, 0);
    test::RawSqlite raw(databasePath());
    EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredFavouriteModel WHERE modelIdentifier = 7")), 1);
    EXPECT_EQ(KeptWritesJournal::find(databasePath()), QStringList());
}

// While writes are kept, a page or a count shows them as the database will once they are made:
// every read taken while the database was held equals the same read once it was let go.
TEST_F(KeptWritesTest, PagesAndCountsShowTheKeptWritesAsTheDatabaseWill)
{
    ManualClockScope scheduler;
    auto run = start();
    const QDateTime base = now;
    // Forty entries, two by two stamped in one instant, so that the orders have ties to keep.
    ASSERT_TRUE(run->manager.database()->write([&](WriteTransaction& transaction) {
        for (int i = 0; i < 40; ++i)
            transaction.add(StoredPromptData(PromptData{QUuid::createUuid(), base.addSecs(i / 2), QStringLiteral("prompt %1").arg(i), std::nullopt}));
    }).isSuccess());
    const QList<StoredPromptData> stored = run->manager.objects<StoredPromptData>(ObjectQuery(), QStringLiteral("test"));
    const QString sort = QStringLiteral("creationTime");
    const auto newest = ObjectQuery::Ties::sortDirection;

    struct Read {
        const char* what;
        ObjectQuery query;
    };
    const QList<Read> reads{
        {"stored order", ObjectQuery()},
        {"stored order, a window", ObjectQuery().windowed(30, 15)},
        {"newest first, first page", ObjectQuery().sorted(sort, false, newest).windowed(0, 10)},
        {"newest first, a middle page", ObjectQuery().sorted(sort, false, newest).windowed(15, 10)},
        {"newest first, the last page", ObjectQuery().sorted(sort, false, newest).windowed(35, 10)},
        // Ending between two tied entries, such a window may show either (ObjectQuery): this one
        // ends after a pair.
        {"newest first, ties in stored order", ObjectQuery().sorted(sort, false).windowed(0, 11)},
        {"oldest first, first page", ObjectQuery().sorted(sort, true, newest).windowed(0, 10)},
        {"oldest first, the last page", ObjectQuery().sorted(sort, true, newest).windowed(32, 10)},
        {"newest first, after an entry", ObjectQuery().sorted(sort, false, newest).after(stored[20].id).windowed(0, 10)},
        {"oldest first, after an entry", ObjectQuery().sorted(sort, true, newest).after(stored[3].id).windowed(0, 10)},
        {"after a deleted entry", ObjectQuery().sorted(sort, false, newest).after(stored[39].id).windowed(0, 10)},
        {"after an entry stamped again", ObjectQuery().sorted(sort, false, newest).after(stored[21].id).windowed(0, 10)},
        {"one text", ObjectQuery().where(QStringLiteral("promptText"), QStringLiteral("prompt 21"))},
        {"a new text", ObjectQuery().where(QStringLiteral("promptText"), QStringLiteral("a lighthouse"))},
    };
    const auto idsOf = [](const QList<StoredPromptData>& prompts) {
        QStringList texts;
        for (const StoredPromptData& p : prompts) texts.append(p.promptText + u'@' + p.id.toString().left(5));
        return texts.join(QStringLiteral(", ")).toStdString();
    };

    QList<std::string> shown;
    QList<qint64> counted;
    {
        auto other = hold();
        // Deletes at the top, in the middle and at the end; entries new, tied with a stored one,
        // and one stored entry stamped again (it moves to the top).
        for (const int i : {39, 20, 0}) run->factory.deletePrompt(stored[i].toPromptData());
        run->prompts.savePrompt(QStringLiteral("a lighthouse"));
        run->manager.write(WriteBatch().add(StoredPromptData(PromptData{QUuid::createUuid(), base.addSecs(5), QStringLiteral("a tie"), std::nullopt})),
                           QStringLiteral("add(_:)"));
        run->prompts.updatePrompt(stored[21].toPromptData());
        ASSERT_EQ(run->manager.pendingWrites(), 6);
        for (const Read& read : reads) {
            shown.append(idsOf(run->manager.objects<StoredPromptData>(read.query, QStringLiteral("test"))));
            counted.append(run->manager.count<StoredPromptData>(read.query, QStringLiteral("test")));
        }
    }
    scheduler.clock().advance(PendingWrites::kLongestRetrySeconds);
    ASSERT_EQ(run->manager.pendingWrites(), 0);
    for (qsizetype i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(reads[i].what);
        EXPECT_EQ(shown[i], idsOf(run->manager.objects<StoredPromptData>(reads[i].query, QStringLiteral("test"))));
        EXPECT_EQ(counted[i], run->manager.count<StoredPromptData>(reads[i].query, QStringLiteral("test")));
    }
}

// Quick taps while the disk has not synced the journal yet: each tap's answer comes while its
// sync waits, and the journal, as a kill at that moment leaves it, holds every tap in the order
// of the taps, which the next start makes in that order.
TEST_F(KeptWritesTest, QuickTapsAreInTheJournalInTheirOrderBeforeTheDiskHasSyncedThem)
{
    ManualClockScope scheduler;
    const QString copy = dir.path(QStringLiteral("journal as a kill leaves it"));
    {
        auto run = start();
        auto other = hold();
        test::SlowDisk disk;
        const QString function = QStringLiteral("saveFavouriteModel(_:featureType:)");
        run->manager.write(WriteBatch().add(favourite(7)), function);
        run->manager.write(WriteBatch().removeAll<StoredFavouriteModel>(ObjectQuery().where(QStringLiteral("modelIdentifier"), qint64(7))),
                           QStringLiteral("removeFavouriteModel(_:featureType:)"));
        run->manager.write(WriteBatch().add(favourite(8)), function);
        EXPECT_EQ(disk.synced(), 0) << "the taps were answered before the disk synced";
        EXPECT_FALSE(disk.syncedOnTheMainThread()) << "the main thread waited for a sync";
        QList<qint64> shown;
        for (const StoredFavouriteModel& model : run->manager.objects<StoredFavouriteModel>(ObjectQuery(), QStringLiteral("test")))
            shown.append(model.modelIdentifier);
        EXPECT_EQ(shown, QList<qint64>{8}) << "the screen reads the taps as made";
        ASSERT_TRUE(QFile::copy(run->manager.journalPath(), copy));
        const QList<ObjectSchema> classes = DatabaseConfiguration::classes();
        const auto contents = KeptWritesJournal::read(copy, classes, nullptr);
        ASSERT_TRUE(contents);
        QList<qint64> sequences;
        for (const KeptWritesJournal::Entry& entry : contents->entries) sequences.append(entry.sequence);
        EXPECT_EQ(sequences, (QList<qint64>{1, 2, 3}));
        EXPECT_EQ(contents->entries.value(1).function, QStringLiteral("removeFavouriteModel(_:featureType:)"));
        disk.open();
        EXPECT_EQ(run->manager.finishWrites(), 0);
        EXPECT_EQ(disk.synced(), 3) << "each tap is synced, none twice";
        ASSERT_TRUE(QFile::remove(run->manager.journalPath()));
        ASSERT_TRUE(QFile::copy(copy, run->manager.journalPath()));
    }
    auto next = start();
    EXPECT_FALSE(next->manager.resumeKeptWrites().any());
    test::RawSqlite raw(databasePath());
    EXPECT_EQ(raw.integer(QStringLiteral("SELECT group_concat(modelIdentifier) = '8' FROM StoredFavouriteModel")), 1)
        << "the taps were made in their order";
    EXPECT_EQ(KeptWritesJournal::find(databasePath()), QStringList());
}

// A quit while the taps are on their way to the disk, the first one's sync failing: the quit
// waits for them, says the one the disk did not take and leaves it out of the journal, and the
// next start makes the others once and in their order.
TEST_F(KeptWritesTest, AQuitWhileTapsAreOnTheirWayToTheDiskLosesNoneAndMakesNoneTwice)
{
    ManualClockScope scheduler;
    QStringList refused;
    PendingWrites::setRefusalHandler([&](const QString& function, const PlatformError&) { refused << function; });
    {
        auto run = start();
        auto other = hold();
        test::SlowDisk disk(1);
        for (const qint64 id : {7, 8, 9})
            EXPECT_EQ(run->manager.write(WriteBatch().add(favourite(id)), QStringLiteral("tap %1").arg(id)), PendingWrites::Written::later);
        // Let go from elsewhere while the quit is under way: the quit itself cannot let it go.
        std::thread freeing([&disk] { disk.open(); });
        EXPECT_EQ(run->manager.finishWrites(), 0);
        freeing.join();
        EXPECT_EQ(disk.synced(), 3);
        EXPECT_EQ(refused, QStringList{QStringLiteral("tap 7")}) << "the change the disk did not take is said at the quit";
        EXPECT_TRUE(QFile::exists(run->manager.journalPath()));
    }
    PendingWrites::setRefusalHandler({});
    for (const char* which : {"the next start", "the start after"}) {
        SCOPED_TRACE(which);
        auto next = start();
        EXPECT_FALSE(next->manager.resumeKeptWrites().any());
        test::RawSqlite raw(databasePath());
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT group_concat(modelIdentifier) = '8,9' FROM (SELECT modelIdentifier FROM StoredFavouriteModel ORDER BY rowid)")), 1)
            << "made once, in order, without the change said not saved";
        EXPECT_EQ(KeptWritesJournal::find(databasePath()), QStringList());
    }
}

} // namespace
} // namespace ornivel
