#pragma once

#include "data/config/FetchRemoteConfig.h"
#include "data/config/RemoteConfigRepositoryImpl.h"
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageRepositoryImp.h"
#include "platform/core/Diagnostics.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/http/HttpSession.h"
#include "platform/net/Reachability.h"
#include "platform/objectstore/ObjectStoreConfiguration.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/settings/Settings.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>

#include <optional>

namespace ornivel::test {

// What one fetch reported, and when.
struct FetchReport {
    QList<bool> fetchCalls;
    int activationCalls = 0;
    std::optional<bool> success;
    std::optional<OrnivelError> error;
    bool activationBeforeReturn = false;
};

// Every store of a temporary folder of its own: the user defaults, the database with the
// catalogue cache, the remote-configuration client's file. The settings point remote
// configuration at a stand-in started here; the device is online unless a test says otherwise.
class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousDatabase = ObjectStoreConfiguration::defaultConfiguration();
        DatabaseConfiguration::install(dir.path(QStringLiteral("Documents/default.db")));
        m_previousDefaults = DefaultsStore::setStandard(std::make_shared<DefaultsStore>(dir.path(QStringLiteral("config/defaults.json"))));
        m_previousClient = RemoteConfig::setShared(std::make_shared<RemoteConfig>(dir.path(QStringLiteral("data/remote-config.json"))));
        ASSERT_TRUE(server.start());
        Settings settings;
        settings.remoteConfigURL = server.remoteConfigUrl();
        m_previousSettings = Settings::setShared(settings);
        Reachability::setTestOverride(true);
        m_previousSink = Diagnostics::setSink([this](const QString& line) { diagnostics << line; });
    }

    void TearDown() override
    {
        Diagnostics::setSink(m_previousSink);
        Reachability::setTestOverride(std::nullopt);
        Settings::setShared(m_previousSettings);
        server.stop();
        RemoteConfig::setShared(m_previousClient);
        DefaultsStore::setStandard(m_previousDefaults);
        ObjectStoreConfiguration::setDefaultConfiguration(m_previousDatabase);
    }

    // The catalogue reads go to the database cache directly; favourites and files are not used.
    static std::shared_ptr<RemoteConfigRepositoryImpl> makeRepository()
    {
        return std::make_shared<RemoteConfigRepositoryImpl>(std::make_shared<LocalStorageRepositoryImp>(nullptr));
    }

    // Runs one fetch through the use case and waits for its activation report, then for its
    // requests to end and what they posted to run, so that a second report would be seen.
    static FetchReport fetch(const std::shared_ptr<RemoteConfigRepositoryProtocol>& repository)
    {
        FetchReport report;
        bool returned = false;
        FetchRemoteConfig(repository).execute([&](bool fetched) { report.fetchCalls << fetched; },
                                              [&](std::optional<bool> success, std::optional<OrnivelError> error) {
                                                  ++report.activationCalls;
                                                  report.success = success;
                                                  report.error = error;
                                                  report.activationBeforeReturn = !returned;
                                              });
        returned = true;
        EXPECT_TRUE(runUntil([&] { return report.activationCalls > 0; }));
        EXPECT_TRUE(runUntil([] { return HttpSession::shared()->runningCount() == 0; }, 20'000));
        runPending();
        return report;
    }

    TempDir dir;
    standin::StandinServer server;
    QStringList diagnostics;

private:
    ObjectStoreConfiguration m_previousDatabase;
    std::shared_ptr<DefaultsStore> m_previousDefaults;
    std::shared_ptr<RemoteConfig> m_previousClient;
    Settings m_previousSettings;
    Diagnostics::Sink m_previousSink;
};

} // namespace ornivel::test
