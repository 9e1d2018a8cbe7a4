/*
 * Exercises the thin service layers for analytics, attribution, ads, social, chat and push, mostly
 * by calling them and reading back what they recorded in the SDK log. SdkTestScope gives a test
 * its own log file and a fake desktop for opened addresses. Configuration factories are checked
 * with tables of accepted and refused input, and they answer with an empty optional on refusal.
 * Services that report through a callback do so later, from the event loop, so those tests first
 * check that nothing has arrived yet and then wait with runUntil.
 */
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AnalyticsLogger.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/PushMessaging.h"
#include "platform/sdk/SocialPlatform.h"
#include "platform/sdk/SupportChat.h"
#include "platform/sdk/UsageAnalytics.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

using namespace ornivel;
using ornivel::test::runUntil;
using ornivel::test::SdkTestScope;

TEST(AnalyticsLogger, KeepsAnEventsParameterDictionaryOrItsAbsence)
{
    SdkTestScope scope;
    auto analytics = std::make_shared<AnalyticsLogger>();
    analytics->logEvent("App_Open", QVariantMap{{"touch_Point", ""}});
    analytics->logEvent("Click_Languages");

    const auto entries = scope.log().entries("analytics.logEvent");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].text("name"), QString("App_Open"));
    EXPECT_EQ(entries[0].arguments["parameters"], json::Value::object({{"touch_Point", ""}}));
    EXPECT_EQ(entries[1].text("name"), QString("Click_Languages"));
    EXPECT_FALSE(entries[1].has("parameters")) << "an event without a dictionary is not one with an empty dictionary";
}

TEST(UsageAnalyticsConfiguration, AcceptsOnlyKeysInTheFormOfAUuid)
{
    // Either letter case passes, but the dashes must be there, the length must be exact, a
    // trailing space is not trimmed away and z is no hexadecimal digit.
    const struct {
        const char* key;
        bool accepted;
    } cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
        {"", false},
        {"0f8fad5bd9cb469fa16570867728950e", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950e ", false},
        {"zf8fad5b-d9cb-469f-a165-70867728950e", false},
    };
    for (const auto& c : cases) {
        const auto configuration = UsageAnalyticsConfiguration::make(c.key);
        EXPECT_EQ(configuration.has_value(), c.accepted) << c.key;
        if (configuration) {
            // The key is kept as it was given, so the upper-case one is not turned into lower
            // case.
            EXPECT_EQ(configuration->apiKey, QString(c.key));
        }
    }
}

TEST(AttributionConfig, AcceptsATwelveCharacterTokenAndAKnownEnvironment)
{
    // The token is twelve lower-case letters or digits: 11 and 13 characters fail, as do capitals
    // and a dash. The environment is matched exactly, so "Production" is refused.
    const struct {
        const char* token;
        const char* environment;
        bool accepted;
    } cases[] = {
        {"abc123def456", "production", true},
        {"abc123def456", "sandbox", true},
        {"abc123def456", "Production", false},
        {"abc123def456", "", false},
        {"ABC123DEF456", "production", false},
        {"abc123def45", "production", false},
        {"abc123def4567", "production", false},
        {"abc123-ef456", "production", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttributionConfig::make(c.token, c.environment).has_value(), c.accepted) << c.token << " " << c.environment;
}

TEST(Attribution, RecordsTheLaunchWithItsSettingsOrWithoutAConfiguration)
{
    SdkTestScope scope;
    Attribution attribution;
    auto config = AttributionConfig::make("abc123def456", "production");
    ASSERT_TRUE(config);
    config->logLevel = 1;
    config->urlStrategy = "UrlStrategyIndia";
    attribution.appDidLaunch(config);
    // A launch without a configuration is still recorded, with configured set to false and the
    // settings left out, so the log tells it apart from a launch that never happened.
    attribution.appDidLaunch(std::nullopt);

    const auto entries = scope.log().entries("attribution.appDidLaunch");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].flag("configured"), true);
    EXPECT_EQ(entries[0].text("environment"), QString("production"));
    EXPECT_EQ(entries[0].arguments["logLevel"], 1);
    EXPECT_EQ(entries[0].text("urlStrategy"), QString("UrlStrategyIndia"));
    EXPECT_EQ(entries[1].flag("configured"), false);
    EXPECT_FALSE(entries[1].has("environment"));
}

TEST(Attribution, AnswersEveryTrackingRequestLaterOnTheMainThread)
{
    SdkTestScope scope;
    Attribution attribution;
    QList<TrackingAuthorizationStatus> answers;
    bool onMainThread = true;
    for (int i = 0; i < 2; ++i) {
        attribution.requestTrackingAuthorization([&](TrackingAuthorizationStatus status) {
            // Joined with the earlier result, so a single answer on another thread leaves the flag
            // false for good.
            onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
            answers << status;
        });
    }
    EXPECT_TRUE(answers.isEmpty()) << "the answer never comes before the request returns";
    ASSERT_TRUE(runUntil([&] { return answers.size() == 2; }));
    // Each request gets its own answer; a second one is neither dropped nor merged with the first.
    EXPECT_EQ(answers, QList({TrackingAuthorizationStatus::restricted, TrackingAuthorizationStatus::restricted}));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(scope.log().entries("attribution.requestTrackingAuthorization").size(), 2);
}

TEST(AdsSdk, ReportsReadyOnceLaterAfterRecordingItsSettings)
{
    SdkTestScope scope;
    AdsSdk ads;
    ads.setTestDeviceIdentifiers({"0123456789abcdef0123456789abcdef"});
    AdsSettings settings;
    settings.consentFlowEnabled = true;
    settings.privacyPolicyUrl = QUrl("https://example.com/privacy?token=abc");
    settings.mediationProvider = AdsSettings::kOwnMediationProvider;
    settings.userIdentifier = "USER_ID";
    int reports = 0;
    AdsInitializationStatus reported;
    ads.initialize(settings, [&](const AdsInitializationStatus& status) {
        ++reports;
        reported = status;
    });
    EXPECT_EQ(reports, 0);
    ASSERT_TRUE(runUntil([&] { return reports > 0; }));
    // Gives a repeated report the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(reported.ready);
    EXPECT_EQ(ads.testDeviceIdentifiers(), QStringList({"0123456789abcdef0123456789abcdef"}));

    const auto log = scope.log();
    EXPECT_EQ(log.events(), QStringList({"ads.setTestDeviceIdentifiers", "ads.initialize", "ads.initializationComplete"}));
    const auto initialize = *log.first("ads.initialize");
    EXPECT_EQ(initialize.flag("consentFlowEnabled"), true);
    EXPECT_EQ(initialize.text("userIdentifier"), QString("USER_ID"));
    // The value of the token parameter is masked while the rest of the address stays readable.
    EXPECT_EQ(initialize.text("privacyPolicyUrl"), QString("https://example.com/privacy?token=***"));
}

TEST(SocialPlatform, TakesTheLaunchAndLeavesAddressesToTheApp)
{
    SdkTestScope scope;
    SocialPlatform social;
    EXPECT_TRUE(social.applicationDidFinishLaunching({{"url", QUrl("ornivel://whats-new")}}));
    // False means the layer did not handle the address, so the app still has to; the call is
    // recorded all the same.
    EXPECT_FALSE(social.openUrl(QUrl("ornivel://login?access_token=abc#signed=xyz"), "com.example.browser"));

    const auto log = scope.log();
    // Launch options are logged by key alone, so the address passed under "url" does not appear in
    // this record.
    EXPECT_EQ(log.first("social.applicationDidFinishLaunching")->arguments["launchOptions"], json::Value::array({"url"}));
    const auto open = *log.first("social.openUrl");
    // The access_token value is masked and the whole fragment after # is dropped, which is why
    // "xyz" must not be found in the raw file.
    EXPECT_EQ(open.text("url"), QString("ornivel://login?access_token=***"));
    EXPECT_EQ(open.text("sourceApplication"), QString("com.example.browser"));
    EXPECT_FALSE(scope.rawLog().contains("xyz"));
}

// Keys and tokens are named in the log as set or empty, never written out.
TEST(SdkLayers, NeverWriteASecretToTheLog)
{
    SdkTestScope scope;
    const QString analyticsKey = "analytics-secret-7f3a";
    // Must have the form of a UUID, because the result of make() is dereferenced below without a
    // check.
    const QString usageKey = "6b29fc40-ca47-1067-b31d-00dd010662da";
    // Twelve lower-case letters and digits, as make() demands; a refused token would give an empty
    // configuration, and the search for it in the log would prove nothing.
    const QString attributionToken = "zq9x8w7v6u5t";
    const QString chatKey = "chat-secret-0c5e9b1d2a7f4e3c8b6a9d0e1f2a3b4c5d6e7f8a";

    AnalyticsLogger().configure(analyticsKey);
    UsageAnalytics().activate(*UsageAnalyticsConfiguration::make(usageKey));
    Attribution().appDidLaunch(AttributionConfig::make(attributionToken, "production"));
    auto chat = std::make_shared<SupportChat>();
    chat->configure(chatKey, "abcd1234");

    // The push token is made at run time, so the delegate catches it to have something to search
    // the log for.
    struct Delegate : PushMessagingDelegate {
        std::optional<QString> token;
        void messagingDidReceiveRegistrationToken(const std::optional<QString>& received) override { token = received; }
    } delegate;
    auto push = std::make_shared<PushMessaging>();
    push->setDelegate(&delegate);
    ASSERT_TRUE(runUntil([&] { return delegate.token.has_value(); }));

    // Read after the token has arrived, so the record of its delivery is part of what is searched.
    const QByteArray raw = scope.rawLog();
    for (const QString& secret : {analyticsKey, usageKey, attributionToken, chatKey, *delegate.token})
        EXPECT_FALSE(raw.contains(secret.toUtf8())) << secret.toStdString();
    EXPECT_EQ(scope.log().first("usageAnalytics.activate")->text("apiKey"), QString("(set)"));
    EXPECT_EQ(scope.log().first("push.didReceiveRegistrationToken")->text("token"), QString("(set)"));

    // An empty key is logged as such, so the log still shows that a key was missing.
    AnalyticsLogger().configure(QString());
    EXPECT_EQ(scope.log().entries("analytics.configure").last().text("apiKey"), QString("(empty)"));
}

TEST(UrlOpener, HandsOnOnlyWebAndMailAddresses)
{
    SdkTestScope scope;
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"mailto:help@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ornivel://whats-new", false},
        {"https:///no-host", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Emptied for each case so that the count below belongs to this address alone.
        scope.opened.clear();
        EXPECT_EQ(UrlOpener::open(QUrl(QString::fromLatin1(c.url))), c.opens) << c.url;
        // The fake desktop answers true by default, so a false result comes from UrlOpener itself,
        // and a refused address must not reach the handler at all.
        EXPECT_EQ(scope.opened.size(), c.opens ? 1 : 0) << c.url;
    }
}
