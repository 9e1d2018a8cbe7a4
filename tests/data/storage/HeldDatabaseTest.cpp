/*
 * Checks what becomes of writes made while a second SQLite connection has the database locked.
 * Such a write is accepted, kept in a list of pending writes and in a journal file, included in
 * later reads, and retried on a timer until the lock is gone. The tests take the lock, make the
 * call a screen would make, let the lock go and move a manual clock on so that the retry runs.
 * What really reached the file is asked over a raw connection, because the app's own reads also
 * show what is still pending. The pending writes belong to one shared manager, so each round has
 * to end with none left for the next.
 */
#include "data/records/FeatureType.h"
#include "data/storage/DatabasePersistenceImp.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "data/storage/StoredStyle.h"
#include "platform/dispatch/ManualClockScope.h"
#include "tests/data/storage/StorageFixture.h"
#include "tests/platform/objectstore/RawSqlite.h"
#include "tests/platform/objectstore/SqliteWaits.h"
#include "tests/support/FileSizeLimit.h"

#include <QFile>

#include <functional>

namespace ornivel {
namespace {

const QString feature = rawValue(FeatureType::textToImage);

Model favouriteModel(qint64 id)
{
    Model m;
    m.id = id;
    m.name = QStringLiteral("Model %1").arg(id);
    return m;
}

Style catalogueStyle(qint64 id)
{
    Style s;
    s.id = id;
    s.style_name = QStringLiteral("Style %1").arg(id);
    return s;
}

QList<qint64> ids(const QList<Model>& models)
{
    QList<qint64> result;
    // A model's id is optional, unlike a style's, so an absent one is listed as -1, which matches
    // none of the ids used here.
    for (const Model& m : models) result.append(m.id.value_or(-1));
    return result;
}

QList<qint64> ids(const QList<Style>& styles)
{
    QList<qint64> result;
    for (const Style& s : styles) result.append(s.id);
    return result;
}

// Every kind of write the program makes, through the calls its screens make, while another
// program holds the database in a write of its own.
class HeldDatabaseTest : public test::StorageFixture {
protected:
    void SetUp() override
    {
        // Before the database is opened, so that its connection's waits are counted.
        ASSERT_GE(test::SqliteWaits::onFirstThread(), 0);
        // A failed ASSERT leaves SetUp at once and GoogleTest then skips the test body, so no test
        // runs without a usable count of waits.
        StorageFixture::SetUp();
    }

    // One row of the table the tests walk through: a state to start from, one write and two ways
    // to look at its effect. The read in shown goes through the app and so includes pending
    // writes, while the SQL in stored sees only the file and must give 0 until the write lands.
    // before may be empty, so it has to be tested before it is called.
    struct Kind {
        const char* what;
        std::function<void()> before;          // what stands in the database beforehand
        std::function<bool()> write;           // the write, as its screen asks for it
        std::function<bool()> shown;           // the screen's read shows the change
        QString stored;                        // SQL: 1 once the change is in the file
    };

    // Every kind, each from an empty database.
    QList<Kind> kinds()
    {
        // The lambdas use the fixture's members, so the list must not outlive the fixture. Most of
        // the SQL counts a whole table, so a row left over from an earlier entry would spoil a
        // later one. The catalogue entry checks the order too, by joining the ids sorted by
        // _order.
        return {
            {"a favourite model", {}, [&] { return favourites.saveFavouriteModel(favouriteModel(7), feature); },
             [&] { return ids(favourites.getFavouriteModels(feature)) == QList<qint64>{7}; },
             "SELECT count(*) = 1 FROM StoredFavouriteModel WHERE modelIdentifier = 7"},
            {"a favourite model taken off", [&] { favourites.saveFavouriteModel(favouriteModel(8), feature); },
             [&] { return favourites.removeFavouriteModel(favouriteModel(8), feature); },
             [&] { return favourites.getFavouriteModels(feature).isEmpty(); },
             "SELECT count(*) = 0 FROM StoredFavouriteModel"},
            {"a favourite style", {}, [&] { return favourites.saveFavouriteStyle(catalogueStyle(3), feature); },
             [&] { return ids(favourites.getFavouriteStyles(feature)) == QList<qint64>{3}; },
             "SELECT count(*) = 1 FROM StoredFavouriteStyle"},
            {"a negative prompt saved to the list", {}, [&] { return storage.saveNegativePrompt(kept); },
             [&] { return storage.getNegativePrompts(QStringLiteral("blurry")).size() == 1; },
             "SELECT count(*) = 1 FROM StoredNegativePromptData"},
            {"a negative prompt saved again, with new tags", [&] { storage.saveNegativePrompt(kept); },
             [&] {
                 // A new id but the text of the entry already stored. The save must find that
                 // entry by its text and change its tags, so one row remains, still under kept.id,
                 // and not two.
                 return storage.saveNegativePrompt(NegativePromptData{QUuid::createUuid(), now, {QStringLiteral("noise")}, QStringLiteral("blurry")});
             },
             [&] {
                 const QList<NegativePromptData> found = storage.getNegativePrompts(QStringLiteral("blurry"));
                 return found.size() == 1 && found[0].id == kept.id && found[0].tags == QStringList{QStringLiteral("noise")};
             },
             "SELECT count(*) = 1 FROM StoredNegativePromptData WHERE tags LIKE '%noise%'"},
            {"a negative prompt deleted", [&] { storage.saveNegativePrompt(kept); },
             [&] { return storage.deleteNegativePrompt(kept); },
             [&] { return storage.getAllNegativePrompts(QStringLiteral("creationTime"), false).isEmpty(); },
             "SELECT count(*) = 0 FROM StoredNegativePromptData"},
            {"a prompt of the history", {}, [&] { PromptHistoryManager::shared().savePrompt(QStringLiteral("a lighthouse")); return true; },
             [&] { return storage.countPrompts() == 1 && storage.getPrompts(QStringLiteral("a lighthouse")).size() == 1; },
             "SELECT count(*) = 1 FROM StoredPromptData"},
            {"a history row deleted", [&] { PromptHistoryManager::shared().savePrompt(QStringLiteral("a harbour")); },
             [&] { return storage.deletePrompt(storage.getPrompts(QStringLiteral("a harbour")).value(0)); },
             [&] {
                 // Both the count and the sorted list are asked, as each has to leave out a row
                 // whose deletion is still pending.
                 return storage.countPrompts() == 0 && storage.getPrompts(QStringLiteral("creationTime"), false, 0, 10).isEmpty();
             },
             "SELECT count(*) = 0 FROM StoredPromptData"},
            {"a catalogue copy", [&] { StoredStyle::replaceAll({catalogueStyle(1)}); },
             [&] { return StoredStyle::replaceAll({catalogueStyle(2), catalogueStyle(3)}); },
             [&] { return ids(StoredStyle::loadAll()) == QList<qint64>{2, 3}; },
             "SELECT group_concat(id) = '2,3' FROM (SELECT id FROM StoredStyle ORDER BY _order)"},
        };
    }

    void clear()
    {
        // Deletes past the app, over a connection of its own, so it has to run while nobody holds
        // the lock and nothing is pending: a held database would refuse it, and a pending write
        // would bring a row back afterwards. The tables listed must cover those that kinds()
        // writes to.
        test::RawSqlite raw(databasePath());
        for (const char* table : {"StoredFavouriteModel", "StoredFavouriteStyle", "StoredNegativePromptData", "StoredPromptData", "StoredStyle"})
            ASSERT_TRUE(raw.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)))) << raw.lastError().toStdString();
    }

    DatabasePersistenceImp favourites;
    LocalStorageFactory& storage = LocalStorageFactory::shared();
    // One record for the whole test, so that later saves can clash with it on purpose, either by
    // its text "blurry" or by its id.
    NegativePromptData kept{QUuid::createUuid(), now, {QStringLiteral("blur")}, QStringLiteral("blurry")};
};

TEST_F(HeldDatabaseTest, EveryWriteIsKeptWhileAnotherProgramHoldsTheDatabaseAndWrittenOnceItLetsGo)
{
    // Retries run on this clock, which moves only through advance(), so the test decides when one
    // happens. It has to be in place before the first kept write sets a retry.
    ManualClockScope scheduler;
    LocalStorageManager& manager = LocalStorageManager::shared();
    ASSERT_NE(manager.database(), nullptr);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.what);
        test::RawSqlite raw(databasePath());
        clear();
        if (kind.before) kind.before();
        ASSERT_EQ(manager.pendingWrites(), 0);

        {
            // BEGIN EXCLUSIVE takes the lock at once, not at the first write, so from here until
            // the ROLLBACK no other connection can write.
            test::RawSqlite other(databasePath());
            ASSERT_TRUE(other.execute(QStringLiteral("BEGIN EXCLUSIVE"))) << other.lastError().toStdString();
            // Noted once the lock is held and compared after the write, the read and a failed
            // retry, so none of the three may have sat in SQLite's busy wait.
            const int waits = test::SqliteWaits::onFirstThread();
            EXPECT_TRUE(kind.write()) << "the write is taken, not refused";
            EXPECT_EQ(manager.pendingWrites(), 1);
            EXPECT_TRUE(kind.shown()) << "the screen reads back what it wrote";
            // Still held: the retry fails at once and is tried again later.
            scheduler.clock().advance(PendingWrites::kFirstRetrySeconds);
            // The failed retry must leave the list as it was: 0 would mean the write was dropped,
            // 2 that it was queued a second time.
            EXPECT_EQ(manager.pendingWrites(), 1);
            EXPECT_EQ(test::SqliteWaits::onFirstThread(), waits) << "the main thread waited for the other program";
            ASSERT_TRUE(other.execute(QStringLiteral("ROLLBACK")));
        }
        // This connection knows nothing of the pending list, so it gives 0 although shown() was
        // already true, and 1 only after the retry below.
        EXPECT_EQ(raw.integer(kind.stored), 0) << "nothing was written while the database was held";
        // The wait between retries may have grown after the failed one. Advancing by the longest
        // wait reaches the next attempt however far it has grown.
        scheduler.clock().advance(PendingWrites::kLongestRetrySeconds);
        EXPECT_EQ(manager.pendingWrites(), 0);
        EXPECT_EQ(raw.integer(kind.stored), 1) << raw.lastError().toStdString();
        EXPECT_TRUE(kind.shown());
    }
}

// While another program holds the database, a write the disk cannot keep (it is full) is not
// kept in memory alone, to be lost at the program's end: it is refused and said like one the
// database refuses, and the screen reads what is stored. A write kept before it stays kept.
TEST_F(HeldDatabaseTest, EveryWriteTheDiskCannotKeepWhileTheDatabaseIsHeldIsRefusedAndSaid)
{
    ManualClockScope scheduler;
    LocalStorageManager& manager = LocalStorageManager::shared();
    ASSERT_NE(manager.database(), nullptr);
    QStringList refused;
    PendingWrites::setRefusalHandler([&](const QString& function, const PlatformError&) { refused << function; });
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.what);
        test::RawSqlite raw(databasePath());
        clear();
        if (kind.before) kind.before();
        // Cleared after before() has run, so that the one refusal expected below can only come
        // from the write under test.
        refused.clear();
        {
            test::RawSqlite other(databasePath());
            ASSERT_TRUE(other.execute(QStringLiteral("BEGIN EXCLUSIVE"))) << other.lastError().toStdString();
            {
                // A small limit on file size plays the full disk: a kept write cannot be put into
                // the journal. It ends with this block, so the reads and the ROLLBACK that follow
                // run without it.
                const test::FileSizeLimit full(16);
                ASSERT_TRUE(full.isActive());
                // The result is not checked, because not every entry reports a refusal that way:
                // the one for the prompt history returns true in any case. The handler's list is
                // what counts.
                kind.write();
            }
            EXPECT_EQ(refused.size(), 1) << "the change that cannot be kept is said";
            EXPECT_EQ(manager.pendingWrites(), 0) << "nothing is kept in memory alone";
            EXPECT_FALSE(kind.shown()) << "the screen reads what is stored";
            // A journal left behind would let the next start make a change that was already
            // reported as refused.
            EXPECT_FALSE(QFile::exists(manager.journalPath()));
            ASSERT_TRUE(other.execute(QStringLiteral("ROLLBACK")));
        }
        scheduler.clock().advance(PendingWrites::kLongestRetrySeconds);
        EXPECT_EQ(raw.integer(kind.stored), 0) << "a change said not saved is not made later";
    }

    // Model 1 is kept while the journal can still be written, model 2 comes when it cannot.
    // Refusing 2 must not damage the entry for 1, so the reads give 1 during the lock and again
    // after the retry.
    clear();
    refused.clear();
    {
        test::RawSqlite other(databasePath());
        ASSERT_TRUE(other.execute(QStringLiteral("BEGIN EXCLUSIVE")));
        EXPECT_TRUE(favourites.saveFavouriteModel(favouriteModel(1), feature));
        {
            const test::FileSizeLimit full(16);
            EXPECT_FALSE(favourites.saveFavouriteModel(favouriteModel(2), feature));
        }
        EXPECT_EQ(refused.size(), 1);
        EXPECT_EQ(ids(favourites.getFavouriteModels(feature)), QList<qint64>{1}) << "the write kept before stays kept";
        ASSERT_TRUE(other.execute(QStringLiteral("ROLLBACK")));
    }
    scheduler.clock().advance(PendingWrites::kLongestRetrySeconds);
    EXPECT_EQ(manager.pendingWrites(), 0);
    EXPECT_EQ(ids(favourites.getFavouriteModels(feature)), QList<qint64>{1});
    // The handler refers to the local list, so it must not stay set after the test is over.
    PendingWrites::setRefusalHandler({});
}

// A write asked for once the other program has let go, before the retry of what it kept: the
// kept write is made first, so that a favourite taken off just after it was set stays off.
TEST_F(HeldDatabaseTest, AWriteAskedForBeforeTheRetryFollowsTheKeptOnes)
{
    ManualClockScope scheduler;
    LocalStorageManager& manager = LocalStorageManager::shared();
    ASSERT_NE(manager.database(), nullptr);
    {
        test::RawSqlite other(databasePath());
        ASSERT_TRUE(other.execute(QStringLiteral("BEGIN EXCLUSIVE")));
        EXPECT_TRUE(favourites.saveFavouriteModel(favouriteModel(5), feature));
        ASSERT_EQ(manager.pendingWrites(), 1);
        // The lock is gone but the clock has not moved, so the add of model 5 is still pending
        // when the removal comes in.
        ASSERT_TRUE(other.execute(QStringLiteral("ROLLBACK")));
    }
    // In the other order the removal would find no row, the retry would add model 5 afterwards,
    // and the count at the end would be 1.
    EXPECT_TRUE(favourites.removeFavouriteModel(favouriteModel(5), feature));
    EXPECT_EQ(manager.pendingWrites(), 0) << "the kept write was made before the new one";
    // Gives a retry that might still be set its chance to run, so that a late add would be in the
    // file before the rows are counted.
    scheduler.clock().advance(PendingWrites::kLongestRetrySeconds);
    test::RawSqlite raw(databasePath());
    EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredFavouriteModel")), 0)
        << "the kept add was made after the remove asked for after it";
}

// A write the database refuses (here a second entry under a taken id) is dropped and said, in
// its turn; the writes around it are made. At quit, what is kept gets one last try.
TEST_F(HeldDatabaseTest, ARefusedWriteIsSaidAndTheOthersAreWrittenInOrder)
{
    ManualClockScope scheduler;
    LocalStorageManager& manager = LocalStorageManager::shared();
    ASSERT_NE(manager.database(), nullptr);
    QStringList refused;
    PendingWrites::setRefusalHandler([&](const QString& function, const PlatformError&) { refused << function; });
    // Shares the id of kept but not its text. The save therefore finds no entry to update and
    // tries to add a second row under the same id.
    const NegativePromptData taken{kept.id, now, {}, QStringLiteral("grainy")};
    ASSERT_TRUE(storage.saveNegativePrompt(kept));

    // The same three writes run once without the lock and once under it. Both rounds must end with
    // the same rows and the same single refusal; only the moment of the refusal differs.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "while the database is held" : "at once");
        refused.clear();
        // The second round would otherwise start with the models of the first and, as adds do not
        // look for duplicates, end with four rows. In the first round these calls find nothing to
        // remove.
        favourites.removeFavouriteModel(favouriteModel(1), feature);
        favourites.removeFavouriteModel(favouriteModel(2), feature);
        auto other = std::make_unique<test::RawSqlite>(databasePath());
        if (held) ASSERT_TRUE(other->execute(QStringLiteral("BEGIN EXCLUSIVE")));
        EXPECT_TRUE(favourites.saveFavouriteModel(favouriteModel(1), feature));
        // held doubles as the expected result: false when the database answers at once, true when
        // the write is only put in the queue.
        EXPECT_EQ(storage.saveNegativePrompt(taken), held) << "a kept write is refused only when it is made";
        EXPECT_TRUE(favourites.saveFavouriteModel(favouriteModel(2), feature));
        EXPECT_EQ(refused.size(), held ? 0 : 1);
        // Closing an SQLite connection rolls back its open transaction, so dropping it lets the
        // lock go without a ROLLBACK.
        other.reset();
        scheduler.clock().advance(PendingWrites::kLongestRetrySeconds);
        EXPECT_EQ(refused, QStringList{QStringLiteral("add(_:)")});
        // Model 2 was asked for after the refused prompt and is stored all the same, so one
        // refusal does not hold up the writes queued behind it.
        EXPECT_EQ(ids(favourites.getFavouriteModels(feature)), (QList<qint64>{1, 2}));
        EXPECT_EQ(storage.getNegativePrompts(QStringLiteral("blurry")).size(), 1);
        EXPECT_TRUE(storage.getNegativePrompts(QStringLiteral("grainy")).isEmpty());
    }
    PendingWrites::setRefusalHandler({});
}

// At quit, what is kept gets one last try; what is still held stays in the journal, said on the
// console, and the next start makes it.
TEST_F(HeldDatabaseTest, AtQuitWhatIsKeptGetsALastTryAndTheRestWaitsForTheNextStart)
{
    ManualClockScope scheduler;
    LocalStorageManager& manager = LocalStorageManager::shared();
    ASSERT_NE(manager.database(), nullptr);
    for (const bool stillHeld : {false, true}) {
        SCOPED_TRACE(stillHeld ? "the database is still held" : "the database was let go");
        test::RawSqlite raw(databasePath());
        // The first round leaves two rows behind. Without this the second would count 2 and then 4
        // where 0 and 2 are expected.
        ASSERT_TRUE(raw.execute(QStringLiteral("DELETE FROM StoredFavouriteModel")));
        {
            test::RawSqlite other(databasePath());
            ASSERT_TRUE(other.execute(QStringLiteral("BEGIN EXCLUSIVE")));
            favourites.saveFavouriteModel(favouriteModel(1), feature);
            favourites.saveFavouriteModel(favouriteModel(2), feature);
            EXPECT_TRUE(QFile::exists(manager.journalPath())) << "kept writes are stored as they are kept";
            // Emptied here so that only what finishWrites() reports is counted further down.
            diagnostics.clear();
            // The result is the number of writes lost. It is 0 in this round too, because a write
            // that stays in the journal does not count as lost.
            if (stillHeld) EXPECT_EQ(manager.finishWrites(), 0) << "nothing is lost";
            ASSERT_TRUE(other.execute(QStringLiteral("ROLLBACK")));
        }
        if (!stillHeld) EXPECT_EQ(manager.finishWrites(), 0);
        // Nothing is pending in either round, but for different reasons: in the first the last try
        // wrote both rows and the journal went away, in the second both writes were left to the
        // journal and the table is still empty.
        EXPECT_EQ(manager.pendingWrites(), 0);
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredFavouriteModel")), stillHeld ? 0 : 2);
        EXPECT_EQ(QFile::exists(manager.journalPath()), stillHeld);
        // Two writes are left over but only one line is said, so the report covers them together.
        EXPECT_EQ(diagnostics.size(), stillHeld ? 1 : 0) << diagnostics.join(QLatin1Char('\n')).toStdString();
        for (const QString& line : diagnostics) EXPECT_TRUE(line.contains(QStringLiteral("next start"))) << line.toStdString();

        // A second manager on the same path acts as the next start. After the first round there is
        // no journal, so resuming must add nothing and the count stays 2. After the second it
        // makes both writes from the journal and then removes it, or a further start would add
        // them again.
        LocalStorageManager next(DatabaseConfiguration::make(databasePath()));
        next.resumeKeptWrites();
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredFavouriteModel")), 2);
        EXPECT_FALSE(QFile::exists(manager.journalPath()));
    }
}

} // namespace
} // namespace ornivel
