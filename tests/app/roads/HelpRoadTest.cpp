// The help sheet from the side menu: each row opens the address of the settings, the mail to
// support goes to the mail program with the support address, and without a mail program the
// sheet says so.
#include "features/roads/onboarding/help/HelpBlockViewController.h"
#include "platform/kit/services/MailComposer.h"
#include "platform/settings/Settings.h"
#include "tests/app/roads/SideMenuSheets.h"
#include "tests/support/RecordingMailComposer.h"
#include "platform/kit/controllers/AlertController.h"

#include <QUrlQuery>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class HelpRoad : public SideMenuRoad {
protected:
    void SetUp() override
    {
        mail = std::make_shared<RecordingMailComposer>();
        MailComposer::setShared(mail);
        SideMenuRoad::SetUp();
    }
    void TearDown() override
    {
        SideMenuRoad::TearDown();
        MailComposer::setShared(nullptr);
    }

    std::shared_ptr<RecordingMailComposer> mail;
};

TEST_F(HelpRoad, EveryRowOpensItsConfiguredAddress)
{
    auto* help = dynamic_cast<HelpBlockViewController*>(openFromSideMenu(QStringLiteral("helpView")));
    ASSERT_TRUE(help) << screens().toStdString();
    screenshot("help_sheet");
    const Settings settings = Settings::shared();

    // The board with its token, and the community's invitation, through the screens' opener.
    ASSERT_TRUE(KitDriver::tap(help->featureRequest())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(help->askCommunity())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return links->opened.size() == 2; })) << links->opened.size();
    const QUrl board = links->opened.at(0);
    EXPECT_EQ(board.adjusted(QUrl::RemoveQuery), QUrl(settings.featureRequestBoardURL).adjusted(QUrl::RemoveQuery));
    EXPECT_EQ(QUrlQuery(board).queryItemValue(QStringLiteral("boardToken"), QUrl::FullyDecoded), settings.featureRequestBoardToken);
    EXPECT_EQ(links->opened.at(1), QUrl(settings.communityInviteURL));

    // The help articles and the chat open the support address on the desktop.
    ASSERT_TRUE(KitDriver::tap(help->helpArticles())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(help->chatWithUs())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; })) << opened.size();
    for (const QUrl& url : opened) EXPECT_TRUE(url.toString().contains(settings.supportEmail)) << url.toString().toStdString();

    // Contact us: a draft to support.
    ASSERT_TRUE(KitDriver::tap(help->contactUs())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return mail->drafts.size() == 1; }));
    EXPECT_EQ(mail->drafts.at(0).to, QStringList{settings.supportEmail});
    EXPECT_EQ(mail->drafts.at(0).subject, QStringLiteral("Feedback or Suggestion for the app"));
    EXPECT_EQ(analytics("Click_Contact_Support").size(), 1);
    EXPECT_EQ(topMost(), help) << "the sheet stays: " << screens().toStdString();

    // No mail program: the sheet says so, and nothing is drafted.
    mail->canSend = false;
    ASSERT_TRUE(KitDriver::tap(help->contactUs())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<AlertController*>(topMost()); })) << screens().toStdString();
    screenshot("help_no_mail");
    EXPECT_EQ(mail->drafts.size(), 1);
}

} // namespace
