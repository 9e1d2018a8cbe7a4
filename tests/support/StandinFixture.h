#pragma once

#include "platform/settings/SettingsReport.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/EventLoop.h"
#include "tools/standin/StandinServer.h"
#include "ui/home/HomeViewModel.h"

#include <QFile>
#include <QSaveFile>

namespace ornivel::test {

// The settings file of a run against this stand-in, as scripts/run writes it: every service, the
// web picture sources and the links under the stand-in's address. Returns whether it was written.
inline bool writeStandinSettings(const standin::StandinServer& server, const QString& path)
{
    const QString base = server.baseUrl();
    const QString text = QStringLiteral(R"({
  "generationApiBaseURL": "%1", "feedbackBaseURL": "%2", "generationApiToken": "standin-token",
  "remoteConfigURL": "%3", "assetHost": "%4",
  "deviantArtHost": "%5", "deviantArtClientId": "00000", "deviantArtClientSecret": "standin-client-secret",
  "unsplashHost": "%6", "unsplashAccessKey": "standin-access-key", "googleSearchHost": "%7",
  "supportEmail": "support@standin.invalid",
  "webAppLink": "%8/pages/web-app", "instagramLink": "%8/pages/instagram", "twitterLink": "%8/pages/twitter",
  "pinterestLink": "%8/pages/pinterest", "discordLink": "%8/pages/discord",
  "communityInviteURL": "%8/pages/community-invite", "featureRequestBoardURL": "%8/pages/feature-requests",
  "termsOfServiceURL": "%8/pages/terms", "privacyPolicyURL": "%8/pages/privacy",
  "communityGuidelinesURL": "%8/pages/community-guidelines", "photoUploadTermsURL": "%8/pages/photo-upload-terms",
  "photoUploadPrivacyPolicyURL": "%8/pages/photo-upload-privacy"
})")
                             .arg(server.generationBaseUrl(), server.feedbackBaseUrl(), server.remoteConfigUrl(),
                                  server.assetsBaseUrl(), server.artCommunityBaseUrl(), server.stockPhotoBaseUrl(),
                                  server.webSearchBaseUrl(), base);
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

// The remote configuration the stand-in ships with (its catalogue, onboarding flags, tutorials).
inline QByteArray bundledRemoteConfig()
{
    QFile document(QStringLiteral(ORNIVEL_STANDIN_REMOTE_CONFIG));
    return document.open(QIODevice::ReadOnly) ? document.readAll() : QByteArray();
}

// Whether the stand-in received a generation carrying this prompt.
inline bool receivedPrompt(const standin::StandinServer& server, const QString& prompt)
{
    for (const auto& record : server.records())
        if (record.path.startsWith(QLatin1String("/v1")) && record.field(QStringLiteral("prompt")) == prompt) return true;
    return false;
}

// Stores of a temporary folder (ConfigFixture), and settings read from a file that puts every
// service at the stand-in, which serves its bundled remote configuration.
class StandinFixture : public ConfigFixture {
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        const QString path = dir.path(QStringLiteral("settings.json"));
        ASSERT_TRUE(writeStandinSettings(server, path));
        const SettingsReport report = SettingsReport::load(path);
        ASSERT_TRUE(report.problems.isEmpty()) << report.problems.join(u'\n').toStdString();
        Settings::setShared(report.settings);
        const QByteArray document = bundledRemoteConfig();
        ASSERT_FALSE(document.isEmpty());
        server.setRemoteConfig(document);
    }

    // Fetches the configuration into the shared home state and waits until it is active.
    static void loadRemoteConfig()
    {
        HomeViewModel& home = HomeViewModel::shared();
        home.fetchRemoteConfig();
        ASSERT_TRUE(runUntil([&] { return home.remoteSuccess.value() == true; }, 30'000));
    }
};

} // namespace ornivel::test
