/*
 * Gives a launch test process-wide state of its own and puts the earlier state back afterwards.
 * SetUp remembers the database configuration, the config readers, the defaults and the settings,
 * replaces the last two, sets fresh SDK layers, and then builds the container and the home. A test
 * gets its delegate from makeDelegate, after SetUp, since the delegate is handed the home built
 * there. TearDown lets the delegate go first and then restores the four remembered values.
 */
#pragma once

#include "app/di/Resolver.h"
#include "ui/home/HomeViewModel.h"
#include "app/launch/AppDelegate.h"
#include "data/config/RemoteConfigReaders.h"
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/StoredFavouriteModel.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/net/NetworkPathMonitor.h"
#include "platform/objectstore/ObjectStoreConfiguration.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/PushMessaging.h"
#include "platform/sdk/SocialPlatform.h"
#include "platform/sdk/SupportChat.h"
#include "platform/settings/Settings.h"
#include "platform/usernotify/UserNotificationCenter.h"
#include "tests/platform/objectstore/RawSqlite.h"
#include "tests/platform/sdk/SdkTestScope.h"

#include <gtest/gtest.h>

#include <memory>

namespace ornivel::test {

// A launch of its own: fresh SDK layers recording into a log of this test, user defaults and
// settings of its own, a home state and a notification centre that no other test sees, and the
// network path switched by the test.
class LaunchFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration and the readers are only remembered here, not replaced; TearDown puts
        // them back whatever a launch has installed meanwhile.
        m_previousDatabase = ObjectStoreConfiguration::defaultConfiguration();
        m_previousReaders = RemoteConfigReaders::current();
        // setStandard hands back the store it replaces, so one call both swaps and remembers. The
        // new file lies in the scope's folder.
        m_previousDefaults = DefaultsStore::setStandard(std::make_shared<DefaultsStore>(sdk.dir.path("defaults.json")));
        Settings settings;
        settings.analyticsApiKey = "analytics-key";
        settings.usageAnalyticsApiKey = "0f8fad5b-d9cb-469f-a165-70867728950e";
        settings.attributionAppToken = "abc123def456";
        settings.adsTestDeviceIdentifiers = {"0123456789abcdef0123456789abcdef"};
        settings.privacyPolicyURL = "https://example.com/privacy";
        settings.supportChatApiKey = "vendor__0123456789abcdef0123456789abcdef01234567";
        settings.supportChatAppId = "ab12cd34";
        m_previousSettings = Settings::setShared(settings);

        AdsSdk::setShared(std::make_shared<AdsSdk>());
        Attribution::setShared(std::make_shared<Attribution>());
        ConsentInformation::setShared(std::make_shared<ConsentInformation>());
        PushMessaging::setShared(std::make_shared<PushMessaging>());
        SocialPlatform::setShared(std::make_shared<SocialPlatform>());
        SupportChat::setShared(std::make_shared<SupportChat>());
        NetworkPathMonitor::setTestOverride(NetworkPathStatus::satisfied);

        // The container comes before the home, whose config cases are made from it.
        container = Resolver::makeContainer();
        home = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*container));
    }

    void TearDown() override
    {
        // The delegate holds plain pointers to the home and the notification centre, and goes
        // while the test's own settings and defaults are still installed.
        delegate.reset();
        NetworkPathMonitor::setTestOverride(std::nullopt);
        Settings::setShared(m_previousSettings);
        DefaultsStore::setStandard(m_previousDefaults);
        RemoteConfigReaders::install(m_previousReaders);
        ObjectStoreConfiguration::setDefaultConfiguration(m_previousDatabase);
    }

    // Overwrites the home and the notification centre of the environment passed in; its other
    // fields stay as the caller set them. A second call destroys the delegate of the first, and
    // the reference returned for it dangles.
    AppDelegate& makeDelegate(AppDelegate::Environment environment = AppDelegate::Environment())
    {
        environment.home = home.get();
        environment.notificationCenter = &notifications;
        delegate = std::make_unique<AppDelegate>(std::move(environment));
        return *delegate;
    }

    // A favourite (model 7) that an earlier run kept for a database another program held, and
    // could not make before it ended; its journal stays beside the database.
    static void keepAFavourite(const QString& database)
    {
        // Opened before the other connection takes its lock. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        LocalStorageManager earlier(DatabaseConfiguration::make());
        ASSERT_NE(earlier.database(), nullptr);
        RawSqlite other(database);
        ASSERT_TRUE(other.execute(QStringLiteral("BEGIN EXCLUSIVE")));
        Model model;
        model.id = 7;
        earlier.write(WriteBatch().add(StoredFavouriteModel(model, QStringLiteral("textToImage"))),
                      QStringLiteral("saveFavouriteModel(_:featureType:)"));
        // The other connection lives to the end of the function, so its exclusive transaction
        // still keeps the database from being written here.
        EXPECT_EQ(earlier.finishWrites(), 0);
    }

    // Members die in reverse order: the delegate goes before the home and the notification centre
    // it points to, and the scope with its folder goes after them.
    SdkTestScope sdk;
    UserNotificationCenter notifications;
    std::unique_ptr<Container> container;
    std::shared_ptr<HomeViewModel> home;
    std::unique_ptr<AppDelegate> delegate;

private:
    ObjectStoreConfiguration m_previousDatabase;
    RemoteConfigReaders m_previousReaders;
    std::shared_ptr<DefaultsStore> m_previousDefaults;
    Settings m_previousSettings;
};

} // namespace ornivel::test
