// Of starts at once, the one that hands its links to the running app ends having taken nothing an
// earlier run left; the one that stays, and answers later starts, takes it.
#include "app/launch/AppDelegate.h"
#include "app/scene/AppStart.h"
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/KeptWritesJournal.h"
#include "tests/app/launch/LaunchFixture.h"
#include "tests/platform/objectstore/RawSqlite.h"
#include "tests/support/EventLoop.h"

#include <QSignalSpy>
#include <QUuid>

using namespace ornivel;
using namespace ornivel::test;

namespace {

using AppStartTest = LaunchFixture;

const QString kFavourites = QStringLiteral("SELECT count(*) FROM StoredFavouriteModel WHERE modelIdentifier = 7");

} // namespace

TEST_F(AppStartTest, OnlyTheStartThatStaysTakesTheChangesAnEarlierRunKept)
{
    const QString database = DatabaseConfiguration::make().filePath;
    keepAFavourite(database);
    const QStringList journals = KeptWritesJournal::find(database);
    ASSERT_EQ(journals.size(), 1);
    const QString name = QStringLiteral("ornivel-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QStringList arguments{QStringLiteral("ornivel"), QStringLiteral("ornivel://whats-new")};

    {
        // The other start of the two took the name first: this one hands its link over.
        SingleInstance running(name);
        ASSERT_TRUE(running.listen());
        QSignalSpy received(&running, &SingleInstance::linksReceived);
        EXPECT_EQ(AppStart::launch(makeDelegate(), arguments, name), nullptr);
        EXPECT_EQ(KeptWritesJournal::find(database), journals)
            << "a start that hands its window over took the changes an earlier run kept";
        EXPECT_EQ(RawSqlite(database).integer(kFavourites), 0) << "a start that hands its window over made them";
        ASSERT_TRUE(runUntil([&] { return received.size() == 1; }));
        EXPECT_EQ(received.first().first().value<QList<QUrl>>(), QList<QUrl>{QUrl("ornivel://whats-new")});
    }

    // With none running, the start stays, makes them and answers the next start.
    const std::unique_ptr<SingleInstance> staying = AppStart::launch(makeDelegate(), arguments, name);
    ASSERT_NE(staying, nullptr);
    EXPECT_TRUE(staying->isListening());
    EXPECT_EQ(KeptWritesJournal::find(database), QStringList());
    EXPECT_EQ(RawSqlite(database).integer(kFavourites), 1);
    EXPECT_EQ(AppStart::launch(makeDelegate(), {QStringLiteral("ornivel")}, name), nullptr);
    RawSqlite(database).execute(QStringLiteral("DELETE FROM StoredFavouriteModel"));
}
