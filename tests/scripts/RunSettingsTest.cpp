// The settings scripts/run writes for the stand-in, read from the script itself as the app reads
// a settings file: every link the README says they set is set and well-formed, and the
// feature-request board's address carries a board token of the board's form.
#include "features/roads/onboarding/help/HelpBlockViewController.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsReport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrlQuery>
#include <QUuid>

using namespace ornivel;

namespace {

// The JSON between "<<JSON" and "JSON" in the script, with the stand-in's address in place of $base.
QByteArray runSettingsBlock(const QString& base)
{
    QFile script(QStringLiteral(ORNIVEL_RUN_SCRIPT));
    if (!script.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(script.readAll());
    const qsizetype open = text.indexOf(QStringLiteral("<<JSON\n"));
    const qsizetype close = text.indexOf(QStringLiteral("\nJSON\n"), open);
    if (open < 0 || close < 0) return {};
    const qsizetype start = open + 7;
    return text.mid(start, close - start).replace(QStringLiteral("$base"), base).toUtf8();
}

} // namespace

TEST(RunSettings, EveryLinkIsSetAndTheBoardCarriesItsToken)
{
    const QByteArray block = runSettingsBlock(QStringLiteral("http://127.0.0.1:8765"));
    ASSERT_FALSE(block.isEmpty()) << "no settings block in scripts/run";
    test::TempDir dir;
    const QString path = dir.path(QStringLiteral("standin-settings.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(block);
    }
    const SettingsReport report = SettingsReport::load(path);
    EXPECT_TRUE(report.problems.isEmpty()) << report.problems.join(u'\n').toStdString();
    const Settings& s = report.settings;
    EXPECT_TRUE(s.problems().isEmpty()) << s.problems().join(u'\n').toStdString();

    const struct {
        const char* name;
        QString value;
    } links[] = {
        {"supportEmail", s.supportEmail},
        {"webAppLink", s.webAppLink},
        {"instagramLink", s.instagramLink},
        {"twitterLink", s.twitterLink},
        {"pinterestLink", s.pinterestLink},
        {"discordLink", s.discordLink},
        {"communityInviteURL", s.communityInviteURL},
        {"featureRequestBoardURL", s.featureRequestBoardURL},
        {"featureRequestBoardToken", s.featureRequestBoardToken},
        {"termsOfServiceURL", s.termsOfServiceURL},
        {"privacyPolicyURL", s.privacyPolicyURL},
        {"communityGuidelinesURL", s.communityGuidelinesURL},
        {"photoUploadTermsURL", s.photoUploadTermsURL},
        {"photoUploadPrivacyPolicyURL", s.photoUploadPrivacyPolicyURL},
    };
    for (const auto& link : links) EXPECT_FALSE(link.value.isEmpty()) << link.name << " is not set";

    // The board's token is a UUID in its 36-character text form; the single sign-on token stays empty.
    EXPECT_EQ(s.featureRequestBoardToken.size(), 36);
    EXPECT_FALSE(QUuid::fromString(s.featureRequestBoardToken).isNull()) << s.featureRequestBoardToken.toStdString();
    const std::optional<QUrl> board = HelpBlockViewController::featureRequestUrl(s.featureRequestBoardURL, s.featureRequestBoardToken);
    ASSERT_TRUE(board);
    const QUrlQuery query(*board);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("boardToken")), s.featureRequestBoardToken);
    EXPECT_TRUE(query.hasQueryItem(QStringLiteral("ssoToken")));
    EXPECT_TRUE(query.queryItemValue(QStringLiteral("ssoToken")).isEmpty());
}
