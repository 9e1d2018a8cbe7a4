// A change the database refuses, or that the disk does not take while the database is held, is
// said on the screen that made it, and the changes of an earlier run that the start could not
// make are said on the first screen.
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PendingWrites.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/views/Label.h"
#include "tests/data/storage/SlowDisk.h"
#include "tests/platform/objectstore/RawSqlite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitScope.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/DatabaseWriteNotice.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Every test gets its own database file in a temporary folder, a visible screen for the bars to
// appear on, and the notice installed. The configuration and the refusal handler are set through
// static functions and would outlast the test, so TearDown puts them back while the folder still
// exists.
class DatabaseWriteNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DatabaseConfiguration::install(dir.path(QStringLiteral("Documents/default.db")));
        // The screen is up before the notice is installed, so a message has somewhere to go from
        // the first write on.
        scope.show(screen);
        DatabaseWriteNotice::install();
    }
    void TearDown() override
    {
        // An empty handler cuts the tie to this test's screen, which is about to be destroyed.
        PendingWrites::setRefusalHandler({});
        ObjectStoreConfiguration::setDefaultConfiguration(previous);
    }

    // Counts labels with exactly this text anywhere below the screen's view. A count and not a yes
    // or no, so that a message said twice fails the tests.
    int barsShown(const QString& text) const
    {
        int shown = 0;
        for (const Label* label : screen->view()->findChildren<Label*>())
            if (label->text() == text) ++shown;
        return shown;
    }

    KitScope scope;
    TempDir dir;
    // Initialised when the fixture is built, before SetUp installs the temporary database, so it
    // holds the configuration to return to.
    const ObjectStoreConfiguration previous = ObjectStoreConfiguration::defaultConfiguration();
    std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
};

} // namespace

TEST_F(DatabaseWriteNoticeTest, ARefusedChangeShowsAMessageBarOnTheTopScreen)
{
    LocalStorageFactory& storage = LocalStorageFactory::shared();
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(storage.saveNegativePrompt(NegativePromptData{id, QDateTime::currentDateTimeUtc(), {}, QStringLiteral("blurry")}));
    // A change that succeeds must stay silent; this also makes the 1 below the work of the refused
    // save.
    EXPECT_EQ(barsShown(DatabaseWriteNotice::text()), 0);
    // Another text under the same id: the database refuses the second entry.
    EXPECT_FALSE(storage.saveNegativePrompt(NegativePromptData{id, QDateTime::currentDateTimeUtc(), {}, QStringLiteral("grainy")}));
    EXPECT_EQ(barsShown(DatabaseWriteNotice::text()), 1);
    EXPECT_EQ(storage.getNegativePrompts(QStringLiteral("blurry")).size(), 1) << "what was stored stays";
}

TEST_F(DatabaseWriteNoticeTest, TheChangesAStartCouldNotMakeAreSaidOnceOnTheFirstScreen)
{
    struct Case {
        EarlierChangesNotMade notMade;
        QString text;
    };
    // The first number is the changes known to be lost; a second number above zero makes the total
    // uncertain. So {3, 0} says "3 changes", {3, 1} says "At least 3", and {0, 2} names no number
    // at all. A single change gets the singular "1 change".
    const QList<Case> cases{
        {{1, 0}, QStringLiteral("1 change made in an earlier run could not be saved to the database.")},
        {{3, 0}, QStringLiteral("3 changes made in an earlier run could not be saved to the database.")},
        {{0, 2}, QStringLiteral("Changes made in an earlier run could not be saved to the database.")},
        {{3, 1}, QStringLiteral("At least 3 changes made in an earlier run could not be saved to the database.")},
    };
    for (const Case& c : cases) EXPECT_EQ(DatabaseWriteNotice::earlierRunText(c.notMade), c.text);

    // Holding and saying are two steps: the count is put aside first and a screen collects it
    // later. Saying it uses it up, so the second call below adds no bar.
    DatabaseWriteNotice::holdEarlierChangesNotMade({3, 0});
    DatabaseWriteNotice::sayEarlierChangesNotMade(*screen);
    EXPECT_EQ(barsShown(cases[1].text), 1);
    DatabaseWriteNotice::sayEarlierChangesNotMade(*screen);
    EXPECT_EQ(barsShown(cases[1].text), 1) << "said once";
}

// The tap was answered and the change shown before the disk synced it; the sync then fails.
TEST_F(DatabaseWriteNoticeTest, AChangeTheDiskFailsToSyncWhileTheDatabaseIsHeldIsSaid)
{
    LocalStorageFactory& storage = LocalStorageFactory::shared();
    // Opens the app's own connection first; once the exclusive lock below is taken, opening could
    // fail for that reason alone.
    ASSERT_NE(LocalStorageManager::shared().database(), nullptr);
    test::RawSqlite other(dir.path(QStringLiteral("Documents/default.db")));
    // A second connection to the same file holds SQLite's exclusive lock, so the app cannot write
    // its change to the database and has to keep it on its way.
    ASSERT_TRUE(other.execute(QStringLiteral("BEGIN EXCLUSIVE"))) << other.lastError().toStdString();
    test::SlowDisk disk(1);
    ASSERT_TRUE(storage.saveNegativePrompt(NegativePromptData{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), {}, QStringLiteral("blurry")}));
    EXPECT_EQ(storage.getNegativePrompts(QStringLiteral("blurry")).size(), 1) << "shown as made while on its way";
    // No bar yet, because the save was answered with success and its failure is still to come.
    EXPECT_EQ(barsShown(DatabaseWriteNotice::text()), 0);
    disk.open();
    EXPECT_TRUE(runUntil([&] { return barsShown(DatabaseWriteNotice::text()) == 1; })) << "the failed sync is said on screen";
    // The lock is still held here, so the count is zero because the change was given up, not
    // because it was stored.
    EXPECT_EQ(LocalStorageManager::shared().pendingWrites(), 0) << "not kept in memory alone";
    EXPECT_TRUE(storage.getNegativePrompts(QStringLiteral("blurry")).isEmpty()) << "the screen reads what is stored";
    // With the lock gone a leftover change could now be written. Finishing the writes and reading
    // again shows that none was.
    ASSERT_TRUE(other.execute(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(LocalStorageManager::shared().finishWrites(), 0);
    EXPECT_TRUE(storage.getNegativePrompts(QStringLiteral("blurry")).isEmpty()) << "a change said not saved is not made later";
}
