// The help, legal, photo-upload terms and image-settings sheets, opened as a person opens them:
// from the side menu of the top bar, or from the screen that asks for them.
#include "tests/features/roads/onboarding/help/HelpFixture.h"

#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/roads/onboarding/help/HelpBlockViewController.h"
#include "features/roads/onboarding/help/ImageSettingsViewController.h"
#include "features/roads/onboarding/help/LegalBlockViewController.h"
#include "features/roads/onboarding/help/SetImageFormatViewController.h"
#include "features/roads/onboarding/help/pgInfoViewController.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/views/Switch.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "tests/support/SdkLogReader.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

QStringList presentedSpaces(const HelpFixture& f)
{
    // An entry without a space is kept as an empty string, so the list still has one item for each
    // time the chat was presented.
    QStringList spaces;
    for (const SdkLogEntry& entry : f.shell.sdk.log().entries(QStringLiteral("supportChat.present")))
        spaces << entry.text("space").value_or(QString());
    return spaces;
}

int countOf(const QStringList& events, const QString& name)
{
    int n = 0;
    // An event's name is the part before the first bar, so "Name|detail" counts for "Name". The
    // comparison is exact, so a longer name with the same beginning is not counted.
    for (const QString& event : events) n += event.section(u'|', 0, 0) == name ? 1 : 0;
    return n;
}

} // namespace

TEST(HelpSheet, FromTheSideMenuEachRowOpensItsTargetAndTheSheetStays)
{
    HelpFixture f;
    ASSERT_TRUE(f.openFromMenu(QStringLiteral("helpView")));
    auto* help = f.sheet<HelpBlockViewController>();
    ASSERT_NE(help, nullptr);
    QStringList titles;
    // The titles are collected in the order of this list, which makes one comparison enough for
    // the five rows.
    for (ImageLabelView* row : {help->helpArticles(), help->featureRequest(), help->contactUs(), help->chatWithUs(), help->askCommunity()})
        titles << row->titleLabel()->text();
    EXPECT_EQ(titles, (QStringList{"Help Articles", "Feature Request", "Contact Us", "Chat with Us", "Ask Community"}));

    ASSERT_TRUE(KitDriver::tap(help->helpArticles())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(help->chatWithUs()));
    // Both rows go through the support chat and differ only in the space they ask for.
    EXPECT_EQ(presentedSpaces(f), (QStringList{"helpCenter", "messages"}));
    EXPECT_EQ(f.shell.sdk.opened.size(), 2) << "the chat opens the support address on the desktop";

    ASSERT_TRUE(KitDriver::tap(help->featureRequest()));
    ASSERT_TRUE(KitDriver::tap(help->askCommunity()));
    // The two links are joined by a space before comparing. The space after "ssoToken=" is that
    // joiner: the value itself is empty.
    EXPECT_EQ(f.opened().join(" ").toStdString(),
              (HelpFixture::kBoard + "&boardToken=" + HelpFixture::kBoardToken + "&ssoToken= " + HelpFixture::kCommunity).toStdString());

    // Contact Us: logged once a run, a mail every time.
    ASSERT_TRUE(KitDriver::tap(help->contactUs()));
    // The second tap separates the two rules: there must be two drafts but only one logged event.
    ASSERT_TRUE(KitDriver::tap(help->contactUs()));
    ASSERT_EQ(f.shell.openers.mail->drafts.size(), 2);
    EXPECT_EQ(f.shell.openers.mail->drafts.first().to, QStringList{HelpFixture::kSupport});
    EXPECT_EQ(f.shell.openers.mail->drafts.first().subject, QStringLiteral("Feedback or Suggestion for the app"));
    EXPECT_EQ(countOf(f.shell.events(), QStringLiteral("Click_Contact_Support")), 1);
    EXPECT_EQ(f.top(), help);

    // Without a mail account: the error alert, nothing composed.
    f.shell.openers.mail->canSend = false;
    ASSERT_TRUE(KitDriver::tap(help->contactUs()));
    // Both the Qt loop and the kit's clock are run before the alert is looked for.
    QCoreApplication::processEvents();
    f.shell.kit.advance(0.5);
    auto* alert = qobject_cast<AlertController*>(KitDriver::topMost(&f.shell.window()));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("Error"));
    EXPECT_EQ(alert->message(), QStringLiteral("Cannot send email\nPlease check your email configuration"));
    ASSERT_TRUE(KitDriver::tapAlertAction(&f.shell.window(), QStringLiteral("Dismiss")));
    f.shell.kit.advance(0.5);
    // Still the two drafts from before, so the failed attempt added none.
    EXPECT_EQ(f.shell.openers.mail->drafts.size(), 2);

    ASSERT_TRUE(KitDriver::tap(help->view(), QStringLiteral("cancelButton")));
    f.shell.kit.advance(1.0);
    EXPECT_EQ(f.top(), nullptr);
}

TEST(HelpSheet, AddressesThatAreNoWebAddressesOpenNothingAndForeignTapsAreReported)
{
    HelpFixture f;
    Settings settings = Settings::shared();
    // One value has a scheme that is not for the web and the other is no address at all, so both
    // ways of being unusable are covered.
    settings.communityInviteURL = QStringLiteral("javascript:alert(1)");
    settings.featureRequestBoardURL = QStringLiteral("not an address");
    // A token that tries to add a field of its own stays one encoded value.
    Settings::setShared(settings);
    // The token's "&" and "=" must come out as %26 and %3D, or the text after them would be read
    // as a field of its own. This address has no query yet, so the first field starts with "?".
    EXPECT_EQ(HelpBlockViewController::featureRequestUrl(QStringLiteral("https://b.example.com/p"), QStringLiteral("x&ssoToken=evil"))
                  ->toString(QUrl::FullyEncoded)
                  .toStdString(),
              "https://b.example.com/p?boardToken=x%26ssoToken%3Devil&ssoToken=");

    ASSERT_TRUE(f.openFromMenu(QStringLiteral("helpView")));
    auto* help = f.sheet<HelpBlockViewController>();
    ASSERT_TRUE(KitDriver::tap(help->askCommunity()));
    ASSERT_TRUE(KitDriver::tap(help->featureRequest()));
    // Both taps did land, so an empty list means that the addresses were turned down.
    EXPECT_TRUE(f.opened().isEmpty());

    // A widget that is none of the sheet's rows. The handler is called directly, since a tap on
    // the sheet would not bring it such a view.
    QWidget stranger;
    TapGestureRecognizer recognizer(&stranger);
    help->didTapOption(recognizer);
    EXPECT_TRUE(f.shell.sdk.console.contains(QStringLiteral("From Func didTapOption(_:): unrecognized view")));
}

TEST(LegalSheet, RowsInAnyOrderLogOnceEachAndOpenTheirDocumentEveryTime)
{
    HelpFixture f;
    ASSERT_TRUE(f.openFromMenu(QStringLiteral("legalView")));
    auto* legal = f.sheet<LegalBlockViewController>();
    ASSERT_NE(legal, nullptr);
    EXPECT_EQ(legal->termAndServices()->titleLabel()->text(), QStringLiteral("Terms of Services"));
    // Privacy is tapped first and last: four taps must open four documents, yet each event may be
    // logged only once.
    for (ImageLabelView* row : {legal->privacyPolicy(), legal->communityGuildlines(), legal->termAndServices(), legal->privacyPolicy()})
        ASSERT_TRUE(KitDriver::tap(row)) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(f.opened(), (QStringList{HelpFixture::kPrivacy, HelpFixture::kGuidelines, HelpFixture::kTerms, HelpFixture::kPrivacy}));
    const QStringList events = f.shell.events();
    for (const char* name : {"Click_Privacy_Policy", "Click_Community_Guidlines", "Click_Terms_Of_Services"})
        EXPECT_EQ(countOf(events, QString::fromLatin1(name)), 1) << name;
}

namespace {

// A bar screen that also adopts the terms delegate. It counts the calls, so being told twice would
// show as well.
struct AcceptingScreen : BarScreen, pgInfoDelegate {
    int accepted = 0;
    void didAcceptTerms() override { ++accepted; }
};

} // namespace

TEST(PhotoUploadTerms, OnlyTheBareBackgroundClosesAndOnlyAcceptingIsRemembered)
{
    HelpFixture f;
    auto host = std::make_shared<AcceptingScreen>();
    // The fixture's own screen does not adopt the delegate, so a host that does takes its place at
    // the root.
    f.navigation->setViewControllers({host}, false);
    // Makes a new sheet on each call, because the test needs one to dismiss and another to accept.
    auto present = [&] {
        auto terms = Storyboard(QStringLiteral("Main")).instantiate<pgInfoViewController>(QStringLiteral("pgInfoViewController"));
        terms->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        host->present(terms, true);
        f.shell.kit.advance(1.0);
        return terms;
    };

    auto terms = present();
    ASSERT_EQ(f.top(), terms.get());
    ASSERT_TRUE(KitDriver::tap(terms->introTextLabel()));
    // Four pixels inside the card's corner is bare card, so this tap must count as the card and
    // not as the background.
    ASSERT_TRUE(KitDriver::tapAt(terms->privacyTosView(), QPointF(4, 4))) << "a card's margin";
    ASSERT_TRUE(KitDriver::tap(terms->termsBtn()));
    ASSERT_TRUE(KitDriver::tap(terms->privacyBtn()));
    f.shell.kit.advance(1.0);
    EXPECT_EQ(f.top(), terms.get()) << "nothing on the card closes it";
    // The taps on the text and on the margin opened nothing; only the two buttons did, in the
    // order they were tapped.
    EXPECT_EQ(f.opened(), (QStringList{HelpFixture::kUploadTerms, HelpFixture::kUploadPrivacy}));

    // Close to the corner of the whole view and so outside the card, where only the dimmed
    // background is hit.
    ASSERT_TRUE(KitDriver::tapAt(terms->view(), QPointF(6, 6)));
    f.shell.kit.advance(1.0);
    EXPECT_EQ(f.top(), nullptr) << "the dimmed background closes it";
    // Closing by the background is not consent: the flag stays unset and the host is not told.
    EXPECT_FALSE(StandardDefaults::shared().isTosViewed());
    EXPECT_EQ(host->accepted, 0);

    terms = present();
    ASSERT_TRUE(KitDriver::tap(terms->acceptBtn()));
    f.shell.kit.advance(1.0);
    EXPECT_EQ(f.top(), nullptr);
    EXPECT_TRUE(StandardDefaults::shared().isTosViewed());
    EXPECT_EQ(host->accepted, 1) << "the presenting screen adopts the delegate and is told once";
}

TEST(ImageSettings, OpensWithTheStoredFormatTickedAndWritesEachTapThrough)
{
    // Pairs a stored value with the ticks expected from it. With nothing stored, or with a format
    // that has no row here such as "webp", neither row may be ticked.
    struct Case {
        std::optional<const char*> stored;
        bool jpg, png;
    } cases[] = {{std::nullopt, false, false}, {"jpg", true, false}, {"png", false, true}, {"webp", false, false}, {"pdfPrint", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("none"));
        // A new fixture for each case, so that no sheet stays open from the one before.
        HelpFixture f;
        // Stored before the sheet is opened, because the ticks are checked as they stand on
        // opening. Without a value the key is left untouched.
        if (c.stored) DefaultsStore::standard()->setText(QString::fromLatin1(UserDefaultsKeys::saveImageFormat), QString::fromLatin1(*c.stored));
        ASSERT_TRUE(f.openFromMenu(QStringLiteral("imageSettingsView")));
        auto* settings = f.sheet<ImageSettingsViewController>();
        ASSERT_NE(settings, nullptr);
        // The trailing image is the tick, so a visible one means that the row is chosen.
        EXPECT_EQ(!settings->jpgImageSettingView()->trailingImageView()->isHidden(), c.jpg);
        EXPECT_EQ(!settings->pngImageSettingView()->trailingImageView()->isHidden(), c.png);
        EXPECT_EQ(settings->pngImageSettingView()->subtitleLabel()->text(), QStringLiteral("For complex images, illustrations"));

        ASSERT_TRUE(KitDriver::tap(settings->pngImageSettingView()));
        // Read straight from the store while the sheet is still open, which shows that a tap is
        // saved without any closing step.
        EXPECT_EQ(DefaultsStore::standard()->textValue(QString::fromLatin1(UserDefaultsKeys::saveImageFormat)), QStringLiteral("png"));
        EXPECT_FALSE(settings->pngImageSettingView()->trailingImageView()->isHidden());
        EXPECT_TRUE(settings->jpgImageSettingView()->trailingImageView()->isHidden());
        ASSERT_TRUE(KitDriver::tap(settings->jpgImageSettingView()));
        EXPECT_EQ(DefaultsStore::standard()->textValue(QString::fromLatin1(UserDefaultsKeys::saveImageFormat)), QStringLiteral("jpg"));
        // The tick has to move, not just appear: choosing one row clears the other.
        EXPECT_TRUE(settings->pngImageSettingView()->trailingImageView()->isHidden());
        EXPECT_EQ(f.top(), settings) << "stays open after a choice";
    }
}

TEST(ImageSettings, AskWhenDownloadingIsStoredAtOnceAndShownOnTheNextOpening)
{
    HelpFixture f;
    ASSERT_TRUE(f.openFromMenu(QStringLiteral("imageSettingsView")));
    auto* settings = f.sheet<ImageSettingsViewController>();
    EXPECT_FALSE(settings->askWhenDownloadingSwitch()->isOn());
    ASSERT_TRUE(KitDriver::tap(settings->askWhenDownloadingSwitch()));
    // Looked up in the raw store before the sheet is closed, so the value cannot have been written
    // by the closing.
    EXPECT_EQ(DefaultsStore::standard()->boolValue(QString::fromLatin1(UserDefaultsKeys::askWhenDownloading)), true);
    ASSERT_TRUE(KitDriver::tap(settings->view(), QStringLiteral("cancelButton")));
    f.shell.kit.advance(1.0);
    ASSERT_EQ(f.top(), nullptr);

    ASSERT_TRUE(f.openFromMenu(QStringLiteral("imageSettingsView")));
    // The pointer has to be fetched again, since the earlier one belongs to the sheet that was
    // closed. The switch being on here shows that the new sheet read the stored value.
    settings = f.sheet<ImageSettingsViewController>();
    EXPECT_TRUE(settings->askWhenDownloadingSwitch()->isOn());
    ASSERT_TRUE(KitDriver::tap(settings->askWhenDownloadingSwitch()));
    // The second tap turns it off again. Reading it through StandardDefaults this time shows that
    // this accessor sees what the switch wrote.
    EXPECT_EQ(StandardDefaults::shared().askWhenDownloading(), false);
}

namespace {

struct FormatHost : BarScreen, SetImageFormatDelegate {
    // Keeps each report in order, repeats included, so a choice that was told only once can be
    // spotted.
    QList<std::optional<ImageSaveFormat>> told;
    void didUpdateImageFormat(std::optional<ImageSaveFormat> format) override { told << format; }
};

} // namespace

TEST(SetImageFormat, EachTapStoresAndTellsThePresenterEvenTheSameChoiceAgain)
{
    HelpFixture f;
    auto host = std::make_shared<FormatHost>();
    f.navigation->setViewControllers({host}, false);
    // A format without a row of its own, so the picker has to open with neither row ticked.
    DefaultsStore::standard()->setText(QString::fromLatin1(UserDefaultsKeys::saveImageFormat), QStringLiteral("webp"));
    auto picker = Storyboard(QStringLiteral("Help")).instantiate<SetImageFormatViewController>(QStringLiteral("SetImageFormatViewController"));
    host->present(picker, true);
    f.shell.kit.advance(1.0);
    EXPECT_TRUE(picker->jpgImageSettingView()->trailingImageView()->isHidden());
    EXPECT_TRUE(picker->pngImageSettingView()->trailingImageView()->isHidden());

    ASSERT_TRUE(KitDriver::tap(picker->pngImageSettingView()));
    // The same row again, on purpose: the presenter must be told even though the choice has not
    // changed.
    ASSERT_TRUE(KitDriver::tap(picker->pngImageSettingView()));
    ASSERT_TRUE(KitDriver::tap(picker->jpgImageSettingView()));
    EXPECT_EQ(host->told, (QList<std::optional<ImageSaveFormat>>{ImageSaveFormat::png, ImageSaveFormat::png, ImageSaveFormat::jpg}));
    // The tick follows the last tap, and the picker stays open for another choice.
    EXPECT_FALSE(picker->jpgImageSettingView()->trailingImageView()->isHidden());
    EXPECT_TRUE(picker->pngImageSettingView()->trailingImageView()->isHidden());
    EXPECT_EQ(f.top(), picker.get());
}

TEST(HelpSheets, ScreenshotsInLightAndDark)
{
    // Each menu row goes with the heading its picture is kept under. The first pair is spelled out
    // so that the compiler can work out the type of the list.
    for (const auto& [row, heading] : {std::pair{"helpView", "Help"}, {"legalView", "Legal"}, {"imageSettingsView", "Image Settings"}}) {
        HelpFixture f;
        f.shell.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
        // Stored before opening, so the picture of the image settings shows a ticked row next to
        // an unticked one.
        DefaultsStore::standard()->setText(QString::fromLatin1(UserDefaultsKeys::saveImageFormat), QStringLiteral("png"));
        ASSERT_TRUE(f.openFromMenu(QString::fromLatin1(row)));
        f.shoot(QStringLiteral("help_") + QString::fromLatin1(row), QString::fromLatin1(heading));
    }
    HelpFixture f;
    // The terms have no row in this loop, so they are presented straight from the screen. That
    // screen adopts no delegate, which does not matter here because nothing is accepted.
    auto terms = std::make_shared<pgInfoViewController>();
    terms->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    f.screen->present(terms, true);
    f.shell.kit.advance(1.0);
    f.shoot(QStringLiteral("help_photo_upload_terms"), "Before you upload");
}
