/*
 * Runs the prompt history and the negative prompt bookmarks against a database file, from saving
 * and listing to paging, merging and deleting. A test starts a run on the fixture's path, saves
 * through it and reads back through its factory; several then destroy the run and start another,
 * so that the result can come from the file alone. Times come from a clock handed to the run,
 * mostly the fixture's, whose latest value the tests read as "now" right after a save. Two tests
 * open a second connection to make writes fail or wait.
 */
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "data/storage/StoredNegativePromptData.h"
#include "data/storage/StoredPromptData.h"
#include "platform/dispatch/ManualClockScope.h"
#include "tests/data/storage/StorageFixture.h"
#include "tests/data/storage/StorageRun.h"
#include "tests/platform/objectstore/RawSqlite.h"

namespace ornivel {
namespace {

using History = test::StorageRun;

class PromptHistoryTest : public test::StorageFixture {
protected:
    // Each call opens the same path, so a second start after the first run is gone is a restart.
    // The run asks the fixture for the time, which leaves the time last given out in "now".
    std::unique_ptr<History> start()
    {
        return std::make_unique<History>(databasePath(), [this] { return tick(); });
    }

    static QStringList texts(const QList<PromptData>& prompts)
    {
        QStringList result;
        for (const PromptData& p : prompts) result.append(p.promptText);
        return result;
    }

    static QList<PromptData> newestFirst(History& history)
    {
        return history.factory.getAllPrompts(QStringLiteral("creationTime"), false);
    }
};

TEST_F(PromptHistoryTest, RecordsEachExactTextOnceNewestFirstAcrossRestarts)
{
    auto history = start();
    EXPECT_TRUE(newestFirst(*history).isEmpty());
    EXPECT_TRUE(history->factory.getAllNegativePrompts(QStringLiteral("creationTime"), false).isEmpty());

    // An empty text is refused, while one of spaces alone is recorded as it stands: nothing is
    // trimmed.
    EXPECT_FALSE(history->prompts.savePrompt(QString()));
    for (const QString& text : {QStringLiteral("   "), QStringLiteral("Cat"), QStringLiteral("cat")})
        EXPECT_TRUE(history->prompts.savePrompt(text));
    // Read before the text is saved again, to show below that the entry keeps its id.
    const PromptData firstCat = history->factory.getPrompts(QStringLiteral("Cat")).value(0);
    EXPECT_TRUE(history->prompts.savePrompt(QStringLiteral("Cat")));
    // Has to be read before the next save, which moves the clock on.
    const QDateTime lastSave = now;

    const QList<PromptData> list = newestFirst(*history);
    // Three entries from four accepted saves: the second "Cat" re-dated the first, which moved
    // from below "cat" to the top.
    EXPECT_EQ(texts(list), (QStringList{"Cat", "cat", "   "}));
    EXPECT_EQ(list[0].id, firstCat.id);
    EXPECT_EQ(list[0].creationTime, lastSave);
    EXPECT_EQ(list[0].negativePromptText, std::nullopt);

    // A trailing space makes another text.
    EXPECT_TRUE(history->prompts.savePrompt(QStringLiteral("Cat ")));
    const QList<PromptData> before = newestFirst(*history);
    EXPECT_EQ(texts(before), (QStringList{"Cat ", "Cat", "cat", "   "}));

    history.reset();
    auto restarted = start();
    // Compares ids and times as well as texts.
    EXPECT_EQ(newestFirst(*restarted), before);
}

TEST_F(PromptHistoryTest, RecordingAStoredTextAgainKeepsItsNegativeText)
{
    auto history = start();
    const PromptData stored{QUuid::createUuid(), tick(), QStringLiteral("a lighthouse"), QStringLiteral("blurry")};
    // Stored through the manager, since savePrompt takes a text alone and could not give the entry
    // a negative text.
    ASSERT_TRUE(history->manager.add(StoredPromptData(stored)));

    ASSERT_TRUE(history->prompts.savePrompt(QStringLiteral("a lighthouse")));
    // The id and negative text stay and the time alone changes; a list of one also shows that no
    // second entry was added.
    EXPECT_EQ(history->factory.getPrompts(QStringLiteral("a lighthouse")),
              (QList<PromptData>{{stored.id, now, stored.promptText, QStringLiteral("blurry")}}));
}

TEST_F(PromptHistoryTest, DeletingAnEntryRemovesOnlyItAndDeletingAgainChangesNothing)
{
    auto history = start();
    for (const QString& text : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")})
        history->prompts.savePrompt(text);
    const PromptData two = history->factory.getPrompts(QStringLiteral("two")).value(0);

    EXPECT_TRUE(history->factory.deletePrompt(two));
    EXPECT_EQ(texts(newestFirst(*history)), (QStringList{"three", "one"}));
    // The entry is already gone, and that counts as success, not as a failure.
    EXPECT_TRUE(history->factory.deletePrompt(two));
    EXPECT_EQ(texts(newestFirst(*history)), (QStringList{"three", "one"}));
}

TEST_F(PromptHistoryTest, ReDatingAPickedEntryMovesItToTheTop)
{
    auto history = start();
    history->prompts.savePrompt(QStringLiteral("old"));
    history->prompts.savePrompt(QStringLiteral("new"));
    PromptData picked = history->factory.getPrompts(QStringLiteral("old")).value(0);
    // replace needs the object as it is stored now along with its successor, so it is looked up by
    // id first.
    const std::optional<StoredPromptData> stored = history->manager.find<StoredPromptData>(picked.id, QStringLiteral("test"));
    ASSERT_TRUE(stored);

    picked.creationTime = tick();
    // Written::now says that the change reached the database at once and was not kept for later.
    ASSERT_EQ(history->manager.replace(*stored, StoredPromptData(picked)), LocalStorageManager::Written::now);
    EXPECT_EQ(newestFirst(*history).value(0), picked);
    // Still two: the new version took the old one's place and was not added beside it.
    EXPECT_EQ(newestFirst(*history).size(), 2);
}

TEST_F(PromptHistoryTest, OfSavesInOneMillisecondTheLatestComesFirst)
{
    // A clock that stands still: every save and pick below happens in the same instant.
    const QDateTime instant = tick();
    auto history = std::make_unique<History>(databasePath(), [instant] { return instant; });
    for (const QString& text : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        ASSERT_TRUE(history->prompts.savePrompt(text));
    // All three times are equal, so sorting by time alone could not give this order; the later
    // save has to win the tie.
    EXPECT_EQ(texts(newestFirst(*history)), (QStringList{"c", "b", "a"}));

    ASSERT_TRUE(history->prompts.savePrompt(QStringLiteral("a")));   // saved again
    // A text saved again goes ahead of its equals though its time is no later: c, b, a becomes a,
    // c, b.
    EXPECT_EQ(texts(newestFirst(*history)), (QStringList{"a", "c", "b"}));
    ASSERT_TRUE(history->prompts.updatePrompt(history->factory.getPrompts(QStringLiteral("b")).value(0)));  // picked
    EXPECT_EQ(texts(newestFirst(*history)), (QStringList{"b", "a", "c"}));
    // The exact reverse of the list above, ties included.
    EXPECT_EQ(texts(history->factory.getAllPrompts(QStringLiteral("creationTime"), true)), (QStringList{"c", "a", "b"}));

    history.reset();
    const auto restarted = start();
    // The order among equal times is in the file too, not just in the run's memory.
    EXPECT_EQ(texts(newestFirst(*restarted)), (QStringList{"b", "a", "c"}));
}

TEST_F(PromptHistoryTest, WindowsOfTheHistoryJoinUpIntoTheWholeOfIt)
{
    // Seven saves, three of them in one instant, read in windows of three from either end.
    QDateTime now = tick();
    int saves = 0;
    // The third to fifth calls return the time the second one set; each other call adds a second.
    // From a start t the calls give t+1, t+2, t+2, t+2, t+2, t+3, t+4. The lambda refers to both
    // locals, which are declared before the run and so outlive it.
    auto history = std::make_unique<History>(databasePath(), [&] { return ++saves >= 3 && saves <= 5 ? now : (now = now.addSecs(1)); });
    for (const char* text : {"a", "b", "c", "d", "e", "f", "g"}) ASSERT_TRUE(history->prompts.savePrompt(text));
    EXPECT_EQ(history->factory.countPrompts(), 7);
    for (const bool ascending : {false, true}) {
        SCOPED_TRACE(ascending);
        QStringList joined;
        // Offsets 0, 3 and 6 give windows of 3, 3 and 1. Equal times fall across the window edges,
        // so an order of ties that changed between reads would repeat one entry and drop another.
        for (qsizetype offset = 0; offset < 9; offset += 3)
            joined << texts(history->factory.getPrompts(QStringLiteral("creationTime"), ascending, offset, 3));
        EXPECT_EQ(joined, texts(history->factory.getAllPrompts(QStringLiteral("creationTime"), ascending)));
    }
    // An offset equal to the count is past the last entry and gives an empty list.
    EXPECT_TRUE(history->factory.getPrompts(QStringLiteral("creationTime"), false, 7, 3).isEmpty());
    // An unknown sort key gives nothing, not an unsorted window.
    EXPECT_TRUE(history->factory.getPrompts(QStringLiteral("no such property"), false, 0, 3).isEmpty());
}

TEST_F(PromptHistoryTest, NegativePromptBookmarksMergeByTextAndKeepTheNewestTags)
{
    auto history = start();
    const NegativePromptData first{QUuid::createUuid(), tick(), {QStringLiteral("blur")}, QStringLiteral("ugly, blurry")};
    const NegativePromptData second{QUuid::createUuid(), tick(), {QStringLiteral("noise")}, QStringLiteral("ugly, blurry")};
    // Differs from the other two in its capital letter, which is enough to make it a bookmark of
    // its own.
    const NegativePromptData other{QUuid::createUuid(), tick(), {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("Ugly, blurry")};

    ASSERT_TRUE(history->factory.saveNegativePrompt(first));
    ASSERT_TRUE(history->factory.saveNegativePrompt(second));
    // The time of the merge, taken before the next save can move the clock.
    const QDateTime merged = now;
    ASSERT_TRUE(history->factory.saveNegativePrompt(other));

    // The merged bookmark has the first one's id, the second one's tags and the time of the merge.
    // It heads the list though "other" was saved after it, because "other" keeps the earlier time
    // it was made with.
    EXPECT_EQ(history->factory.getAllNegativePrompts(QStringLiteral("creationTime"), false),
              (QList<NegativePromptData>{{first.id, merged, {QStringLiteral("noise")}, first.negativePromptText}, other}));

    EXPECT_TRUE(history->factory.deleteNegativePrompt(other));
    EXPECT_EQ(history->factory.getNegativePrompts(QStringLiteral("Ugly, blurry")), QList<NegativePromptData>{});
}

TEST_F(PromptHistoryTest, StoredTagListsReadBackInOrderWithoutAbsentEntries)
{
    auto history = start();
    StoredNegativePromptData stored(NegativePromptData{QUuid::createUuid(), tick(), {}, QStringLiteral("dark")});
    // Set on the stored object, as the plain data's list of strings cannot hold an absent entry.
    stored.tags = {QStringLiteral("x"), std::nullopt, QStringLiteral("y")};
    ASSERT_TRUE(history->manager.add(stored));

    // The absent entry is left out, not read as an empty text.
    EXPECT_EQ(history->factory.getNegativePrompts(QStringLiteral("dark")).value(0).tags, (QStringList{"x", "y"}));
    // The other direction: tags are stored in the order given, not sorted.
    EXPECT_EQ(StoredNegativePromptData(NegativePromptData{{}, now, {"b", "a"}, std::nullopt}).tags,
              (TextList{QStringLiteral("b"), QStringLiteral("a")}));
}

TEST_F(PromptHistoryTest, SortKeysAreOnlyTheClassesOwnProperties)
{
    auto history = start();
    history->prompts.savePrompt(QStringLiteral("b"));
    history->prompts.savePrompt(QStringLiteral("a"));

    EXPECT_EQ(texts(history->factory.getAllPrompts(QStringLiteral("promptText"), true)), (QStringList{"a", "b"}));
    // A key is accepted only if it names a property, so this text gives an empty list and one
    // diagnostic; the read at the end finds the table and both entries still there.
    EXPECT_TRUE(history->factory.getAllPrompts(QStringLiteral("creationTime DESC; DROP TABLE StoredPromptData"), true).isEmpty());
    ASSERT_EQ(diagnostics.size(), 1);
    EXPECT_TRUE(diagnostics[0].startsWith(QStringLiteral("From Func getAllPrompts(sortedBy:ascending:): ")));
    EXPECT_EQ(texts(newestFirst(*history)), (QStringList{"a", "b"}));
}

TEST_F(PromptHistoryTest, AFailedWriteLeavesTheHistoryAsItWas)
{
    auto history = start();
    history->prompts.savePrompt(QStringLiteral("Cat"));
    const QList<PromptData> before = newestFirst(*history);

    // The file refuses every new row, as a full disk would.
    test::RawSqlite raw(databasePath());
    // A trigger belongs to the file, so one made on this connection also acts on the run's. It
    // stops inserts but lets deletes through.
    ASSERT_TRUE(raw.execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON StoredPromptData BEGIN SELECT RAISE(ABORT, 'disk is full'); END")));

    EXPECT_FALSE(history->prompts.savePrompt(QStringLiteral("Cat")));   // re-dating deletes, then adds
    EXPECT_FALSE(history->prompts.savePrompt(QStringLiteral("Dog")));
    // "Cat" is still there with its old time, so the delete was undone together with the add that
    // failed.
    EXPECT_EQ(newestFirst(*history), before);
    ASSERT_EQ(diagnostics.size(), 2);
    EXPECT_TRUE(diagnostics[0].startsWith(QStringLiteral("From Func replace(_:with:): ")));
    EXPECT_TRUE(diagnostics[1].contains(QStringLiteral("disk is full")));
}

// Another program holds the database: what is saved meanwhile is kept, in order and once per
// text, without waiting for it, and written once the other lets go, by the retry or by the next
// save if that comes first.
TEST_F(PromptHistoryTest, PromptsSavedWhileTheDatabaseIsHeldAreWrittenOnceItIsFree)
{
    // Declared before the run so that it outlives it; the retries come due only when the test
    // advances this clock.
    ManualClockScope scheduler;
    auto history = start();
    ASSERT_TRUE(history->prompts.savePrompt(QStringLiteral("first")));

    for (const bool byRetry : {true, false}) {
        SCOPED_TRACE(byRetry ? "written by the retry" : "written by the next save");
        {
            test::RawSqlite other(databasePath());
            ASSERT_TRUE(other.execute(QStringLiteral("BEGIN EXCLUSIVE"))) << other.lastError().toStdString();
            // False means not written yet, though the change is kept. The second "a" is a write of
            // its own, so three wait for two texts.
            for (const char* text : {"a", "b", "a"}) EXPECT_FALSE(history->prompts.savePrompt(QString::fromLatin1(text)));
            EXPECT_EQ(history->manager.pendingWrites(), 3);
            // The history shows what waits, as it will be written.
            EXPECT_EQ(texts(newestFirst(*history)).mid(0, 3), (QStringList{"a", "b", "first"}));
            // Still held: the retry fails at once and tries again later.
            scheduler.clock().advance(PendingWrites::kFirstRetrySeconds);
            EXPECT_EQ(history->manager.pendingWrites(), 3);
            ASSERT_TRUE(other.execute(QStringLiteral("COMMIT")));
        }
        if (byRetry) {
            // The failed retry put the next one off for longer than the first wait, so the clock
            // moves on by twice that.
            scheduler.clock().advance(2 * PendingWrites::kFirstRetrySeconds);
            EXPECT_EQ(history->manager.pendingWrites(), 0);
            EXPECT_EQ(texts(newestFirst(*history)), (QStringList{"a", "b", "first"}));
        } else {
            // The waiting writes go first and "c" after them, so "c" ends up on top, with no step
            // of the clock in between.
            EXPECT_TRUE(history->prompts.savePrompt(QStringLiteral("c")));
            EXPECT_EQ(history->manager.pendingWrites(), 0);
            EXPECT_EQ(texts(newestFirst(*history)), (QStringList{"c", "a", "b", "first"}));
        }
    }
    // Lets any retry left over from the second round come due: it must neither write again nor
    // change the order.
    scheduler.clock().advance(PendingWrites::kLongestRetrySeconds);
    EXPECT_EQ(texts(newestFirst(*history)), (QStringList{"c", "a", "b", "first"}));
}

} // namespace
} // namespace ornivel
