// Writes kept for a held database by a second process that ends while they are kept: by a kill,
// by SIGTERM, SIGINT or SIGHUP, and by its own quit. The next start makes every one of them, once.
#include "data/storage/KeptWritesJournal.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "tests/data/storage/StorageFixture.h"
#include "tests/platform/objectstore/RawSqlite.h"

#include <QProcess>

#include <csignal>
#include <memory>
#include <string>

namespace ornivel {
namespace {

// How the run ends: a signal, or its own quit (0).
struct End {
    // Becomes the last part of the test's name, so only letters, digits and underscores will do.
    const char* name;
    int signal;
};

class KeptWritesBetweenRunsTest : public test::StorageFixture, public ::testing::WithParamInterface<End> {};

TEST_P(KeptWritesBetweenRunsTest, EveryKeptWriteIsInTheDatabaseOnceAfterTheNextStart)
{
    {
        // The run started below looks "a harbour" up in order to delete it, so the entry has to be
        // stored first. The block destroys this manager before the database is locked.
        LocalStorageManager earlier(DatabaseConfiguration::make(databasePath()));
        LocalStorageFactory factory(earlier);
        PromptHistoryManager(factory, earlier).savePrompt(QStringLiteral("a harbour"));
    }
    // On the heap so that it can be let go in mid-test. The exclusive transaction has to be open
    // before the run starts, or the run's writes would be made at once and none would be kept.
    auto other = std::make_unique<test::RawSqlite>(databasePath());
    ASSERT_TRUE(other->execute(QStringLiteral("BEGIN EXCLUSIVE"))) << other->lastError().toStdString();

    QProcess run;
    // Diagnostics on the error stream land in the same output, so "kept" may follow other lines;
    // the checks below therefore look for it at the start and after a newline.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(ORNIVEL_KEPT_WRITES_BINARY), {databasePath()});
    ASSERT_TRUE(run.waitForStarted());
    QByteArray output;
    // Bounds only a hang: the run's work takes a fraction of a second.
    const auto said = [&output] { return output.startsWith("kept ") || output.contains("\nkept "); };
    while (!(said() && output.endsWith('\n')) && run.waitForReadyRead(60'000)) output += run.readAll();
    // Four is the favourite, the negative prompt, the new entry and the delete. The newline after
    // the digit keeps a count such as 40 from passing.
    ASSERT_TRUE(output.startsWith("kept 4\n") || output.contains("\nkept 4\n")) << output.toStdString();

    if (GetParam().signal) ::kill(pid_t(run.processId()), GetParam().signal);
    else run.write("quit\n");
    // The database is still held while the run ends, so the run cannot make the writes on its way
    // out.
    ASSERT_TRUE(run.waitForFinished(60'000));
    output += run.readAll();
    // SIGKILL cannot be caught, so after it there is no normal exit and no last output to look
    // for.
    if (GetParam().signal != SIGKILL) {
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_TRUE(output.contains("ended")) << output.toStdString();
        EXPECT_TRUE(output.contains("written at the next start")) << "the run says where the changes wait\n" << output.toStdString();
    }
    // Closing the connection rolls its transaction back and frees the database for the starts
    // below.
    other.reset();

    test::RawSqlite raw(databasePath());
    // Counted on a connection of its own, which sees just the rows in the file and not writes
    // still waiting. A lost add would count 0 and a repeated one 2.
    const auto expectOnce = [&] {
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredFavouriteModel WHERE modelIdentifier = 7")), 1);
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredNegativePromptData WHERE negativePromptText = 'blurry'")), 1);
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredPromptData WHERE promptText = 'a lighthouse'")), 1);
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM StoredPromptData WHERE promptText = 'a harbour'")), 0);
        EXPECT_EQ(KeptWritesJournal::find(databasePath()), QStringList());
    };
    // The second start finds the work done: were anything replayed, an add would show up twice.
    for (const char* start : {"the next start", "the start after"}) {
        SCOPED_TRACE(start);
        LocalStorageManager next(DatabaseConfiguration::make(databasePath()));
        next.resumeKeptWrites();
        EXPECT_EQ(next.pendingWrites(), 0);
        expectOnce();
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, KeptWritesBetweenRunsTest,
                         ::testing::Values(End{"Kill", SIGKILL}, End{"Sigterm", SIGTERM}, End{"Sigint", SIGINT},
                                           End{"Sighup", SIGHUP}, End{"Quit", 0}),
                         [](const ::testing::TestParamInfo<End>& info) { return std::string(info.param.name); });

} // namespace
} // namespace ornivel
