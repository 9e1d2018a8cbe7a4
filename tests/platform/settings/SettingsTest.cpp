#include "platform/settings/Settings.h"

#include "platform/settings/SettingsReport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

using ornivel::Settings;
using ornivel::SettingsReport;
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
    const SettingsReport report = SettingsReport::load(write(dir, kGoodFile));
    EXPECT_TRUE(report.problems.isEmpty()) << report.problems.join('\n').toStdString();
    EXPECT_FALSE(report.servicesAffected());
    const Settings& s = report.settings;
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

TEST(Settings, EveryProblemOfTheFileIsReportedAndGoodKeysAreKept)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> contents; // none: the file does not exist
        QStringList expected;
    };
    const QStringList allRequired{"generationApiBaseURL is required but empty", "feedbackBaseURL is required but empty",
                                  "generationApiToken is required but empty", "remoteConfigURL is required but empty",
                                  "assetHost is required but empty"};
    const Case cases[] = {
        {"missing", std::nullopt, {"the file does not exist"}},
        {"truncated", QByteArray("{\n  \"assetHost\": \"https://cdn.example.test/"), {"the file is not valid JSON (line 2, column 42)"}},
        {"empty", QByteArray(" \n"), {"the file is empty"}},
        {"a number too large for a double", QByteArray("{\n  \"x\": 1e999,\n  \"assetHost\": \"https://cdn.example.test/\"}"),
         {"the file holds a number too large to read (line 2, column 12)"}},
        {"nested too deep", "{\"x\": " + QByteArray(300, '[') + QByteArray(300, ']') + "}",
         {"the file nests lists and objects deeper than 256 levels"}},
        {"not an object", QByteArray(R"(["https://api.example.test/v1"])"), {"the file must hold a JSON object, found a list"}},
        {"several wrong values",
         QByteArray(R"({"generationApiToken": 12345, "supportEmail": true, "adsTestDeviceIdentifiers": [1],
                        "asetHost": "x", "assetHost": "https://cdn.example.test"})"),
         {"generationApiToken must be a text, found an integer", "supportEmail must be a text, found a truth value",
          "adsTestDeviceIdentifiers[0]: expected a text, found an integer", "unknown setting \"asetHost\" is ignored",
          "generationApiBaseURL is required but empty", "feedbackBaseURL is required but empty",
          "remoteConfigURL is required but empty", "assetHost must end with \"/\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = c.contents ? write(dir, *c.contents) : dir.path("absent.json");
        const SettingsReport report = SettingsReport::load(path);
        EXPECT_EQ(report.problems, c.expected) << report.problems.join('\n').toStdString();
        EXPECT_TRUE(report.servicesAffected());
        ASSERT_EQ(report.consoleLines().size(), report.problems.size());
        EXPECT_TRUE(report.consoleLines().first().startsWith("settings file \"" + path + "\": "));
    }

    // One wrong-typed value costs only itself.
    TempDir dir;
    QByteArray good = kGoodFile;
    good.replace(R"("supportEmail": "help@example.test")", R"("supportEmail": true)");
    const SettingsReport report = SettingsReport::load(write(dir, good));
    EXPECT_EQ(report.problems, QStringList{"supportEmail must be a text, found a truth value"});
    EXPECT_FALSE(report.servicesAffected()) << "the services do not need the support address";
    EXPECT_TRUE(report.settings.supportEmail.isEmpty());
    EXPECT_EQ(report.settings.generationApiToken, QString::fromLatin1(kToken));
    EXPECT_EQ(report.settings.discordLink, "https://discord.example.test/invite/ornivel");
}

TEST(Settings, NoProblemEverHoldsTheTokenOrAnotherSecret)
{
    // The parser's own messages quote the text around a fault; a broken file must not bring the
    // token to the console or a dialog that way, nor any other way.
    const QByteArray secretKey = "c2VjcmV0LWtleS1wYXN0ZWQtYXMtYS1uYW1l";
    const QList<QByteArray> broken{
        R"({"generationApiToken": ")" + kToken,                               // unterminated
        R"({"generationApiToken": ")" + kToken + "\n\"}",                      // raw newline in the string
        R"({"generationApiToken": )" + kToken + "}",                          // bare word
        R"({"generationApiToken": ")" + kToken + R"(" "assetHost": 1})",      // missing comma
        R"({"generationApiToken": [")" + kToken + R"("]})",                   // wrong type
        R"({"generationApiToken": ")" + kToken + R"("} trailing )" + kToken,  // text after the object
        R"({")" + kToken + R"(": "generationApiToken"})",                     // token where the name belongs
        R"({")" + secretKey + R"(": 1})",
        "[\"" + kToken + "\"]",
        kToken,
    };
    QList<QByteArray> files = broken;
    // Every cut of a good file, as a crash or a full disk would leave it.
    for (qsizetype cut = 0; cut < kGoodFile.size(); ++cut) files << kGoodFile.left(cut);

    TempDir dir;
    int index = 0;
    for (const QByteArray& contents : files) {
        const SettingsReport report = SettingsReport::load(write(dir, contents, QString("s%1.json").arg(index++)));
        ASSERT_FALSE(report.problems.isEmpty()) << contents.toStdString();
        const QString text = report.consoleLines().join('\n');
        for (const QByteArray& secret : {kToken, secretKey, QByteArray("unsplash-access-key"), QByteArray("fedcba9876543210")}) {
            // Not even a piece of it.
            for (qsizetype at = 0; at + 6 <= secret.size(); at += 6)
                ASSERT_FALSE(text.contains(QString::fromLatin1(secret.mid(at, 6)))) << text.toStdString();
        }
    }
}

TEST(Settings, AValueSentInAHeaderWithAControlCharacterIsRefusedByName)
{
    TempDir dir;
    QByteArray file = kGoodFile;
    file.replace("\"" + kToken + "\"", R"("tok\r\nX-Injected: yes")");
    file.replace(R"("unsplash-access-key-0123456789")", R"("unsplash-key\u0007")");
    file.replace(R"("fedcba9876543210fedcba9876543210")", R"("secret\u0085")");
    file.replace(R"("supportEmail")", R"("supportChatAppId": "app\tid", "supportEmail")");
    const SettingsReport report = SettingsReport::load(write(dir, file));
    EXPECT_EQ(report.problems, (QStringList{"generationApiToken must hold no control characters",
                                            "deviantArtClientSecret must hold no control characters",
                                            "unsplashAccessKey must hold no control characters"}));
    EXPECT_TRUE(report.settings.generationApiToken.isEmpty());
    EXPECT_TRUE(report.settings.unsplashAccessKey.isEmpty());
    EXPECT_TRUE(report.settings.deviantArtClientSecret.isEmpty());
    EXPECT_TRUE(report.servicesAffected());
    EXPECT_FALSE(report.consoleLines().join('\n').contains("Injected"));
    EXPECT_EQ(report.settings.supportChatAppId, "app\tid") << "a value that goes into no header is kept";

    // Set by other means, it is still not a usable token.
    Settings s = report.settings;
    s.generationApiToken = QStringLiteral("tok\nX-Injected: yes");
    EXPECT_FALSE(s.requiredAreValid());
    EXPECT_EQ(s.problems(), QStringList{"generationApiToken must hold no control characters"});
}

TEST(Settings, APathThatIsNoRegularFileIsRefusedWithoutWaitingOnIt)
{
    TempDir dir;
    const QString fifo = dir.path("fifo.json");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.path("link.json");
    ASSERT_TRUE(QFile::link("/dev/zero", link));
    ASSERT_TRUE(QDir().mkpath(dir.path("folder.json")));
    for (const QString& path : {QStringLiteral("/dev/zero"), link, fifo, dir.path("folder.json")}) {
        SCOPED_TRACE(path.toStdString());
        const SettingsReport report = SettingsReport::load(path);
        EXPECT_EQ(report.problems, QStringList{"the file is not a regular file"});
        EXPECT_TRUE(report.servicesAffected());
    }
}

TEST(Settings, MissingRequiredValuesAreNamedInOrder)
{
    TempDir dir;
    const SettingsReport report = SettingsReport::load(write(dir, R"({
      "feedbackBaseURL": "https://feedback.example.test",
      "generationApiToken": "",
      "remoteConfigURL": null,
      "discordLink": "https://discord.example.test/x"
    })"));
    const QStringList expected{"generationApiBaseURL", "generationApiToken", "remoteConfigURL", "assetHost"};
    EXPECT_EQ(report.settings.missingRequired(), expected);
    EXPECT_EQ(report.problems.size(), expected.size());
    EXPECT_TRUE(report.problems.first().startsWith("generationApiBaseURL is required"));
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
    const Settings good = SettingsReport::load(write(dir, kGoodFile)).settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Settings s = good;
        s.*c.member = QString::fromUtf8(c.value);
        EXPECT_EQ(s.problems(), QStringList{c.line});
        EXPECT_TRUE(s.missingRequired().isEmpty());
        EXPECT_EQ(s.requiredAreValid(), c.member == &Settings::unsplashHost || c.member == &Settings::privacyPolicyURL
                                            || c.member == &Settings::supportEmail);
    }
}

TEST(Settings, RedactedTextNeverHoldsTheTokenOrSecrets)
{
    TempDir dir;
    const QString text = SettingsReport::load(write(dir, kGoodFile)).settings.redacted();
    for (const char* secret : {kToken.constData(), "unsplash-access-key-0123456789", "fedcba9876543210fedcba9876543210",
                               "6f1c2d3e-aaaa-bbbb-cccc-0123456789ab"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(secret))) << secret;
    EXPECT_TRUE(text.contains("generationApiToken: (set)"));
    EXPECT_TRUE(text.contains("analyticsApiKey: (empty)"));
    EXPECT_TRUE(text.contains("generationApiBaseURL: https://api.example.test/v1"));
    EXPECT_TRUE(text.contains("featureRequestBoardURL: https://board.example.test/?boardToken=***&ssoToken="));
    EXPECT_TRUE(text.contains("supportEmail: help@example.test"));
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
