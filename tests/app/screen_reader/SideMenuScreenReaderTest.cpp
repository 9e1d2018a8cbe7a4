// The side menu and the sheets it opens, as a screen reader reads them: the theme cards and the
// picture format with the stored choice selected, the download switch as stored, the help, legal
// and what's-new sheets, and the alert of a desktop without a mail program.
#include "app/theme/AppThemeViewController.h"
#include "app/theme/ThemeView.h"
#include "data/config/StandardDefaults.h"
#include "features/roads/onboarding/WhatsNewViewController.h"
#include "features/roads/onboarding/help/HelpBlockViewController.h"
#include "features/roads/onboarding/help/ImageSettingsViewController.h"
#include "features/roads/onboarding/help/LegalBlockViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/services/MailComposer.h"
#include "platform/kit/views/Switch.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "tests/app/roads/SideMenuSheets.h"
#include "tests/app/screen_reader/ScreenReaderRoad.h"
#include "tests/support/RecordingMailComposer.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Fixture for the walk below: it lays a recording mail composer over the inherited road, and adds
// helpers that open a sheet from its side menu row and close one by its grabber.
class SideMenuScreenReader : public SideMenuRoadOn<ScreenReaderRoad> {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so whatever starts there already finds the recording composer
        // as the shared one.
        MailComposer::setShared(mail);
        SideMenuRoadOn<ScreenReaderRoad>::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the road comes down while the composer is still shared, and only
        // then is the shared pointer cleared.
        SideMenuRoadOn<ScreenReaderRoad>::TearDown();
        MailComposer::setShared(nullptr);
    }

    // Judged by the type of the topmost controller: a sheet or alert still on top makes it false,
    // and so does no controller, since casting null gives null.
    bool onHome() { return dynamic_cast<TextToImageBaseViewController*>(topMost()); }

    // The sheet on top, once it has come in, opened from the side menu's row.
    template <typename Sheet>
    Sheet* open(const char* row)
    {
        // The cast is null when the row opened nothing or a controller of another type; the wait
        // is then skipped and the caller gets nullptr to assert on.
        auto* sheet = dynamic_cast<Sheet*>(openFromSideMenu(QString::fromLatin1(row)));
        // Visible alone is not enough: the sheet must also have finished being presented, or the
        // reading could catch it half way in.
        return sheet && waitFor([&] { return sheet->view()->isVisible() && !sheet->isBeingPresented(); }) ? sheet : nullptr;
    }

    void swipeSheetAway()
    {
        // An ASSERT in a void helper leaves only the helper, so the test wraps each call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(KitDriver::dragGrabber(&window(), 800)) << KitDriver::failureReason().toStdString();
        // The next sheet is opened from the home, so the helper returns only once this one has
        // left the top.
        ASSERT_TRUE(waitFor([&] { return onHome(); })) << screens().toStdString();
    }

    std::shared_ptr<RecordingMailComposer> mail = std::make_shared<RecordingMailComposer>();
};

// One walk through the sheets on a single start. Each part but the last ends with the home on top,
// which the next open needs; a part added in between must do the same.
TEST_F(SideMenuScreenReader, TheSideMenuAndTheSheetsItOpens)
{
    ASSERT_TRUE(openSideMenu()) << screens().toStdString();
    readScreen(QStringLiteral("side menu"));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
    ASSERT_TRUE(waitFor([&] { return onHome(); })) << screens().toStdString();

    // The theme cards: the stored theme selected, before and after another is chosen.
    auto* themes = open<AppThemeViewController>("appThemeView");
    ASSERT_TRUE(themes) << screens().toStdString();
    // Built again from the stored theme at each reading, so one lambda serves both: with dark
    // stored, the card mapped to dark is expected selected and the others not.
    const auto cards = [&] {
        QList<ExpectedState> expected;
        // The map is keyed by const card pointers while the cast hands ExpectedState a mutable
        // one; the card is not changed here.
        for (auto it = themes->themeViewID().cbegin(); it != themes->themeViewID().cend(); ++it)
            expected << ExpectedState::selection(const_cast<ThemeView*>(it.key()), it.key()->objectName(),
                                                 it.value() == StandardDefaults::shared().appTheme());
        return expected;
    };
    readScreen(QStringLiteral("theme sheet"), cards);
    ASSERT_TRUE(KitDriver::tap(themes->darkThemeView())) << KitDriver::failureReason().toStdString();
    // Waits for the window to take the dark style, so the second reading comes after the choice
    // has reached the screen.
    ASSERT_TRUE(waitFor([&] { return window().overrideUserInterfaceStyle() == UserInterfaceStyle::Dark; }));
    readScreen(QStringLiteral("theme sheet, dark chosen"), cards);
    ASSERT_TRUE(KitDriver::tap(themes->view(), QStringLiteral("cancelButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return onHome(); })) << screens().toStdString();

    // The picture format and the download switch, as stored, before and after a change.
    auto* images = open<ImageSettingsViewController>("imageSettingsView");
    ASSERT_TRUE(images) << screens().toStdString();
    // The two formats exclude each other by way of png: with JPG stored the expected states are
    // true, false; after the PNG tap, false, true. The switch follows its own stored value.
    const auto formats = [&] {
        const StandardDefaults& stored = StandardDefaults::shared();
        const bool png = stored.saveImageFormat() == ImageSaveFormat::png;
        return QList<ExpectedState>{ExpectedState::selection(images->jpgImageSettingView(), QStringLiteral("JPG"), !png),
                                    ExpectedState::selection(images->pngImageSettingView(), QStringLiteral("PNG"), png),
                                    ExpectedState::check(images->askWhenDownloadingSwitch(), QStringLiteral("ask when downloading"),
                                                         stored.askWhenDownloading())};
    };
    readScreen(QStringLiteral("image settings"), formats);
    ASSERT_TRUE(KitDriver::tap(images->pngImageSettingView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(images->askWhenDownloadingSwitch())) << KitDriver::failureReason().toStdString();
    // The tap turns the switch over, so waiting for true relies on it being stored off when the
    // sheet opens.
    ASSERT_TRUE(waitFor([&] { return StandardDefaults::shared().askWhenDownloading(); }));
    readScreen(QStringLiteral("image settings, PNG and ask"), formats);
    ASSERT_TRUE(KitDriver::tap(images->view(), QStringLiteral("cancelButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return onHome(); })) << screens().toStdString();

    ASSERT_TRUE(open<WhatsNewViewController>("whatsNewView")) << screens().toStdString();
    readScreen(QStringLiteral("what's new"));
    ASSERT_NO_FATAL_FAILURE(swipeSheetAway());
    ASSERT_TRUE(open<LegalBlockViewController>("legalView")) << screens().toStdString();
    readScreen(QStringLiteral("legal"));
    ASSERT_NO_FATAL_FAILURE(swipeSheetAway());

    // Help, and the alert over it where the desktop has no mail program.
    auto* help = open<HelpBlockViewController>("helpView");
    ASSERT_TRUE(help) << screens().toStdString();
    readScreen(QStringLiteral("help"));
    // Set before the tap, so the composer already says it cannot send when the contact button
    // asks.
    mail->canSend = false;
    ASSERT_TRUE(KitDriver::tap(help->contactUs())) << KitDriver::failureReason().toStdString();
    AlertController* alert = nullptr;
    // The wait itself fills in alert: while something else is on top the cast is null and the
    // second test is not reached; after that it holds until the alert has come in.
    ASSERT_TRUE(waitFor([&] { return (alert = dynamic_cast<AlertController*>(topMost())) && !alert->isBeingPresented(); }))
        << screens().toStdString();
    readScreen(QStringLiteral("no mail program alert"));
}

} // namespace
