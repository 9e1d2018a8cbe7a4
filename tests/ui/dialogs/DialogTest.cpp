// The shared dialog: its texts for every kind, service error texts, colours and buttons.
#include "tests/ui/dialogs/DialogFixture.h"

#include "data/network/NetworkManagerImpl.h"
#include "platform/core/Diagnostics.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/ReplyGate.h"
#include "tools/standin/StandinServer.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/controls/EditSheetHeading.h"
#include "platform/kit/views/MessageScroll.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/SettingsProblemContent.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/style/UIColor.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// One row of the table: a kind of dialog and everything it should show when no message is given.
struct KindCase {
    DialogType type;
    ShownDialog shown;
};

// The program's container as far as the dialog needs it: a transport over the shared session.
std::unique_ptr<Container> transportOnly()
{
    // The configuration is left at its defaults because no request is sent through this transport;
    // the test that installs it sends through one of its own.
    auto container = std::make_unique<Container>();
    container->registerFactory<NetworkManagerProtocol>(
        [](Container&) { return std::make_shared<NetworkManagerImpl>(HttpSession::shared(), NetworkManagerConfig{}); },
        Scope::container);
    return container;
}

// A settings problem of many lines, as the start and a refusing service say it.
QString longSettingsMessage()
{
    QStringList problems;
    // As many lines as the message lists at most, so that it is too long for the smallest window.
    for (int i = 0; i < SettingsProblemContent::kProblemsListed; ++i)
        problems << QStringLiteral("generationApiToken: the service refused access (HTTP 401)");
    return SettingsProblemContent::message(QStringLiteral("/tmp/ornivel-walk/settings/settings.json"), problems);
}

bool insideWindow(const QWidget* view, const QWidget* window)
{
    // The view's corner is mapped to window coordinates, because its own position counts from its
    // parent. The validity check makes a view squeezed to no width or height fail as well.
    return QRect(view->mapTo(window, QPoint(0, 0)), view->size()).isValid() &&
           window->rect().contains(QRect(view->mapTo(window, QPoint(0, 0)), view->size()));
}

// A notch of the wheel down over the view. A wheel event sent by hand goes to its receiver alone
// (Qt hands only the desktop's own on to the parents), so it is sent to the scrolling view.
void turnWheel(QWidget* view)
{
    const QPointF at = view->rect().center();
    // Qt counts wheel angles in eighths of a degree, so 120 is the usual notch of 15 degrees; the
    // minus sign turns it downwards.
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
}

const QString accessDeniedMessage = QStringLiteral(
    "1003 Error code. Invalid credentials or unauthorised access. Make sure to use the official app version and check "
    "your permissions.");

} // namespace

TEST(SharedDialog, ShowsTheTextsAndButtonsOfEveryKind)
{
    // A nullopt in the last place means that the second button must be hidden. Custom and
    // SettingsProblem have an empty body here because their text comes with the message, and none
    // is passed.
    const KindCase cases[] = {
        {DialogType::DiscardResult, {"Discard Results?", "All the changes made will be lost", "Cancel", "Discard"}},
        {DialogType::DiscardChanges,
         {"Discard changes?", "This will discard all changes, and they cannot be undone.", "Yes", "No"}},
        {DialogType::DiscardProcessing,
         {"Discard Processing?", "Image generation request is underway. Are you sure you want to cancel it?", "Yes",
          "No"}},
        {DialogType::ProcessingFailed,
         {"Processing Failed", "There seems to be a hiccup. The Photo could not be processed.", "Try Again", "Exit"}},
        {DialogType::NoInternetConnection,
         {"Network Error", "Please check your internet connection and try again.", "Try Again", "Cancel"}},
        {DialogType::ExplicitWords,
         {"NSFW Content Detected", "This content violates our community guidelines and NSFW policy",
          "Try another prompt", std::nullopt}},
        {DialogType::FaceNotDetected,
         {"Face not detected!", "There is no face detected in your selected image. Please select one with the face.",
          "Okay", std::nullopt}},
        {DialogType::MultipleFaceDetected,
         {"Multiple faces detected!",
          "There are multiple faces detected in your selected image. Please select an image with a single face in it.",
          "Ok", "Help"}},
        {DialogType::FaceNotDetectedEdit,
         {"Face not detected!", QString::fromUtf16(u"The generated image doesn\u2019t have a face."), "Edit Prompt",
          "Regenerate"}},
        {DialogType::Custom, {"Processing Failed", "", "Try Again", "Contact Us"}},
        {DialogType::SettingsProblem, {"Settings Problem", "", "OK", std::nullopt}},
    };
    // One dialog instance goes through all the kinds, so anything left from the kind before shows
    // up. MultipleFaceDetected, for example, follows a kind without a second button and must bring
    // that button back.
    DialogScreen f;
    for (const KindCase& c : cases) {
        // Several kinds share a title, so the trace names the primary button too.
        SCOPED_TRACE(c.shown.primary.toStdString() + " / " + c.shown.title.toStdString());
        showDialog(*f.screen, f.dialog, c.type);
        ASSERT_EQ(f.screen->presentedViewController(), f.dialog.get());
        EXPECT_EQ(ShownDialog::of(*f.dialog), c.shown);
        EXPECT_EQ(currentDialogType(), c.type);
        EXPECT_TRUE(f.dialog->crossBtn()->isVisibleTo(f.dialog->view()));
        // The dialog has to be gone before the next turn, which presents the same instance on the
        // same screen again.
        f.dialog->dismiss(false);
    }
}

// The long message is the one part allowed to give way. The cross, title and buttons must lie
// wholly in a 240 x 320 window, and the message must keep a readable part on show and reach its
// end by scrolling.
TEST(SharedDialog, InTheSmallestWindowItsTitleAndButtonsStayOnShowAndItsMessageScrolls)
{
    struct Case {
        const char* name;
        std::function<void(DialogScreen&)> show;
    };
    const Case cases[] = {
        {"a screen's settings problem", [](DialogScreen& f) {
             showDialog(*f.screen, f.dialog, DialogType::SettingsProblem, longSettingsMessage());
         }},
        {"the start's, with two buttons", [](DialogScreen& f) {
             // Content applied directly, without a kind, as this pair of buttons belongs to none
             // of the kinds in the table above.
             f.dialog->applyContent({SettingsProblemContent::title(), longSettingsMessage(), "Quit", QString("Continue"), {}, {}, false},
                                    std::nullopt);
             f.screen->present(f.dialog, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScreen f;
        // Made small before the dialog appears, so that its first layout already has to cope with
        // the narrow window.
        f.scope.window().resize(240, 320);
        c.show(f);
        // The layout may need some turns of the event loop; measuring before the view has its
        // width of 240 would check old positions.
        ASSERT_TRUE(runUntil([&] { return f.dialog->view()->isVisible() && f.dialog->view()->width() == 240; }));
        QWidget* window = &f.scope.window();
        // The settings problem hides its second button, so views that are not visible are passed
        // over here; the other case does show all four.
        for (QWidget* view : std::initializer_list<QWidget*>{f.dialog->crossBtn(), f.dialog->titleLabel(),
                                                             f.dialog->primaryBtn(), f.dialog->secondaryBtn()})
            if (view->isVisibleTo(window)) EXPECT_TRUE(insideWindow(view, window)) << view->objectName().toStdString();

        auto* scroll = f.dialog->view()->findChild<MessageScroll*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(insideWindow(scroll, window));
        // Being inside the window is not enough, since a strip one pixel high would be too. Two
        // lines of text are the least that must be readable.
        EXPECT_GE(scroll->height(), 2 * f.dialog->bodyLabel()->fontMetrics().lineSpacing()) << "some of it on show";
        QScrollBar* bar = scroll->verticalScrollBar();
        // A maximum of 0 would mean that nothing scrolls, and the loop below would end at once
        // without testing the wheel.
        ASSERT_GT(bar->maximum(), 0) << "the message is longer than its room";
        // The limit of 100 notches ends the loop when the wheel has no effect; the check after it
        // then fails instead of the test hanging.
        for (int notch = 0; notch < 100 && bar->value() < bar->maximum(); ++notch)
            turnWheel(scroll->viewport());
        // The lower edge of the text, measured in the viewport. It starts below the visible part
        // and must have come up to or above the viewport's bottom edge.
        const int lastLine = f.dialog->bodyLabel()->mapTo(scroll->viewport(), QPoint(0, f.dialog->bodyLabel()->height())).y();
        EXPECT_LE(lastLine, scroll->viewport()->height()) << "its last line is reached by scrolling";
    }
}

// The drawn text holds zero width spaces so that a long path can wrap. A screen reader must get
// the path without them, both as the dialog's description and as the label's name.
TEST(SharedDialog, ReadsItsMessageWithoutTheMarksWhereItsLinesMayBreak)
{
    DialogScreen f;
    showDialog(*f.screen, f.dialog, DialogType::SettingsProblem, longSettingsMessage());
    // Checked first, because without any marks in the drawn text their absence from the spoken
    // text would say nothing.
    ASSERT_TRUE(f.dialog->bodyLabel()->text().contains(QChar(0x200B))) << "the drawn path may break after a separator";
    const QString description = QAccessible::queryAccessibleInterface(f.dialog->view())->text(QAccessible::Description);
    const QString name = QAccessible::queryAccessibleInterface(f.dialog->bodyLabel())->text(QAccessible::Name);
    for (const QString& read : {description, name}) {
        // The path is looked for in one piece; a mark left after any of its separators would
        // already break this match.
        EXPECT_TRUE(read.contains("/tmp/ornivel-walk/settings/settings.json")) << read.toStdString();
        EXPECT_FALSE(read.contains(QChar(0x200B))) << read.toStdString();
    }
}

// A message goes one of three ways. A whole number under "code" is looked up in the table, as 1003
// gives "Access Denied". Other JSON with words in it shows those words under the general title.
// JSON with neither falls back to the general sentence, and text that is not JSON is shown as it
// came.
TEST(SharedDialog, TakesItsTextsFromTheErrorCodeTableOrShowsTheServiceTextItself)
{
    const QString hiccup = QStringLiteral("There seems to be a hiccup. The Photo could not be processed.");
    struct Case {
        QString message;
        QString code;
        ShownDialog shown;
    };
    // The code must be a whole number: "1003" in quotes and 1003.5 both count as 0. 42 is read as
    // a code but has no entry, so it gets the general sentence. Among the words, "message" comes
    // before "error", but a blank one is skipped: {"error": "busy", "message": "  "} shows "busy".
    const Case cases[] = {
        {R"({"code":1003})", "1003", {"Access Denied", accessDeniedMessage, "Try Again", "Contact Us"}},
        {R"({"code": 1201, "detail": "queue full"})", "1201",
         {"Processing Error",
          "1201 Error code. Apologies for the inconvenience. Please check your internet connection.", "Try Again",
          "Contact Us"}},
        // Anything the table cannot name is still the only word the user gets of the failure: the
        // words of a JSON error, never its braces, under a title.
        {R"({"code":"1003"})", "0", {"Processing Failed", hiccup, "Try Again", "Contact Us"}},
        {R"({"code":1003.5})", "0", {"Processing Failed", hiccup, "Try Again", "Contact Us"}},
        {R"({"code":42})", "42", {"Processing Failed", hiccup, "Try Again", "Contact Us"}},
        {R"({"error": "invalid_token", "message": "Unauthorized"})", "0",
         {"Processing Failed", "Unauthorized", "Try Again", "Contact Us"}},
        {R"({"error": "invalid_client", "error_description": "Client authentication failed."})", "0",
         {"Processing Failed", "Client authentication failed.", "Try Again", "Contact Us"}},
        {R"({"errors": ["The access token is invalid"]})", "0",
         {"Processing Failed", "The access token is invalid", "Try Again", "Contact Us"}},
        {R"({"error": "busy", "message": "  "})", "0", {"Processing Failed", "busy", "Try Again", "Contact Us"}},
        {"[1003]", "0", {"Processing Failed", "[1003]", "Try Again", "Contact Us"}},
        {"Model is overloaded", "0", {"Processing Failed", "Model is overloaded", "Try Again", "Contact Us"}},
        {"<img src='http://x/y.png'>", "0", {"Processing Failed", "<img src='http://x/y.png'>", "Try Again", "Contact Us"}},
    };
    DialogScreen f;
    QStringList console;
    // The sink is shared by the whole process and this one writes to a local list, so the previous
    // sink is kept and put back after the loop.
    const auto previous = Diagnostics::setSink([&](const QString& line) { console << line; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        showDialog(*f.screen, f.dialog, DialogType::Custom, c.message);
        ASSERT_EQ(f.screen->presentedViewController(), f.dialog.get());
        // Emptied after the dialog is shown, so that the lines counted below come from the call to
        // errorCode() alone.
        console.clear();
        EXPECT_EQ(f.dialog->errorCode(), c.code);
        // A message that is not JSON says so on the console, with the parser's words only.
        const bool json = c.message.startsWith(u'{') || c.message.startsWith(u'[');
        // The array "[1003]" is valid JSON without a code, so it gives "0" and no console line,
        // while "Model is overloaded" gives "0" and one line.
        EXPECT_EQ(console.size(), json ? 0 : 1) << console.join(u'\n').toStdString();
        // The start of the message stands for the whole: "Model" in the line would mean that the
        // service's text had been copied to the console.
        for (const QString& line : console) EXPECT_FALSE(line.contains(c.message.left(5))) << line.toStdString();
        EXPECT_EQ(ShownDialog::of(*f.dialog), c.shown);
        // Matters most for the last row, whose img tag must appear as typed and not make the label
        // load a picture.
        EXPECT_EQ(f.dialog->bodyLabel()->textFormat(), Qt::PlainText) << "service text is never markup";
        f.dialog->dismiss(false);
    }

    Diagnostics::setSink(previous);

    // A later dialog without a message shows its own texts again.
    showDialog(*f.screen, f.dialog, DialogType::NoInternetConnection);
    // The same instance has just shown a custom message, so both the stored message and the
    // visible title have to be cleared of it.
    EXPECT_EQ(f.dialog->customMessage, std::nullopt);
    EXPECT_EQ(ShownDialog::of(*f.dialog).title, "Network Error");
}

TEST(SharedDialog, KindsWithoutColoursShowThePrimaryButtonsOwnLook)
{
    DialogScreen f;
    // Taken before any kind is shown, since the first coloured kind overwrites what the button
    // looks like by itself.
    const Color ownBackground = f.dialog->primaryBtn()->backgroundColor();
    const Color ownTitle = f.dialog->primaryBtn()->titleColor();

    showDialog(*f.screen, f.dialog, DialogType::DiscardChanges);
    // The colours are optional values; the check stops the test before a missing one is
    // dereferenced.
    ASSERT_TRUE(UIColor::errorContainer() && UIColor::onErrorContainer());
    EXPECT_EQ(f.dialog->primaryBtn()->backgroundColor(), *UIColor::errorContainer());
    EXPECT_EQ(f.dialog->primaryBtn()->titleColor(), *UIColor::onErrorContainer());
    f.dialog->dismiss(false);

    // The same instance must not carry the destructive colours over to "Cancel".
    showDialog(*f.screen, f.dialog, DialogType::DiscardResult);
    // A kind without colours must actively restore the button's own pair; simply setting nothing
    // would leave the error colours of DiscardChanges.
    EXPECT_EQ(f.dialog->primaryBtn()->backgroundColor(), ownBackground);
    EXPECT_EQ(f.dialog->primaryBtn()->titleColor(), ownTitle);
}

// Both buttons report to the owner and leave the dialog up, which is why two taps in a row are
// possible here. The cross takes the dialog down and reports a close.
TEST(SharedDialog, ReportsTheTappedButtonAndClosesItselfOnlyForTheCross)
{
    DialogScreen f;
    // This kind has two buttons and no special handling of the first, so all three controls can be
    // tapped in one showing.
    showDialog(*f.screen, f.dialog, DialogType::MultipleFaceDetected);
    Window& window = f.scope.window();

    ASSERT_TRUE(KitDriver::tap(&window, QStringLiteral("primaryBtn"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(&window, QStringLiteral("secondaryBtn"))) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(f.screen->presentedViewController(), f.dialog.get()) << "the owner decides when it goes";
    ASSERT_TRUE(KitDriver::tap(&window, QStringLiteral("crossBtn"))) << KitDriver::failureReason().toStdString();

    // The second button passes the body text along. The last entry is "close" and not "close:still
    // up", so the owner hears of it once the dialog has gone and may present something else at
    // once.
    EXPECT_EQ(f.owner.calls,
              (QStringList{"primary",
                           "secondary:There are multiple faces detected in your selected image. Please select an image "
                           "with a single face in it.",
                           "close"}));
    EXPECT_EQ(f.screen->presentedViewController(), nullptr);
}

// The settings are read at start only, so a dialog that blames them has nothing to try again: its
// one button closes it as the cross does, and its owner hears a close.
TEST(SharedDialog, TheSettingsProblemsOneButtonClosesItAsTheCrossDoes)
{
    DialogScreen f;
    showDialog(*f.screen, f.dialog, DialogType::SettingsProblem, QStringLiteral("generationApiToken: refused"));
    EXPECT_EQ(ShownDialog::of(*f.dialog), (ShownDialog{"Settings Problem", "generationApiToken: refused", "OK", std::nullopt}));
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), QStringLiteral("primaryBtn"))) << KitDriver::failureReason().toStdString();
    // Waits for the dialog to leave before the owner's list is read, as the close is reported
    // after that.
    ASSERT_TRUE(runUntil([&] { return f.screen->presentedViewController() == nullptr; }));
    // No "primary" in the list: for this kind the tap is turned into a close and not reported as
    // well.
    EXPECT_EQ(f.owner.calls, QStringList{"close"});

    // A kind shown after it has its own buttons again.
    showDialog(*f.screen, f.dialog, DialogType::MultipleFaceDetected);
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), QStringLiteral("primaryBtn")));
    // The list still holds the first dialog's close; the new "primary" shows that the button
    // reports again and has not kept the closing behaviour.
    EXPECT_EQ(f.owner.calls, (QStringList{"close", "primary"}));
}

TEST(SharedDialog, EscapeClosesItAsTheCrossDoesWhereverTheKeyboardIs)
{
    DialogScreen f;
    showDialog(*f.screen, f.dialog, DialogType::ProcessingFailed);
    ASSERT_EQ(f.screen->presentedViewController(), f.dialog.get());
    // The key goes to the window and not to a view of the dialog, so closing must not depend on
    // which view has the focus.
    ASSERT_TRUE(KitDriver::pressKey(&f.scope.window(), Qt::Key_Escape));
    // The second press finds no dialog, and must neither reach the owner again nor disturb the
    // screen below.
    ASSERT_TRUE(KitDriver::pressKey(&f.scope.window(), Qt::Key_Escape));
    EXPECT_EQ(f.owner.calls, QStringList{"close"}) << "once";
    EXPECT_EQ(f.screen->presentedViewController(), nullptr);
}

// A plain request and an upload run side by side in one session when the primary button is tapped.
// The plain one must end as cancelled, while the upload must still deliver its picture.
TEST(SharedDialog, PrimaryButtonDropsPlainRequestsButNotARunningUpload)
{
    standin::StandinServer server;
    // Both requests stay under way until the button has been pressed, however slow the machine.
    auto gate = std::make_shared<ReplyGate>();
    // The reply to the plain request is held back; had it arrived before the tap, there would be
    // nothing left to cancel.
    gate->hold(QStringLiteral("/remote-config"));
    // The listener copies the shared pointer, so the gate lives as long as the server may still
    // call it.
    server.setRecordListener([gate](const standin::Record& record) { gate->pass(record); });
    ASSERT_TRUE(server.start());
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The answer waiting for the upload, so that it can succeed once the gate is open.
    server.enqueue("/v1/ornivel/ios/generations", standin::Reply::png(picture));
    // Installed before the tap, because the dialog looks up the transport it cancels through in
    // the shared container.
    SharedContainer::install(&transportOnly);
    DialogScreen f;
    // Another transport over the session every request of the app runs in: the dialog cancels
    // through the container's transport, which stops the plain requests of the whole session.
    NetworkManagerImpl transport(HttpSession::shared(),
                                 NetworkManagerConfig{server.generationBaseUrl(), server.feedbackBaseUrl(), "t0ken"});

    // Both stay empty until their callback has run, which lets the wait below tell "not answered
    // yet" from a failure.
    std::optional<NetworkResult> plain;
    std::optional<NetworkResult> upload;
    transport.get(server.remoteConfigUrl(), std::nullopt, [&](NetworkResult r) { plain = std::move(r); });
    transport.uploadMultipart(false, ApiEndpoint::generations, NetworkHeaders{{"Style-Id", "0"}},
                              nlohmann::json{{"prompt", "a lighthouse"}, {"aspect_ratio", "1:1"}}, std::nullopt,
                              [&](NetworkResult r) { upload = std::move(r); });
    // Both requests must have reached the server before the button is pressed; otherwise the tap
    // could come before either was under way.
    ASSERT_TRUE(server.waitForRecords(2));

    showDialog(*f.screen, f.dialog, DialogType::ProcessingFailed);
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), QStringLiteral("primaryBtn")));
    EXPECT_EQ(f.owner.calls, QStringList{"primary"});
    // Opened after the tap and not before, so the outcome depends on the cancelling and not on
    // which reply was faster.
    gate->open();

    // The generous limit is for slow machines; the wait ends as soon as both callbacks have run.
    ASSERT_TRUE(runUntil([&] { return plain && upload; }, 60'000));
    ASSERT_TRUE(plain->isFailure());
    // A failure need not carry an HTTP error, so the pointer is checked before its kind is read.
    ASSERT_NE(plain->error().httpError(), nullptr);
    EXPECT_EQ(plain->error().httpError()->kind, HttpError::Kind::Cancelled);
    EXPECT_TRUE(upload->isSuccess()) << "the owner handles a running generation";
}

TEST(SharedDialog, ItsCrossIsTheSharedCloseButtonAndAnEditSheetHeadingReadsTheStringsTable)
{
    DialogScreen f;
    f.dialog->view();
    // The cast gives null when the cross is some other kind of button, and the checks below need
    // the real class.
    auto* cross = qobject_cast<CloseIconButton*>(f.dialog->crossBtn());
    ASSERT_TRUE(cross) << "the cross every other sheet has";
    EXPECT_EQ(cross->toolTip(), localized(QStringLiteral("Close")));
    // The cross has no written title, so the tool tip's words also serve as its name for a screen
    // reader.
    EXPECT_EQ(cross->accessibleName(), cross->toolTip());

    // The titles the edit sheets give are keys: another text in the table is what shows.
    for (const QString& key : {QStringLiteral("Edit Prompt"), QStringLiteral("Image Remix")}) {
        // The string table is shared by the whole process, so the present text is kept and put
        // back at the end of the turn.
        const QString before = localized(key);
        // Without the added marks the key and its text could look alike, and a heading that showed
        // the bare key would pass unnoticed.
        Localizable::shared().insert(key, QStringLiteral("«") + key + QStringLiteral("»"));
        // Built after the table has changed, as the heading is expected to look its title up when
        // it is made.
        EditSheetHeading heading(key, nullptr);
        EXPECT_EQ(heading.titleLabel()->text(), QStringLiteral("«") + key + QStringLiteral("»"));
        Localizable::shared().insert(key, before);
    }
}
