/*
 * Exercises the processing screen and its view model: the ticking wait, the prompt, the failure
 * with its retry, copying and closing. Most tests present the screen with a scripted use case,
 * which records the pictures sent and leaves the reply to the test, and then move the kit's clock
 * by hand to reach an exact moment. The view model, offline and cancelling tests use the fixture's
 * own container instead, so requests take the real path to the test server. Reachability, the
 * pasteboard and the queued replies outlive a single step, so the tests that change them put them
 * back.
 */
#include "tests/features/blocks/prompt/photo_to_prompt/PhotoToPromptFixture.h"

#include "platform/kit/views/Label.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/services/Pasteboard.h"
#include "tests/support/RecordingPasteboard.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/SettingsFileScope.h"
#include "ui/style/UIColor.h"

#include <QTest>
#include <QAccessible>
#include <QTextDocument>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Keeps each pasted text in order, so a test can tell an empty prompt that was pasted from no
// paste at all.
struct RecordingPaste : QObject, pgDelegate {
    void pastePrompt(const QString& prompt) override { pasted << prompt; }
    QStringList pasted;
};

class PGProcessingTest : public PhotoToPromptFixture {
protected:
    // The screen over a root, presented as the home presents it, with a use case the test answers.
    std::shared_ptr<PGProcessingViewController> present(bool demo, std::optional<QString> prompt = std::nullopt,
                                                        bool withImage = true)
    {
        // A call replaces the use case and the container of the call before, so a test that
        // presents several screens dismisses the old one first.
        scripted = std::make_shared<ScriptedPromptUseCase>();
        local = std::make_unique<Container>();
        // The factory shares ownership of this copy, so the screen and the test work with the same
        // object: the test reads the images and gives the answers through it.
        auto use = scripted;
        local->registerFactory<GeneratePromptUsingImageProtocol>([use](Container&) { return use; });
        auto screen = std::make_shared<PGProcessingViewController>(local.get());
        // The flag, prompt, picture and delegate are set before presenting, because presenting
        // starts the work; a request has already been recorded when this method returns for a
        // screen that sends one.
        screen->isDemo = demo;
        screen->prompt = prompt;
        if (withImage) screen->image = picture();
        screen->setDelegate(&receiver);
        scope.show(root);
        root->present(screen, false);
        QCoreApplication::processEvents();
        return screen;
    }

    // Moves the clock on in ticks, letting the queued steps run.
    void advance(double seconds)
    {
        // The small margin absorbs rounding. Ten additions of 0.1 give 0.9999999999999999, so a
        // plain comparison with 1.0 would let an eleventh tick through and shift the tests that
        // check exact times.
        for (double done = 0; done < seconds - 1e-9; done += 0.1) {
            scope.advance(0.1);
            // Work queued by one tick runs before the next, as it would with real time passing.
            QCoreApplication::processEvents();
        }
    }

    static QString text(const PGProcessingViewController& screen) { return screen.promptTextView()->toPlainText(); }
    // What a label shows, its line-spacing markup taken off.
    static QString shownText(const QString& labelText)
    {
        QTextDocument shown;
        shown.setHtml(labelText);
        return shown.toPlainText();
    }

    KitScope scope;
    // Made anew for each test; the screen under test is presented over it, and its presented
    // controller going back to null is how the tests see the screen close.
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    std::shared_ptr<ScriptedPromptUseCase> scripted;
    std::unique_ptr<Container> local;
    RecordingPaste receiver;
};

} // namespace

TEST_F(PGProcessingTest, ADemoWaitsFiveSecondsThenShowsItsPrompt)
{
    auto screen = present(true, QStringLiteral("a lighthouse at dusk"));
    EXPECT_TRUE(scripted->images.empty()) << "a demo sends nothing";
    EXPECT_TRUE(screen->actionStack()->isHidden());
    // The wait ticks each half second. The first tick draws the caret and adds 0.08 to the bar,
    // and the second, checked below, takes the caret away again.
    advance(0.5);
    EXPECT_EQ(text(*screen), QString("|"));
    EXPECT_FLOAT_EQ(screen->progressView()->progress(), 0.08f);
    advance(0.5);
    EXPECT_EQ(text(*screen), QString());
    shoot(scope, "pg_processing_waiting", "Generating Prompt..");
    // Completes five seconds, 0.5 + 0.5 + 4.0. The ticking has stopped by then, but the prompt and
    // its buttons are not out yet.
    advance(4.0);
    EXPECT_FALSE(screen->isTimerRunning()) << "the tick stops at 5 s";
    EXPECT_TRUE(screen->actionStack()->isHidden());
    // A little over one more half second brings the prompt, the buttons and the full bar.
    advance(0.6);
    EXPECT_EQ(text(*screen), QString("a lighthouse at dusk"));
    EXPECT_EQ(screen->useBtn()->currentTitle(), QString("Paste in prompt box"));
    EXPECT_FALSE(screen->copyBtn()->isHidden());
    EXPECT_FALSE(screen->crossBtn()->isHidden());
    EXPECT_FLOAT_EQ(screen->progressView()->progress(), 1.0f);
    shoot(scope, "pg_processing_prompt", "Generating Prompt..");

    ASSERT_TRUE(KitDriver::tap(screen->useBtn()));
    EXPECT_EQ(receiver.pasted, QStringList{"a lighthouse at dusk"});
    EXPECT_TRUE(runUntil([&] { return root->presentedViewController() == nullptr; }));
}

TEST_F(PGProcessingTest, TheBarCreepsToJustAboveFourFifthsAndTheReplyJumpsItToTheEnd)
{
    auto screen = present(false);
    ASSERT_EQ(scripted->images.size(), 1u);
    // A screen reader reads the bar as a progress bar described by the value it draws.
    const auto read = [&] {
        // Reads the value the way assistive software does, from the description with its percent
        // sign removed. It gives -1 when there is no accessible bar, a value that no check here
        // accepts.
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(screen->progressView());
        EXPECT_TRUE(bar && bar->role() == QAccessible::ProgressBar);
        return bar ? bar->text(QAccessible::Description).remove(QLatin1Char('%')).toDouble() : -1.0;
    };
    EXPECT_DOUBLE_EQ(read(), 0.0);
    // Eight seconds are sixteen half seconds, more than the eleven steps the bar takes, so the
    // value checked is where it rests and not a point on the way.
    advance(8.0);
    // Ten steps of 0.08 in single precision stay below 0.8, so an eleventh runs.
    EXPECT_FLOAT_EQ(screen->progressView()->progress(), 0.88f);
    // The tolerance is needed because 0.88 in single precision, turned into a percentage, is not
    // exactly 88.
    EXPECT_NEAR(read(), 88.0, 1e-4);
    // A success that carries empty text must not be taken for a failure: the bar fills and the
    // button pastes the empty text.
    scripted->answer(PromptResult::success(QString()));
    advance(0.6);
    EXPECT_FLOAT_EQ(screen->progressView()->progress(), 1.0f);
    EXPECT_DOUBLE_EQ(read(), 100.0);
    EXPECT_EQ(text(*screen), QString()) << "an empty prompt is a success";
    ASSERT_TRUE(KitDriver::tap(screen->useBtn()));
    EXPECT_EQ(receiver.pasted, QStringList{QString()});
}

TEST_F(PGProcessingTest, AFailureOffersRetryWhichSendsThePictureAgain)
{
    auto screen = present(false);
    // Lets the bar move first, so the zero expected after the retry shows a reset and not a bar
    // that never left its start.
    advance(1.0);
    scripted->answer(PromptResult::failure(OrnivelError::ResponseError()));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->useBtn()->currentTitle(), QString("Retry"));
    EXPECT_TRUE(screen->copyBtn()->isHidden());
    EXPECT_TRUE(screen->promptContainerView()->isHidden());
    EXPECT_TRUE(screen->titleLabel()->isHidden());
    EXPECT_FALSE(screen->errorTitleLabel()->isHidden());
    EXPECT_FALSE(screen->errorBodyLabel()->isHidden());
    // Kept for the loop below, where failures with other words have to show exactly the same
    // heading and body.
    const QString heading = screen->errorTitleLabel()->text();
    const QString body = shownText(screen->errorBodyLabel()->text());
    EXPECT_EQ(heading, "Couldn't write a prompt");
    EXPECT_EQ(body, "Something went wrong while reading your picture. Check your connection and try again.")
        << "the screen's own text, not the failure's";
    EXPECT_FALSE(screen->crossBtn()->isHidden());
    // Both colours are resolved against the same view, so the comparison is between the colours as
    // drawn there.
    EXPECT_EQ(screen->progressView()->progressTintColor().resolved(screen->view()),
              UIColor::orNeutral(UIColor::error()).resolved(screen->view()));
    EXPECT_FALSE(screen->isTimerRunning());
    shoot(scope, "pg_processing_failed", "Couldn't write a prompt");

    ASSERT_TRUE(KitDriver::tap(screen->useBtn()));
    // The count goes from one to two: the failure itself did not send anything again, the tap did.
    EXPECT_EQ(scripted->images.size(), 2u);
    EXPECT_TRUE(scripted->images[1] == scripted->images[0]) << "the same picture";
    EXPECT_TRUE(screen->errorTitleLabel()->isHidden());
    EXPECT_FALSE(screen->promptContainerView()->isHidden());
    EXPECT_TRUE(screen->actionStack()->isHidden());
    EXPECT_FLOAT_EQ(screen->progressView()->progress(), 0.0f);
    EXPECT_TRUE(screen->isTimerRunning());
    // Neither the service's own words nor a raw error body reach the screen.
    for (const char* words : {"<b>Busy</b>, try later", R"({"code":1300})"}) {
        // Answers the request that the last retry left open. The tap at the end of the round opens
        // another, so there is always one waiting for the next answer, including the success after
        // the loop.
        scripted->answer(PromptResult::failure(OrnivelError::custom(words)));
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->useBtn()->currentTitle(), QString("Retry"));
        EXPECT_EQ(screen->errorTitleLabel()->text(), heading) << words;
        EXPECT_EQ(shownText(screen->errorBodyLabel()->text()), body) << words;
        ASSERT_TRUE(KitDriver::tap(screen->useBtn()));
    }
    scripted->answer(PromptResult::success("second time lucky"));
    advance(0.6);
    EXPECT_EQ(text(*screen), QString("second time lucky"));
}

TEST_F(PGProcessingTest, CopyTakesTheShownTextAndTheNoteGoesAfterThreeAndAHalfSeconds)
{
    auto pasteboard = std::make_shared<RecordingPasteboard>();
    // The pasteboard is shared by the whole process, so the current one is remembered here and put
    // back at the end.
    auto previous = Pasteboard::shared();
    Pasteboard::setShared(pasteboard);
    auto screen = present(true, QStringLiteral("paper lanterns"));
    // Five seconds of waiting plus the 0.6 that brings out the prompt and with it the copy button.
    advance(5.6);
    // The note comes and goes without moving the buttons under the pointer.
    auto buttonsAt = [&] {
        // Pending layout requests are delivered first; without that the positions could be the
        // ones from before the note changed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return std::pair(screen->useBtn()->mapTo(screen->view(), QPoint(0, 0)), screen->copyBtn()->mapTo(screen->view(), QPoint(0, 0)));
    };
    const auto before = buttonsAt();
    ASSERT_TRUE(KitDriver::tap(screen->copyBtn()));
    EXPECT_EQ(pasteboard->string(), QString("paper lanterns"));
    advance(0.1);
    EXPECT_TRUE(screen->copySuccessLabel()->isVisible());
    EXPECT_EQ(buttonsAt(), before) << "the note showing";
    // The note's time runs from the tap: 0.1 + 2.5 = 2.6 seconds is within its 3.5, and one second
    // more makes 3.6, just past it.
    advance(2.5);
    EXPECT_TRUE(screen->copySuccessLabel()->isVisible());
    advance(1.0);
    EXPECT_FALSE(screen->copySuccessLabel()->isVisible());
    EXPECT_EQ(buttonsAt(), before) << "the note gone";
    Pasteboard::setShared(previous);
}

TEST_F(PGProcessingTest, WithoutAPictureNothingIsSentAndClosingEndsTheScreen)
{
    // No demo, no prompt and no picture: there is nothing to send and nothing to show, so the
    // buttons stay away.
    auto screen = present(false, std::nullopt, false);
    advance(3.0);
    EXPECT_TRUE(scripted->images.empty());
    EXPECT_TRUE(screen->actionStack()->isHidden());
    // The close button works during the wait as well, and closing does not count as a paste.
    ASSERT_TRUE(KitDriver::tap(screen->crossBtn()));
    EXPECT_TRUE(runUntil([&] { return root->presentedViewController() == nullptr; }));
    EXPECT_TRUE(receiver.pasted.isEmpty());
}

TEST_F(PGProcessingTest, TheViewModelTellsTheStandinsPromptFromItsErrors)
{
    // An absent reply means nothing is queued on the server, and an absent prompt means none may
    // be set. The flag says whether an error has to be there.
    struct Case { const char* name; std::optional<standin::Reply> reply; bool online; std::optional<QString> prompt; bool failed; };
    const Case cases[] = {
        {"plain text", standin::Reply::text("a red kite over the dunes"), true, QString("a red kite over the dunes"), false},
        {"service error", standin::Reply::json(R"({"code": 500, "message": "busy"})", 500), true, std::nullopt, true},
        {"error object with 200", standin::Reply::json(R"({"code": 4, "message": "no"})"), true, std::nullopt, true},
        {"offline", std::nullopt, false, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reachability::setTestOverride(c.online);
        if (c.reply) server.enqueue("/v1/ornivel/ios/generations/image", *c.reply);
        // A new model for each case, so a prompt or error left from the case before cannot end the
        // wait early. The use case comes from the fixture's container and really talks to the
        // server.
        GeneratePromptViewModel model(container->resolve<GeneratePromptUsingImageProtocol>());
        model.requestPrompt(picture());
        // Either outcome ends the wait; the two checks after it then tell which one it was. The
        // 200 reply with an error object has to end as an error, so the status alone does not
        // decide.
        ASSERT_TRUE(runUntil([&] { return model.prompt.value() || model.error.value(); }, 15000));
        EXPECT_EQ(model.prompt.value(), c.prompt);
        EXPECT_EQ(model.error.value().has_value(), c.failed);
        // Removes a reply that was not used up, so it cannot answer the next case.
        server.clearReplies();
    }
    // Asks once more while offline, this time without waiting: the error must already be set when
    // the call returns.
    Reachability::setTestOverride(false);
    GeneratePromptViewModel offline(container->resolve<GeneratePromptUsingImageProtocol>());
    offline.requestPrompt(picture());
    EXPECT_EQ(offline.error.value(), OrnivelError::InternetNotAvailable().errorDescription()) << "at once, before returning";
    Reachability::setTestOverride(true);
}

// What the settings file is to be named for is said on the screen, as plain text: a refused token
// with the file and its key, an address that cannot be reached with the address, its key and the
// file; a network that is down keeps the screen's own words.
TEST_F(PGProcessingTest, AFailureOfTheSettingsNamesTheFileOnTheScreen)
{
    const SettingsFileScope settings;
    const QString path = settings.path();
    // The address contains tags on purpose. The body label takes markup, so unescaped tags would
    // be read as formatting, drop out of the text and make the comparison with the full address
    // fail.
    const QString address = QStringLiteral("http://nohost.invalid/<b>v1</b>");
    struct Case {
        const char* name;
        OrnivelError failure;
        // The parts that must appear in the body, in whatever order and with other words around
        // them.
        QStringList said;
    };
    const Case cases[] = {
        {"refused token", OrnivelError::settingsRefused("generationApiToken", 401),
         {path, "generationApiToken: the service refused access (HTTP 401)"}},
        {"unreachable address", OrnivelError::serviceUnreachable("generationApiBaseURL", address, "its host was not found"),
         {address, "generationApiBaseURL", path, "its host was not found"}},
        {"offline", OrnivelError::InternetNotAvailable(),
         {"Something went wrong while reading your picture. Check your connection and try again."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = present(false);
        scripted->answer(PromptResult::failure(c.failure));
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->errorTitleLabel()->text(), "Couldn't write a prompt");
        // Zero-width spaces are taken out, since they are invisible to a reader but would break up
        // a path or address and defeat the search for it.
        const QString body = shownText(screen->errorBodyLabel()->text()).remove(QChar(0x200B));
        for (const QString& said : c.said) EXPECT_TRUE(body.contains(said)) << body.toStdString();
        // Dismissed before the next case, because the next present replaces the use case and the
        // container and needs the root free.
        screen->dismiss(false);
        QCoreApplication::processEvents();
    }
}

TEST_F(PGProcessingTest, OfflineTheFirstThingShownIsTheNetworkError)
{
    Reachability::setTestOverride(false);
    // Built by hand with the fixture's container, not the scripted one, so the error comes from
    // the real path and the server's records can show that nothing went out.
    auto screen = std::make_shared<PGProcessingViewController>(container.get());
    screen->image = picture();
    scope.show(root);
    root->present(screen, false);
    // A single turn of the event loop and no clock: the error has to be there without any of the
    // waiting animation first.
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->useBtn()->currentTitle(), QString("Retry"));
    EXPECT_FALSE(screen->errorTitleLabel()->isHidden());
    EXPECT_EQ(shownText(screen->errorBodyLabel()->text()),
              QString("Something went wrong while reading your picture. Check your connection and try again."));
    EXPECT_TRUE(server.records().isEmpty()) << "nothing is sent";
    shoot(scope, "pg_processing_offline", "Couldn't write a prompt");
    Reachability::setTestOverride(true);
}

TEST_F(PGProcessingTest, ClosingWhileThePromptIsOnItsWayCancelsItsRequest)
{
    Reachability::setTestOverride(true);
    // Two ways of closing, each run against a new screen. The click at (3, 3) is close to the
    // corner of the view, outside the card.
    const std::pair<const char*, std::function<void(PGProcessingViewController&)>> closes[] = {
        {"Escape", [this](PGProcessingViewController&) { KitDriver::pressKey(&scope.window(), Qt::Key_Escape); }},
        {"a tap beside the card", [](PGProcessingViewController& screen) { QTest::mouseClick(screen.view(), Qt::LeftButton, {}, QPoint(3, 3)); }},
    };
    for (const auto& [name, close] : closes) {
        SCOPED_TRACE(name);
        // Holds the reply back, so the upload cannot finish by itself and would still be running
        // if closing did not cancel it.
        ReplyGate closed;
        server.enqueue("/v1/ornivel/ios/generations/image", closed.held(standin::Reply::text("a red kite over the dunes")));
        auto screen = std::make_shared<PGProcessingViewController>(container.get());
        screen->image = picture();
        scope.show(root);
        root->present(screen, false);
        // The upload must be under way before the close; otherwise there would be nothing to
        // cancel and the count of zero below would prove nothing.
        ASSERT_TRUE(runUntil([&] { return HttpSession::shared()->runningCount(HttpTaskKind::Upload) == 1; }, 60'000));
        ASSERT_TRUE(screen->viewModel().isRequesting());
        close(*screen);
        EXPECT_TRUE(runUntil([&] { return root->presentedViewController() == nullptr; }, 60'000)) << "the card closes";
        // The reply is still held, so only the cancel, delivered on a later turn, ends the upload.
        runPending();
        EXPECT_EQ(HttpSession::shared()->runningCount(HttpTaskKind::Upload), 0) << "its request goes on after the close";
        EXPECT_FALSE(screen->viewModel().isRequesting());
        EXPECT_FALSE(screen->viewModel().error.value().has_value()) << "ended by the close, not by a time-out";
        // Cancelling leaves neither a prompt nor an error: closing is not an outcome to report.
        EXPECT_FALSE(screen->viewModel().prompt.value().has_value());
        // Clears the held reply from the queue, so the second way of closing starts with its own.
        server.clearReplies();
    }
}
