// A smoke run of the real program (ORNIVEL_QUIT_WHEN_STARTED, as CI starts it) ends by itself, as
// its own quit does, once the splash has handed over: to the introduction on a first start, to
// the home for a returning user.
#include "tests/support/SmokeStart.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace ornivel;

namespace {

// Past the introductions and the consent form.
constexpr char kReturningUser[] = R"({"version": 1, "values": {
 "hasViewedOnboarding": {"type": "boolean", "value": true},
 "hasClosedPromptHistoryOnboarding": {"type": "boolean", "value": true},
 "isFirstLoad": {"type": "boolean", "value": false},
 "sdkConsent": {"type": "map", "value": {"choice": {"type": "text", "value": "declined"},
   "status": {"type": "text", "value": "obtained"}, "time": {"type": "text", "value": "2026-01-01T00:00:00.000Z"}}}
}})";

bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(QuitWhenStarted, EndsTheProgramOnceTheScreenAfterTheSplashIsShown)
{
    struct Case {
        const char* name;
        const char* defaults; // none: a first start
        const char* reached;
    };
    const Case cases[] = {
        {"first start", nullptr, "ornivel: started: the introduction before the home is shown"},
        {"returning user", kReturningUser, "ornivel: started: the home is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir home;
        if (c.defaults) ASSERT_TRUE(write(home.path("config/ornivel/defaults.json"), c.defaults));
        // The introduction comes first on a first start, as with the stand-in scripts/run starts.
        const auto start = test::SmokeStart::run(QStringLiteral(ORNIVEL_APP_BINARY), home.path(),
                                                 R"({"enable_general_onboarding": true})");
        ASSERT_TRUE(start.ended) << "still running\n" << start.console.toStdString();
        EXPECT_FALSE(start.crashed) << start.console.toStdString();
        EXPECT_EQ(start.exitCode, 0) << start.console.toStdString();
        EXPECT_EQ(start.console.count(QString::fromLatin1(c.reached)), 1) << start.console.toStdString();
    }
}
