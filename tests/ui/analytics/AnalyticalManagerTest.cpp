/*
 * Checks which analytics events leave the app, using the log kept by SdkTestScope. The manager has
 * two ways to send: logEventOnce lets a name through once in a manager's lifetime and prints a
 * line, while logEvent sends on each call with a touch point and prints nothing. Neither affects
 * the other. The last test checks that UsageAnalyticsManager takes its key from the shared
 * settings.
 */
#include "ui/analytics/AnalyticalManager.h"
#include "ui/analytics/UsageAnalyticsManager.h"
#include "platform/sdk/AnalyticsLogger.h"
#include "platform/settings/Settings.h"
#include "tests/platform/sdk/SdkTestScope.h"

#include <gtest/gtest.h>

using namespace ornivel;
using ornivel::test::SdkTestScope;

namespace {

// Members are built in this order, so the scope and the list of printed lines exist before the
// manager that uses them. The callback captures this, so a Fixture must stay where it was created.
struct Fixture {
    SdkTestScope scope;
    QStringList printed;
    std::unique_ptr<AnalyticalManager> manager = makeRun();

    std::unique_ptr<AnalyticalManager> makeRun()
    {
        return std::make_unique<AnalyticalManager>(std::make_shared<AnalyticsLogger>(),
                                                   [this](const QString& line) { printed << line; });
    }

    QList<SdkLogEntry> sent() const { return scope.log().entries("analytics.logEvent"); }
};

} // namespace

TEST(AnalyticalManager, OnceEventsAreSentAndPrintedOncePerRunAndAgainInTheNext)
{
    Fixture f;
    for (int i = 0; i < 3; ++i) f.manager->logEventOnce("Click_Languages");
    f.manager->logEventOnce("click_languages"); // names differ only in case: both are sent

    ASSERT_EQ(f.sent().size(), 2);
    EXPECT_EQ(f.sent()[0].text("name"), QString("Click_Languages"));
    EXPECT_FALSE(f.sent()[0].has("parameters")) << "once-events carry no parameter dictionary";
    EXPECT_EQ(f.sent()[1].text("name"), QString("click_languages"));
    EXPECT_EQ(f.printed, QStringList({"logging custom event Click_Languages", "logging custom event click_languages"}));

    // A new run remembers nothing of the last one.
    f.manager = f.makeRun();
    f.manager->logEventOnce("Click_Languages");
    EXPECT_EQ(f.sent().size(), 3);
}

TEST(AnalyticalManager, TouchPointEventsAreSentEveryTimeAndStayIndependentOfOnceEvents)
{
    Fixture f;
    f.manager->logEventOnce("HS_Instagram");
    f.manager->logEvent("HS_Instagram", "nav");
    f.manager->logEvent("SM_App_Weblink", "");
    f.manager->logEvent("SM_App_Weblink", "");

    const auto sent = f.sent();
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[1].arguments["parameters"], json::Value::object({{"touch_Point", "nav"}}));
    EXPECT_EQ(sent[3].text("name"), QString("SM_App_Weblink"));
    EXPECT_EQ(sent[3].arguments["parameters"], json::Value::object({{"touch_Point", ""}}));
    // sentEvents holds the names used by logEventOnce alone, so SM_App_Weblink is absent although
    // it was sent twice.
    EXPECT_EQ(f.manager->sentEvents(), QStringList({"HS_Instagram"}));
    EXPECT_EQ(f.printed.size(), 1) << "touch-point events print nothing";

    // A name sent with a touch point first still goes out once as a once-event.
    f.manager->logEventOnce("SM_App_Weblink");
    EXPECT_EQ(f.sent().size(), 5);
}

TEST(UsageAnalyticsManager, TakesItsKeyFromTheSharedSettingsOnFirstUse)
{
    Settings settings;
    settings.usageAnalyticsApiKey = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // setShared returns the settings it replaces, and they are put back at the end so that other
    // tests do not see this key. The checks between do not abort the test, so the restore is
    // reached even when one fails.
    const Settings previous = Settings::setShared(settings);
    EXPECT_EQ(UsageAnalyticsManager::shared().APIKey, settings.usageAnalyticsApiKey);
    EXPECT_EQ(&UsageAnalyticsManager::shared(), &UsageAnalyticsManager::shared());
    Settings::setShared(previous);
}
