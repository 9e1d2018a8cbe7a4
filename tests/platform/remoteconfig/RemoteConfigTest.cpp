/*
 * Runs RemoteConfig against a local server and a temporary folder. A fetch downloads and stores a
 * document, activate makes that copy the one configValue reads, and a new client on the same file
 * starts from what was stored. A key is looked up among the activated values, then the defaults,
 * and otherwise gives a static value. The fixture's fetch and activate helpers run the event loop
 * until the callback has come, so the tests read as plain sequences.
 */
#include "platform/remoteconfig/RemoteConfig.h"

#include "platform/core/Diagnostics.h"
#include "platform/http/HttpSession.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace ornivel;
using namespace ornivel::standin;
using Source = RemoteConfigValue::Source;

namespace {

// What a fetch callback reported. The initial noFetchYet remains if no callback came, so a timeout
// cannot pass for a success or a failure.
struct Fetched {
    RemoteConfigFetchStatus status = RemoteConfigFetchStatus::noFetchYet;
    std::optional<PlatformError> error;
};

struct Activated {
    bool changed = false;
    std::optional<PlatformError> error;
};

// Owns the server, the folder and the captured diagnostics. The folder lasts for the whole test,
// so clients made one after the other can open the same file like successive starts of the app.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.setRemoteConfig(R"({"greeting": "hello", "taps": 7, "styles": [{"id": 3}]})");
        // The sink captures this, so TearDown has to put the former one back before the fixture
        // goes; a later report would otherwise append to a destroyed list.
        m_previousSink = Diagnostics::setSink([this](const QString& line) { diagnostics << line; });
    }

    void TearDown() override { Diagnostics::setSink(m_previousSink); }

    // An empty path means storagePath(). A second client on the same path plays the part of a
    // restart.
    std::unique_ptr<RemoteConfig> makeClient(const QString& path = {}) const
    {
        auto client = std::make_unique<RemoteConfig>(path.isEmpty() ? storagePath() : path);
        client->setFetchUrl(server.remoteConfigUrl());
        // With an interval of 0 each fetch asks the server, so a test can fetch twice in a row
        // without moving the clock.
        client->setConfigSettings({.minimumFetchInterval = 0, .fetchTimeout = 5});
        return client;
    }

    QString storagePath() const { return dir.path("data/remote-config.json"); }

    // Makes one fetch look synchronous and checks its contract on the way: the callback must not
    // run inside client.fetch, must come while events are processed, and must come once.
    static Fetched fetch(RemoteConfig& client)
    {
        std::optional<Fetched> result;
        int calls = 0;
        client.fetch([&](RemoteConfigFetchStatus status, std::optional<PlatformError> error) {
            ++calls;
            result = Fetched{status, error};
        });
        EXPECT_FALSE(result) << "reported before fetch returned";
        EXPECT_TRUE(test::runUntil([&] { return result.has_value(); }));
        // Waits until no HTTP request is running, so a second callback would still be counted and
        // no transfer reaches into the next step.
        EXPECT_TRUE(test::runUntilIdle([] { return HttpSession::shared()->runningCount() > 0; }));
        EXPECT_EQ(calls, 1);
        // After a timeout the test has already failed; value_or just avoids reading an empty
        // optional.
        return result.value_or(Fetched{});
    }

    // Works like the fetch helper, but has no HTTP traffic to wait for, as activation uses the
    // copy already fetched.
    static Activated activate(RemoteConfig& client)
    {
        std::optional<Activated> result;
        client.activate([&](bool changed, std::optional<PlatformError> error) { result = Activated{changed, error}; });
        EXPECT_FALSE(result) << "reported before activate returned";
        EXPECT_TRUE(test::runUntil([&] { return result.has_value(); }));
        return result.value_or(Activated{});
    }

    test::TempDir dir;
    StandinServer server;
    QStringList diagnostics;

private:
    Diagnostics::Sink m_previousSink;
};

} // namespace

TEST_F(RemoteConfigTest, ReadsActivatedValueThenDefaultThenStatic)
{
    auto client = makeClient();
    client->setDefaults({{"greeting", QString("hi")}, {"mode", QString("scribble")}});

    // Before any fetch the default answers for "greeting", while "taps", known only to the server,
    // is static.
    EXPECT_EQ(client->configValue("greeting"), RemoteConfigValue("hi", Source::Default));
    EXPECT_TRUE(client->configValue("taps").isStatic());

    const Fetched fetched = fetch(*client);
    EXPECT_EQ(fetched.status, RemoteConfigFetchStatus::success);
    EXPECT_FALSE(fetched.error);
    EXPECT_EQ(client->configValue("greeting").source(), Source::Default) << "fetched values wait for activation";

    const Activated activated = activate(*client);
    EXPECT_TRUE(activated.changed);
    EXPECT_FALSE(activated.error);
    EXPECT_EQ(client->configValue("greeting"), RemoteConfigValue("hello", Source::Remote));
    EXPECT_EQ(client->configValue("taps").integerValue(), 7);
    // The server's document has a space after the colon. Lists come out as compact JSON, so the
    // space is gone.
    EXPECT_EQ(client->configValue("styles").dataValue(), R"([{"id":3}])");
    EXPECT_EQ(client->configValue("mode"), RemoteConfigValue("scribble", Source::Default));
    EXPECT_TRUE(client->configValue("unknown").isStatic());
    // The keys come sorted, not in document order, where "taps" stands before "styles"; "mode" is
    // absent because it is only a default.
    EXPECT_EQ(client->allKeys(Source::Remote), QStringList({"greeting", "styles", "taps"}));

    const Activated again = activate(*client);
    EXPECT_FALSE(again.changed) << "nothing new to activate";
    EXPECT_FALSE(again.error);

    // One fetch made one request, so neither activation went to the server.
    ASSERT_EQ(server.records().size(), 1);
    EXPECT_EQ(server.records().first().method, "GET");
    EXPECT_EQ(server.records().first().header("accept"), "application/json");
}

TEST_F(RemoteConfigTest, ActivatedValuesSurviveARestartWithoutNetwork)
{
    {
        // The inner scope destroys this client, so the next one has to start from the file.
        auto client = makeClient();
        fetch(*client);
        activate(*client);
    }
    // Nothing listens any more, so the fetch below fails with Transport; HttpStatus would need an
    // answer from a server.
    server.stop();

    auto restarted = makeClient();
    EXPECT_EQ(restarted->configValue("greeting"), RemoteConfigValue("hello", Source::Remote));
    ASSERT_TRUE(restarted->lastFetchTime());

    const Fetched offline = fetch(*restarted);
    EXPECT_EQ(offline.status, RemoteConfigFetchStatus::failure);
    ASSERT_TRUE(offline.error);
    EXPECT_EQ(offline.error->code, RemoteConfig::Transport);
    EXPECT_EQ(restarted->configValue("greeting").source(), Source::Remote) << "a failed fetch keeps what was active";
}

TEST_F(RemoteConfigTest, FetchedButNotActivatedWaitsForTheNextStart)
{
    {
        auto client = makeClient();
        fetch(*client);
    }
    auto restarted = makeClient();
    EXPECT_TRUE(restarted->configValue("greeting").isStatic());
    // The fetched copy is stored apart from the active one: a restart does not put it to use by
    // itself, but activate finds it without a new fetch.
    EXPECT_TRUE(activate(*restarted).changed);
    EXPECT_EQ(restarted->configValue("greeting").stringValue(), "hello");
}

TEST_F(RemoteConfigTest, FailedFetchesReportWhyAndChangeNothing)
{
    auto client = makeClient();
    // Puts a good copy in use first, so each case can show that "hello" is still there after the
    // failure.
    fetch(*client);
    activate(*client);

    struct Case { const char* name; std::optional<Reply> reply; QString url; RemoteConfig::ErrorCode code; };
    // An error status fails whatever the body holds, so the valid JSON sent with 500 is not taken
    // over. With status 200 the body must still parse, and to an object.
    const Case cases[] = {
        {"server error", Reply::json(R"({"greeting": "broken"})", 500), {}, RemoteConfig::HttpStatus},
        {"not found", Reply::text("missing", 404), {}, RemoteConfig::HttpStatus},
        {"not JSON", Reply::json("{greeting", 200), {}, RemoteConfig::InvalidDocument},
        {"a list, not an object", Reply::json(R"([{"greeting": "x"}])", 200), {}, RemoteConfig::InvalidDocument},
        {"dropped connection", Reply::dropped(), {}, RemoteConfig::Transport},
        {"no address", std::nullopt, QStringLiteral(" "), RemoteConfig::InvalidAddress},
        {"not http", std::nullopt, QStringLiteral("file:///etc/passwd"), RemoteConfig::InvalidAddress},
    };
    for (const Case& c : cases) {
        if (c.reply) server.enqueue("/remote-config", *c.reply);
        // An empty url selects the server. The single space is not empty, so it reaches the client
        // and is refused as an address.
        client->setFetchUrl(c.url.isEmpty() ? server.remoteConfigUrl() : c.url);
        const Fetched fetched = fetch(*client);
        EXPECT_EQ(fetched.status, RemoteConfigFetchStatus::failure) << c.name;
        ASSERT_TRUE(fetched.error) << c.name;
        EXPECT_EQ(fetched.error->domain, "remoteconfig") << c.name;
        EXPECT_EQ(fetched.error->code, c.code) << c.name;
        EXPECT_EQ(client->lastFetchStatus(), RemoteConfigFetchStatus::failure) << c.name;
        // Nothing from the failed reply was kept as a fetched copy, so there is nothing new to
        // activate.
        EXPECT_FALSE(activate(*client).changed) << c.name;
        EXPECT_EQ(client->configValue("greeting").stringValue(), "hello") << c.name;
    }
}

TEST_F(RemoteConfigTest, NullMembersSupplyNothing)
{
    server.setRemoteConfig(R"({"greeting": null, "taps": 3})");
    auto client = makeClient();
    client->setDefaults({{"greeting", QString("hi")}});
    fetch(*client);
    activate(*client);
    // A null member gives the key no remote value, so the lookup goes on to the default.
    EXPECT_EQ(client->configValue("greeting"), RemoteConfigValue("hi", Source::Default));
    EXPECT_EQ(client->configValue("taps").integerValue(), 3);
}

TEST_F(RemoteConfigTest, MinimumFetchIntervalAnswersFromTheFetchedCopy)
{
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);
    auto client = makeClient();
    // The clock reads now by reference, so moving the variable moves the client's time without
    // waiting.
    client->setClock([&] { return now; });
    client->setConfigSettings({.minimumFetchInterval = 3600, .fetchTimeout = 5});

    EXPECT_EQ(fetch(*client).status, RemoteConfigFetchStatus::success);
    // One second short of the interval: the fetch reports success without a request.
    now = now.addSecs(3599);
    EXPECT_EQ(fetch(*client).status, RemoteConfigFetchStatus::success);
    EXPECT_EQ(server.records().size(), 1) << "inside the interval the server is not asked";

    // At exactly 3600 seconds the server is asked again. The age counts from the first download;
    // had the answer at 3599 restarted it, this fetch would make no request.
    now = now.addSecs(1);
    EXPECT_EQ(fetch(*client).status, RemoteConfigFetchStatus::success);
    EXPECT_EQ(server.records().size(), 2);

    client->setConfigSettings({.minimumFetchInterval = 0, .fetchTimeout = 5});
    fetch(*client);
    fetch(*client);
    EXPECT_EQ(server.records().size(), 4) << "an interval of 0 asks every time";
}

TEST_F(RemoteConfigTest, DefaultsFromAPropertyListFile)
{
    const QString path = dir.path("defaults.plist");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>mode</key><string>scribble</string>
  <key>taps</key><integer>5</integer>
  <key>toggle</key><true/>
  <key>styles</key><string>[{"id": 1}]</string>
</dict></plist>)");
    file.close();

    auto client = makeClient();
    ASSERT_TRUE(client->setDefaultsFromPlist(path));
    EXPECT_EQ(client->allKeys(Source::Default), QStringList({"mode", "styles", "taps", "toggle"}));
    // Integers and booleans from the list are readable through the same typed getters as server
    // values.
    EXPECT_EQ(client->configValue("taps").integerValue(), 5);
    EXPECT_EQ(client->configValue("toggle").boolValue(), true);
    // This default is a string that happens to hold JSON, so it keeps its space; it is not
    // rewritten like a list from the server.
    EXPECT_EQ(client->configValue("styles").dataValue(), R"([{"id": 1}])");

    // A broken list keeps the defaults there were.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This is a well-formed property list, but an array at the root has no keys to supply
    // defaults.
    file.write("<plist><array/></plist>");
    file.close();
    EXPECT_FALSE(client->setDefaultsFromPlist(path));
    EXPECT_FALSE(client->setDefaultsFromPlist(dir.path("missing.plist")));
    EXPECT_EQ(client->configValue("mode").stringValue(), "scribble");
    // One line for each of the two refused files.
    EXPECT_EQ(diagnostics.size(), 2);
}

// A copy the disk cannot take is still the one this run reads; the activation says why it was not
// kept, and nothing of it is there for the next start.
TEST_F(RemoteConfigTest, AnActivationThatCannotBeSavedIsUsedForTheRunAndSaysWhy)
{
    // A file where the data folder should be: nothing can be written below it.
    QFile blocker(dir.path("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        const char* name;
        QString path;
        rlim_t fileSize; // zero: no limit
    };
    // The first path cannot be created at all; the second can, but 16 bytes are too few for the
    // stored document.
    for (const Case& c : {Case{"a file in the folder's place", dir.path("blocked/remote-config.json"), 0},
                          Case{"a full disk", storagePath(), 16}}) {
        SCOPED_TRACE(c.name);
        // Starts each round without a stored copy, so the check at its end cannot find one from
        // elsewhere.
        QFile::remove(storagePath());
        // Held in an optional so that the limit can be lifted in the middle of the round.
        std::optional<test::FileSizeLimit> full;
        if (c.fileSize) full.emplace(c.fileSize);
        auto client = makeClient(c.path);
        client->setDefaults({{"greeting", QString("hi")}});
        // The fetch still succeeds although its copy could not be stored; the storage error comes
        // out at activation.
        EXPECT_EQ(fetch(*client).status, RemoteConfigFetchStatus::success) << "the download itself worked";

        const Activated activated = activate(*client);
        EXPECT_TRUE(activated.changed);
        ASSERT_TRUE(activated.error);
        EXPECT_EQ(activated.error->code, RemoteConfig::StorageFailure);
        EXPECT_TRUE(activated.error->message.contains(QFileInfo(c.path).path())) << activated.error->message.toStdString();
        EXPECT_EQ(client->configValue("greeting"), RemoteConfigValue("hello", Source::Remote));
        // Lifts the limit before the next client starts, so only the failed save can explain the
        // missing values.
        full.reset();
        EXPECT_TRUE(makeClient(c.path)->allKeys(Source::Remote).isEmpty()) << "nothing was kept for the next start";
    }
}

TEST_F(RemoteConfigTest, UnreadableStoredCopyIsIgnored)
{
    const QString path = storagePath();
    // No client has run yet, so the folder has to be made here.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The document breaks off after a key, like a write that stopped halfway, so it does not parse
    // as JSON.
    file.write("{\"version\": 1, \"active\": ");
    file.close();

    auto client = makeClient();
    EXPECT_TRUE(client->configValue("greeting").isStatic());
    // The bad copy is reported as a diagnostic, and the client starts as if nothing were stored.
    EXPECT_EQ(diagnostics.size(), 1);
    fetch(*client);
    EXPECT_TRUE(activate(*client).changed);
    EXPECT_EQ(makeClient()->configValue("greeting").stringValue(), "hello") << "replaced by a good copy";
}
