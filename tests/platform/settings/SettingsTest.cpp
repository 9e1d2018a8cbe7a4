#include "platform/settings/Settings.h"

#include "platform/core/Diagnostics.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>

using ornivel::Diagnostics;
using ornivel::Settings;
using ornivel::test::TempDir;

namespace {

QString write(const TempDir& dir, const QByteArray& bytes, const QString& name = QStringLiteral("settings.json"))
{
    const QString path = dir.path(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

const QByteArray kToken = "Zq7Wk2mN4pR8sT1vX3yB5cD6fG9hJ0kL";

const QByteArray kGoodFile = R"({
  "generationApiBaseURL": "https://api.example.test/v1",
  "feedbackBaseURL": "https://feedback.example.test",
  "generationApiToken": ")" + kToken + R"(",
  "remoteConfigURL": "https://config.example.test/app.json",
  "assetHost": "https://cdn.example.test/assets/",
  "unsplashHost": "https://unsplash.example.test",
  "unsplashAccessKey": "unsplash-access-key-0123456789",
  "deviantArtClientSecret": "fedcba9876543210fedcba9876543210",
  "adsTestDeviceIdentifiers": ["0123456789abcdef0123456789abcdef"],
  "supportEmail": "help@example.test",
  "discordLink": "https://discord.example.test/invite/ornivel",
  "featureRequestBoardURL": "https://board.example.test/?boardToken=6f1c2d3e-aaaa-bbbb-cccc-0123456789ab&ssoToken=",
  "twitterLink": null
})";

} // namespace

TEST(Settings, GoodFileGivesItsValuesAndLacksNothing)
{
    TempDir dir;
    auto loaded = Settings::load(write(dir, kGoodFile));
    ASSERT_TRUE(loaded) << loaded.error().message.toStdString();
    const Settings& s = loaded.value();
    EXPECT_EQ(s.generationApiBaseURL, "https://api.example.test/v1");
    EXPECT_EQ(s.generationApiToken, QString::fromLatin1(kToken));
    EXPECT_EQ(s.assetHost, "https://cdn.example.test/assets/");
    EXPECT_EQ(s.adsTestDeviceIdentifiers, QStringList{"0123456789abcdef0123456789abcdef"});
    EXPECT_EQ(s.discordLink, "https://discord.example.test/invite/ornivel");
    EXPECT_TRUE(s.twitterLink.isEmpty()) << "null reads as absent";
    EXPECT_TRUE(s.instagramLink.isEmpty());
    EXPECT_TRUE(s.missingRequired().isEmpty());
    EXPECT_TRUE(s.problems().isEmpty()) << s.problems().join('\n').toStdString();
}

TEST(Settings, UnreadableFilesFailWithAMessageNamingTheFileAndTheFault)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> contents; // none: the file does not exist
        const char* expected;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "does not exist"},
        {"truncated", QByteArray(R"({"assetHost": "https://cdn.example.test/)"), "is broken"},
        {"empty", QByteArray(""), "is broken"},
        {"not an object", QByteArray(R"(["https://api.example.test/v1"])"), "must hold a JSON object"},
        {"number for a text", QByteArray(R"({"generationApiToken": 12345})"), "generationApiToken"},
        {"list of numbers", QByteArray(R"({"adsTestDeviceIdentifiers": [1]})"), "adsTestDeviceIdentifiers[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = c.contents ? write(dir, *c.contents) : dir.path("absent.json");
        auto loaded = Settings::load(path);
        ASSERT_TRUE(loaded.isFailure());
        EXPECT_TRUE(loaded.error().message.contains(path)) << loaded.error().message.toStdString();
        EXPECT_TRUE(loaded.error().message.contains(c.expected)) << loaded.error().message.toStdString();
    }
}

TEST(Settings, MissingRequiredValuesAreNamedInOrder)
{
    TempDir dir;
    auto loaded = Settings::load(write(dir, R"({
      "feedbackBaseURL": "https://feedback.example.test",
      "generationApiToken": "",
      "remoteConfigURL": null,
      "discordLink": "https://discord.example.test/x"
    })"));
    ASSERT_TRUE(loaded);
    const QStringList expected{"generationApiBaseURL", "generationApiToken", "remoteConfigURL", "assetHost"};
    EXPECT_EQ(loaded.value().missingRequired(), expected);
    EXPECT_EQ(loaded.value().problems().size(), expected.size());
    EXPECT_TRUE(loaded.value().problems().first().startsWith("generationApiBaseURL is required"));
    EXPECT_EQ(Settings().missingRequired().size(), expected.size() + 1);
}

TEST(Settings, MalformedValuesAreReportedWithoutShowingThem)
{
    struct Case {
        QString Settings::*member;
        const char* value;
        const char* line;
    };
    const Case cases[] = {
        {&Settings::generationApiBaseURL, "https://api.example.test", "generationApiBaseURL must end in \"/v1\""},
        {&Settings::generationApiBaseURL, "https://api.example.test/v1/", "generationApiBaseURL must not end with \"/\""},
        {&Settings::generationApiBaseURL, "ftp://api.example.test/v1", "generationApiBaseURL must be an absolute http or https URL"},
        {&Settings::feedbackBaseURL, "feedback.example.test", "feedbackBaseURL must be an absolute http or https URL"},
        {&Settings::assetHost, "https://cdn.example.test/assets", "assetHost must end with \"/\""},
        {&Settings::unsplashHost, "https://unsplash.example.test?k=v", "unsplashHost must have no query or fragment"},
        {&Settings::privacyPolicyURL, "javascript:alert(1)", "privacyPolicyURL must be an absolute http or https URL"},
        {&Settings::supportEmail, "help@example.test?cc=x@y", "supportEmail must be an e-mail address"},
        {&Settings::supportEmail, "help", "supportEmail must be an e-mail address"},
    };
    TempDir dir;
    auto good = Settings::load(write(dir, kGoodFile));
    ASSERT_TRUE(good);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Settings s = good.value();
        s.*c.member = QString::fromUtf8(c.value);
        EXPECT_EQ(s.problems(), QStringList{c.line});
        EXPECT_TRUE(s.missingRequired().isEmpty());
    }
}

TEST(Settings, RedactedTextNeverHoldsTheTokenOrSecrets)
{
    TempDir dir;
    auto loaded = Settings::load(write(dir, kGoodFile));
    ASSERT_TRUE(loaded);
    const QString text = loaded.value().redacted();
    for (const char* secret : {kToken.constData(), "unsplash-access-key-0123456789", "fedcba9876543210fedcba9876543210",
                               "6f1c2d3e-aaaa-bbbb-cccc-0123456789ab"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(secret))) << secret;
    EXPECT_TRUE(text.contains("generationApiToken: (set)"));
    EXPECT_TRUE(text.contains("analyticsApiKey: (empty)"));
    EXPECT_TRUE(text.contains("generationApiBaseURL: https://api.example.test/v1"));
    EXPECT_TRUE(text.contains("featureRequestBoardURL: https://board.example.test/?boardToken=***&ssoToken="));
    EXPECT_TRUE(text.contains("supportEmail: help@example.test"));
}

TEST(Settings, UnknownKeysAreReportedAndIgnored)
{
    TempDir dir;
    QStringList lines;
    auto previous = Diagnostics::setSink([&](const QString& line) { lines << line; });
    auto loaded = Settings::load(write(dir, R"({"assetHost": "https://cdn.example.test/", "asetHost": "x"})"));
    Diagnostics::setSink(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.value().assetHost, "https://cdn.example.test/");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("From Func Settings::load: ignoring unknown setting \"asetHost\""));
}

TEST(Settings, PathComesFromTheArgumentThenTheEnvironmentThenTheConfigFolder)
{
    const QByteArray saved = qgetenv("ORNIVEL_SETTINGS");
    qunsetenv("ORNIVEL_SETTINGS");
    const QString fallback = qEnvironmentVariable("XDG_CONFIG_HOME") + "/ornivel/settings.json";
    EXPECT_EQ(Settings::resolvePath(), fallback);
    qputenv("ORNIVEL_SETTINGS", "/srv/ornivel/env.json");
    EXPECT_EQ(Settings::resolvePath(), "/srv/ornivel/env.json");
    EXPECT_EQ(Settings::resolvePath("/tmp/cli.json"), "/tmp/cli.json");
    if (saved.isNull()) qunsetenv("ORNIVEL_SETTINGS");
    else qputenv("ORNIVEL_SETTINGS", saved);
}

TEST(Settings, SharedInstanceIsReplaceable)
{
    Settings replacement;
    replacement.assetHost = "https://cdn.example.test/";
    const Settings previous = Settings::setShared(replacement);
    EXPECT_EQ(Settings::shared(), replacement);
    EXPECT_EQ(Settings::setShared(previous), replacement);
    EXPECT_EQ(Settings::shared(), previous);
}
