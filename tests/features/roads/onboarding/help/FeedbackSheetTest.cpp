// The feedback sheet over a result, against the stand-in: what a good and a bad rating upload,
// what the result screen is told, and that a failed upload keeps the sheet and what was written.
#include "data/api/FeedbackRepositoryApiImpl.h"
#include "data/api/FeedbackRepositoryImpl.h"
#include "data/api/SubmitArtFeedback.h"
#include "features/roads/onboarding/help/FeedbackViewController.h"
#include "features/roads/onboarding/help/HelpScreens.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/Window.h"
#include "platform/settings/Settings.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeOpenersScope.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/Screenshots.h"
#include "tests/support/SettingsFileScope.h"
#include "tests/support/UnreachableAddress.h"

#include <QCoreApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Used both to check where an upload arrived and to queue replies for it, so the two cannot drift
// apart.
const QString kFeedbackPath = QStringLiteral("/feedback-service/feedback");

// A result screen as far as the sheet sees it: it presents the sheet and hears how it ended.
struct ResultHost : ViewController, FeedbackDelegate {
    // Callbacks are added in the order they come, so comparing the whole list catches a missing,
    // repeated or misplaced call.
    QStringList calls;
    // Stays empty until the sheet reports back, so a comparison with false also fails when the
    // report never came.
    std::optional<bool> secondOption;
    std::optional<Image> ratedImage;
    void didChooseSecondOption() override { calls << QStringLiteral("second"); }
    void didFinishFeedback() override { calls << QStringLiteral("finish"); }
    // The sheet is only borrowed for this call, so the flag and the picture are copied into the
    // host, where a test can read them after the sheet has closed.
    void feedbackViewController(FeedbackSheet& sheet, bool second) override
    {
        calls << QStringLiteral("sheet");
        secondOption = second;
        ratedImage = sheet.ratedImage();
    }
};

class FeedbackSheetTest : public GenerationServiceTest {
protected:
    void SetUp() override
    {
        GenerationServiceTest::SetUp();
        // The host becomes the root of the shown stack, so the sheet it presents turns up in the
        // window's list of presented controllers.
        navigation = std::make_shared<NavigationController>(host);
        scope.show(navigation);
    }

    // Made and set up as the result screens do it, through properties, and presented.
    std::shared_ptr<FeedbackViewController> open(const std::optional<Image>& image,
                                                 std::shared_ptr<NetworkManagerProtocol> transport = nullptr)
    {
        // Real use case and repositories are stacked on the transport, so a test covers the whole
        // path from tap to request. Without a transport argument the fixture's manager is used; a
        // test passes its own only to reach a different address.
        auto sheet = std::make_shared<FeedbackViewController>(std::make_shared<SubmitArtFeedback>(std::make_shared<FeedbackRepositoryImpl>(
            std::make_shared<FeedbackRepositoryApiImpl>(transport ? std::move(transport) : manager))));
        sheet->setProperty("prompt", QStringLiteral("a lighthouse at dusk"));
        sheet->setProperty("feature", QStringLiteral("TEXT_TO_IMAGE"));
        // The largest unsigned 64-bit value, 2^64 - 1. A detour through a signed integer or a
        // double would change its digits, and the thumbs-up test expects each of them in the
        // upload.
        sheet->setProperty("seed", QVariant::fromValue<quint64>(18446744073709551615ULL));
        sheet->setProperty("styleID", QVariant::fromValue<qint64>(27));
        // With no picture the property is left unset rather than set to an empty image, which is
        // the state the test without a picture needs.
        if (image) sheet->setProperty("image", QVariant::fromValue(*image));
        sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        host->present(sheet, true);
        // The presentation is animated, so the clock runs on a second before a test starts
        // tapping.
        scope.advance(1.0);
        return sheet;
    }

    bool sheetShown(const std::shared_ptr<FeedbackViewController>& sheet)
    {
        // Compares by address. The caller's shared pointer keeps the sheet alive after it is
        // dismissed, so the address cannot be reused by another controller in the meantime.
        return scope.window().presentedViewControllers().contains(sheet.get());
    }

    // Runs the clock on and the loop until the upload has come back.
    bool settle(int records)
    {
        // The count is a running total for the test, not the number of new requests: a second
        // attempt has to wait for 2. The result says only that the requests reached the server, so
        // callers wait separately for the host call or the error label.
        const bool sent = runUntil([&] { return server.records().size() >= records; }, 20'000);
        // Forty steps of 0.1 add up to 4 seconds of kit time. Each step also runs the Qt loop, so
        // a reply handled in one step can start an animation that the next steps carry on.
        for (int i = 0; i < 40; ++i) {
            scope.advance(0.1);
            QCoreApplication::processEvents();
        }
        return sent;
    }

    // Declared first, so it is built before the host and the navigation controller and destroyed
    // after them.
    KitScope scope;
    std::shared_ptr<ResultHost> host = std::make_shared<ResultHost>();
    std::shared_ptr<NavigationController> navigation;
};

} // namespace

TEST_F(FeedbackSheetTest, ThumbsUpUploadsAGoodRatingWithThePictureAndTellsTheResultScreen)
{
    // The sides differ so that swapped dimensions would show: 60 by 40 must arrive as width 60 and
    // height 40.
    const Image image = picture(60, 40);
    auto sheet = open(image);
    ASSERT_TRUE(KitDriver::tap(sheet->tUpBtn())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(settle(1));
    // A request on the server does not yet mean that its reply was handled, so the host's first
    // call is awaited as well.
    ASSERT_TRUE(runUntil([&] { return !host->calls.isEmpty(); }, 20'000));

    const auto record = onlyRecord();
    EXPECT_EQ(record.path, kFeedbackPath);
    EXPECT_EQ(textParts(record), (QMap<QString, QString>{{"type", "TEXT_TO_IMAGE"}, {"modelVersion", "1"},
                                                         {"prompt", "a lighthouse at dusk"}, {"feedbackType", "GOOD"},
                                                         {"seed", "18446744073709551615"}, {"styleId", "27"},
                                                         {"height", "40"}, {"width", "60"}}));
    EXPECT_EQ(fileNames(record), QStringList{"image"});
    EXPECT_FALSE(sheetShown(sheet));
    // A good rating gives no "second" call, and the end of the feedback is told before the sheet
    // hands itself over.
    EXPECT_EQ(host->calls, (QStringList{"finish", "sheet"}));
    EXPECT_EQ(host->secondOption, false);
    ASSERT_TRUE(host->ratedImage);
    // Checks identity, not equal pixels: the host must get back the very image object that was
    // rated.
    EXPECT_TRUE(host->ratedImage->isSameObject(image));
}

TEST_F(FeedbackSheetTest, ThumbsDownSendsTheChosenReasonAndTheSecondReasonIsFlagged)
{
    auto sheet = open(picture(30, 30));
    ASSERT_TRUE(KitDriver::tap(sheet->tDownBtn()));
    scope.advance(0.5);
    ASSERT_FALSE(sheet->checkBoxActionStack()->isHidden()) << "the reasons replace the thumbs";
    EXPECT_FALSE(sheet->submitBtn()->isEnabled()) << "thumbs down alone sends nothing";
    scope.pass(1.0);
    // Nothing running and nothing received together rule out both a request still on its way and
    // one that has already arrived.
    EXPECT_EQ(session->runningCount(), 0);
    EXPECT_TRUE(server.records().isEmpty());

    // The third reason needs text; typing enables, clearing disables, Return adds no line.
    ASSERT_TRUE(KitDriver::tap(sheet->optThree()));
    EXPECT_FALSE(sheet->OthersInputView()->isHidden());
    // Choosing the reason is not enough while its text is empty, so the button has to stay
    // disabled here.
    EXPECT_FALSE(sheet->submitBtn()->isEnabled());
    ASSERT_TRUE(KitDriver::typeText(sheet->feedbackTextView(), QStringLiteral("Too dark")));
    EXPECT_TRUE(sheet->submitBtn()->isEnabled());
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Return));
    EXPECT_EQ(sheet->feedbackTextView()->text(), QStringLiteral("Too dark"));
    // Key presses are sent to the window, so the text view needs the focus to receive them. "Too
    // dark" has eight characters, hence eight backspaces to reach the empty text.
    sheet->feedbackTextView()->setFocus();
    for (int i = 0; i < 8; ++i) KitDriver::pressKey(&scope.window(), Qt::Key_Backspace);
    EXPECT_TRUE(sheet->feedbackTextView()->text().isEmpty());
    EXPECT_FALSE(sheet->submitBtn()->isEnabled());

    // The second reason goes out as its text, and the result screen hears it was the second.
    ASSERT_TRUE(KitDriver::tap(sheet->optTwo()));
    // Moving to a reason with fixed text hides the input again, and the button works without
    // anything typed.
    EXPECT_TRUE(sheet->OthersInputView()->isHidden());
    ASSERT_TRUE(KitDriver::tap(sheet->submitBtn()));
    ASSERT_TRUE(settle(1));
    ASSERT_TRUE(runUntil([&] { return !host->calls.isEmpty(); }, 20'000));
    const auto record = onlyRecord();
    EXPECT_EQ(textParts(record).value("feedbackType"), QStringLiteral("BAD"));
    // The expected text is read from the row itself, so the check holds whatever wording or
    // language the row shows.
    EXPECT_EQ(textParts(record).value("feedbackText"), sheet->optTwo()->localizedText());
    // The extra "second" call comes ahead of the two calls that a good rating gives as well.
    EXPECT_EQ(host->calls, (QStringList{"second", "finish", "sheet"}));
    EXPECT_EQ(host->secondOption, true);
}

TEST_F(FeedbackSheetTest, AFailedUploadSaysSoKeepsTheTextAndCanBeSentAgain)
{
    server.enqueue(kFeedbackPath, standin::Reply::text("unavailable", 503));
    auto sheet = open(picture(20, 20));
    ASSERT_TRUE(KitDriver::tap(sheet->tDownBtn()));
    scope.advance(0.5);
    ASSERT_TRUE(KitDriver::tap(sheet->optThree()));
    ASSERT_TRUE(KitDriver::typeText(sheet->feedbackTextView(), QStringLiteral("Hands look wrong")));
    ASSERT_TRUE(KitDriver::tap(sheet->submitBtn()));
    ASSERT_TRUE(settle(1));
    // The label is the sign that the failure was handled; the checks below would mean little
    // before that.
    ASSERT_TRUE(runUntil([&] { return !sheet->errorLabel()->isHidden(); }, 20'000));
    EXPECT_TRUE(sheetShown(sheet));
    // The result screen must not hear of an ending while the rating is still unsent.
    EXPECT_TRUE(host->calls.isEmpty());
    EXPECT_EQ(sheet->feedbackTextView()->text(), QStringLiteral("Hands look wrong"));
    // Reason, text and button are still as they were, so a single tap is enough to send again.
    EXPECT_TRUE(sheet->optThree()->isSelected());
    EXPECT_TRUE(sheet->submitBtn()->isEnabled());

    // Sent again once the service answers.
    ASSERT_TRUE(KitDriver::tap(sheet->submitBtn()));
    // Records pile up over both attempts, so the second upload is there once the total is 2.
    ASSERT_TRUE(settle(2));
    ASSERT_TRUE(runUntil([&] { return !host->calls.isEmpty(); }, 20'000));
    EXPECT_EQ(textParts(server.records().last()).value("feedbackText"), QStringLiteral("Hands look wrong"));
    EXPECT_FALSE(sheetShown(sheet));
}

// A feedback service that refuses this client, or whose address cannot be reached while the
// network is up, is said on the sheet with the settings file and the key; any other failure in the
// sheet's own words.
TEST_F(FeedbackSheetTest, AFailedUploadNamesTheSettingsFileForARefusedOrUnreachableAddress)
{
    const SettingsFileScope settings;
    const QString path = settings.path();
    const QString refusing = UnreachableAddress::refusing();
    ASSERT_FALSE(refusing.isEmpty());
    struct Case {
        const char* name;
        std::optional<standin::Reply> reply;
        QString feedbackBase; // empty: the stand-in's
        QStringList said;
    };
    // The first two cases must name the setting and the file to edit. The 503 case is checked for
    // the general sentence, since a busy service is not cured by changing settings.
    const Case cases[] = {
        {"401", standin::Reply::json(R"({"message": "Unauthorized"})", 401), {},
         {path, "feedbackBaseURL: the service refused access (HTTP 401)"}},
        {"refused connection", std::nullopt, refusing, {refusing, "feedbackBaseURL", path, "it refused the connection"}},
        {"503", standin::Reply::text("unavailable", 503), {}, {"Your feedback could not be sent. Please try again."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply) server.enqueue(kFeedbackPath, *c.reply);
        std::shared_ptr<NetworkManagerProtocol> transport;
        if (!c.feedbackBase.isEmpty())
            transport = std::make_shared<NetworkManagerImpl>(session, NetworkManagerConfig{server.generationBaseUrl(), c.feedbackBase, token});
        auto sheet = open(picture(20, 20), transport);
        ASSERT_TRUE(KitDriver::tap(sheet->tUpBtn()));
        // settle() would not do here, because a refused connection leaves no record on the server
        // to wait for. The clock is moved inside the condition instead, until the label appears.
        ASSERT_TRUE(runUntil([&] {
            scope.advance(0.1);
            return !sheet->errorLabel()->isHidden();
        }));
        // Zero-width spaces are taken out first. One in the middle of a long path or address would
        // keep contains() from finding it.
        const QString said = sheet->errorLabel()->text().remove(QChar(0x200B));
        for (const QString& words : c.said) EXPECT_TRUE(said.contains(words)) << said.toStdString();
        // The message carries a path or an address, and plain text shows these as written instead
        // of reading them as markup.
        EXPECT_EQ(sheet->errorLabel()->textFormat(), Qt::PlainText);
        EXPECT_FALSE(said.contains(token)) << "never the token";
        EXPECT_TRUE(sheetShown(sheet));
        // Closed without animation and followed by a turn of the loop, so the next case does not
        // start on top of this sheet.
        sheet->dismiss(false);
        QCoreApplication::processEvents();
    }
}

TEST_F(FeedbackSheetTest, WithoutAPictureOrWhenClosedNothingIsSentAndNobodyIsTold)
{
    // With no picture a thumbs up has nothing to upload: the sheet shows its error label and stays
    // open until it is closed by hand.
    auto sheet = open(std::nullopt);
    ASSERT_TRUE(KitDriver::tap(sheet->tUpBtn()));
    scope.advance(1.0);
    EXPECT_FALSE(sheet->errorLabel()->isHidden());
    EXPECT_TRUE(sheetShown(sheet));
    ASSERT_TRUE(KitDriver::tap(sheet->view(), QStringLiteral("closeButton")));
    scope.advance(1.0);
    EXPECT_FALSE(sheetShown(sheet));
    // Escape closes it as the close button does.
    auto again = open(std::nullopt);
    ASSERT_TRUE(sheetShown(again));
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Escape));
    scope.advance(1.0);
    EXPECT_FALSE(sheetShown(again));
    // Checked after both closings, so it also covers the earlier tap on thumbs up: that tap must
    // not have started a request.
    scope.pass(1.0);
    EXPECT_EQ(session->runningCount(), 0);
    EXPECT_TRUE(server.records().isEmpty());
    EXPECT_TRUE(host->calls.isEmpty());
}

TEST_F(FeedbackSheetTest, TheEmailControlOpensAMailToSupportAndTheSheetIsRegistered)
{
    // Records links instead of handing them to the desktop, so the mail link can be read back.
    FakeOpenersScope openers;
    Settings settings;
    settings.supportEmail = QStringLiteral("help@example.com");
    // setShared returns the settings it replaces. They are put back below so that later tests do
    // not see this support address.
    const Settings previous = Settings::setShared(settings);
    auto sheet = open(picture(10, 10));
    ASSERT_TRUE(KitDriver::tap(sheet->tDownBtn()));
    scope.advance(0.5);
    ASSERT_TRUE(KitDriver::tap(sheet->optThree()));
    ASSERT_TRUE(KitDriver::tap(sheet->emailBtn()));
    ASSERT_EQ(openers.links->opened.size(), 1);
    // The fully encoded form is compared, so the subject "Ornivel Feedback!" has %20 for its space
    // and %21 for its exclamation mark.
    EXPECT_EQ(openers.links->opened.first().toString(QUrl::FullyEncoded).toStdString(),
              "mailto:help@example.com?subject=Ornivel%20Feedback%21");
    EXPECT_TRUE(sheetShown(sheet));
    Settings::setShared(previous);

    // The sheets above were built directly, so the storyboard entry needs a check of its own.
    registerHelpScreens();
    EXPECT_TRUE(Storyboard::contains(QStringLiteral("Feedback"), QStringLiteral("FeedbackViewController")));
}

TEST_F(FeedbackSheetTest, ScreenshotsInLightAndDark)
{
    // Insets at top and bottom make the pictures show how the sheet keeps clear of the screen's
    // edges.
    scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
    auto sheet = open(picture(10, 10));
    auto shoot = [&](const QString& name) {
        for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
            scope.window().setOverrideUserInterfaceStyle(style);
            // A turn of the loop lets the style change reach the views before the picture is
            // taken.
            QCoreApplication::processEvents();
            const QString suffix = style == UserInterfaceStyle::Dark ? QStringLiteral("_dark") : QStringLiteral("_light");
            EXPECT_TRUE(Screenshots::keep(&scope.window(), name + suffix, "How was this picture?"));
        }
    };
    shoot(QStringLiteral("feedback_thumbs"));
    ASSERT_TRUE(KitDriver::tap(sheet->tDownBtn()));
    scope.advance(0.5);
    ASSERT_TRUE(KitDriver::tap(sheet->optThree()));
    ASSERT_TRUE(KitDriver::typeText(sheet->feedbackTextView(), QStringLiteral("The sky is the wrong colour")));
    shoot(QStringLiteral("feedback_reasons"));

    // The ticked box stands out as chosen and the empty ones show, in both themes; the rows'
    // texts are as large as the one after "Other".
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        QCoreApplication::processEvents();
        const QImage shot = KitDriver::screenshot(&scope.window());
        const QRect ticked = ScreenChecks::frameInShot(sheet->optThree()->checkBoxImage(), &scope.window(), shot);
        // The background is sampled four pixels left of the ticked box, at half its height. The
        // same colour then serves for the empty box, so both are measured against one ground.
        const QColor ground = shot.pixelColor(ticked.left() - 4, ticked.center().y());
        EXPECT_GE(ScreenChecks::strongestContrast(shot, ticked, ground), 3.0) << "ticked, style " << int(style);
        const QRect empty = ScreenChecks::frameInShot(sheet->optOne()->checkBoxImage(), &scope.window(), shot);
        EXPECT_GE(ScreenChecks::strongestContrast(shot, empty, ground), 3.0) << "empty, style " << int(style);
    }
    // The third row's title is rich text that carries its own size, so the font of its label would
    // not tell. With a first row at 16 pixels, for example, the text must contain
    // "font-size:16px".
    EXPECT_TRUE(sheet->optThree()->titleLabel()->text().contains(
        QStringLiteral("font-size:%1px").arg(sheet->optOne()->titleLabel()->font().pixelSize())));
}
