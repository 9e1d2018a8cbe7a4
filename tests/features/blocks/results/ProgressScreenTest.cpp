// The processing-progress screen on the manual clock: its timeline, the remote delays, the close
// button and the failure time-out that really aborts the running request.
#include "features/blocks/results/ProgressBarView.h"
#include "features/blocks/results/ProgressViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "tests/features/blocks/results/SavingFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "tools/standin/StandinServer.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/style/Typography.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <limits>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Runs the Qt event loop twice, so a call that queues another one gets a second pass to finish in.
// The manual clock does not move here, so timers on that clock need advance() as well.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Logs the delegate calls in order as plain strings. A call that arrives while the controller
// still has a presenter gets the suffix ":still up", so comparing the list with exactly "close" or
// "fail" also proves that the screen had gone before the report.
class RecordingProgressOwner : public QObject, public ProgressViewControllerDelegate {
public:
    QStringList calls;
    void progressDidClose(ProgressViewController& progress) override
    {
        calls << (progress.presentingViewController() ? QStringLiteral("close:still up") : QStringLiteral("close"));
    }
    void progressDidFail(ProgressViewController& progress) override
    {
        calls << (progress.presentingViewController() ? QStringLiteral("fail:still up") : QStringLiteral("fail"));
    }
};

// A result screen that presents the progress screen, as the result screens do.
struct ProgressScreen {
    // Members are built in this order and destroyed in reverse, so the environment is in place
    // before the window scope and outlives it.
    SavingEnvironment environment;
    KitScope scope;
    std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
    std::shared_ptr<ProgressViewController> progress;
    RecordingProgressOwner owner;

    ProgressScreen()
    {
        scope.show(screen);
    }
    // The controller is made on the first call and reused afterwards, so a second call tests the
    // same object appearing again. Its properties are set before the presentation because the
    // opening texts and the time hint depend on them.
    void present(qint64 loadingTimer = -1, std::optional<ProgressType> type = ProgressType::Generate)
    {
        if (!progress) progress = std::make_shared<ProgressViewController>();
        progress->delegate.reset(&owner);
        progress->progressType = type;
        progress->loadingTimerValue = loadingTimer;
        presentProgress(*screen, progress);
    }
    bool isUp() const { return screen->presentedViewController() == progress.get(); }
    // Both conditions must hold: a button that is visible but collapsed to another height counts
    // as not shown.
    bool closeShown() const { return progress->closeBtn()->isVisibleTo(progress->view()) && progress->closeBtnHeight() == 48; }
};

} // namespace

TEST(ProgressScreen, RunsItsTimelineWithTheRemoteDelays)
{
    ProgressScreen f;
    f.present(30);
    ProgressViewController& p = *f.progress;
    EXPECT_EQ(p.statusLabel()->text(), "AI is analysing prompt..");
    EXPECT_FLOAT_EQ(p.progressBar()->progress(), 0.33f);
    EXPECT_EQ(p.timerLabel()->text(), "00:00");
    EXPECT_FALSE(f.closeShown());
    EXPECT_FALSE(p.retryLabel()->isVisibleTo(p.view()));
    EXPECT_TRUE(p.timerStackView()->isVisibleTo(p.view()));
    EXPECT_EQ(p.timerDescriptionLabel()->text(), "It might take upto 30sec");

    struct Step {
        double at;
        const char* status;
        float bar;
        const char* clock;
    };
    // Times are seconds since the presentation, not gaps. The rows sit around the 1.5 s text
    // changes and show that the clock drops fractions (4.5 s reads 00:04) and that the third text
    // and 0.99 hold until the close state.
    const Step steps[] = {
        {1, "AI is analysing prompt..", 0.33f, "00:01"},
        {1.5, "Generating image from the prompt...", 0.66f, "00:01"},
        {3, "Almost there...", 0.99f, "00:03"},
        {4.5, "Almost there...", 0.99f, "00:04"},
        {59, "Almost there...", 0.99f, "00:59"},
    };
    double now = 0;
    for (const Step& step : steps) {
        // advance() takes a difference, so going from the row at 1 to the row at 1.5 moves the
        // clock by 0.5 s.
        f.scope.advance(step.at - now);
        now = step.at;
        settle(); // the status step is one more turn of the main queue
        EXPECT_EQ(p.statusLabel()->text(), step.status) << step.at;
        EXPECT_NEAR(p.progressBar()->progress(), step.bar, 1e-4) << step.at;
        EXPECT_EQ(p.timerLabel()->text(), step.clock) << step.at;
        EXPECT_FALSE(f.closeShown()) << step.at;
    }

    f.scope.advance(1); // 60 s
    EXPECT_TRUE(f.closeShown());
    EXPECT_TRUE(p.retryLabel()->isVisibleTo(p.view()));
    EXPECT_EQ(p.statusLabel()->text(), QString::fromUtf8("It’s taking longer than\n expected."));
    EXPECT_EQ(p.statusLabel()->font(), Typography::font(FontFace::SemiBold, 20));
    // The elapsed clock keeps counting behind the close text: 60 + 5 = 65 s, shown as 01:05.
    f.scope.advance(5);
    EXPECT_EQ(p.timerLabel()->text(), "01:05");
    EXPECT_EQ(p.statusLabel()->text(), QString::fromUtf8("It’s taking longer than\n expected.")) << "the close text stays";
    EXPECT_TRUE(f.owner.calls.isEmpty());

    // 65 + 55 reaches the failure time. The dismissal then needs its own advance, because the
    // delegate hears of the failure after the animation has ended.
    f.scope.advance(55); // 120 s
    f.scope.advance(PresentationLayer::kDismissDuration);
    EXPECT_FALSE(f.isUp());
    EXPECT_EQ(f.owner.calls, QStringList{"fail"}) << "reported once the screen is gone";
    // Ten more minutes would expose a timer that survived the dismissal and reported a second
    // time.
    f.scope.advance(600);
    EXPECT_EQ(f.owner.calls, QStringList{"fail"});
}

TEST(ProgressScreen, FailureAbortsTheRunningRequestAtTheStandInAndIsReportedOnce)
{
    standin::StandinServer server;
    ASSERT_TRUE(server.start());
    standin::Reply slow = standin::Reply::png(QImage(8, 8, QImage::Format_RGB32));
    slow.delayMs = 30000; // far longer than the test may wait: only an abort ends it in time
    server.enqueue("/v1/ornivel/ios/generations", slow);

    ProgressScreen f;
    // Set before present(), with the close delay below the failure delay so that both stages can
    // be seen in one run.
    RemoteValues::dialogCross = 3;
    RemoteValues::failed = 5;
    // The progress screen is never handed this transport. The test looks for the abort in the
    // request's own completion and in the shared session's running count.
    NetworkManagerImpl transport(HttpSession::shared(), NetworkManagerConfig{server.generationBaseUrl(), server.feedbackBaseUrl(), "t0ken"});
    std::optional<NetworkResult> reply;
    transport.uploadMultipart(false, ApiEndpoint::generations, NetworkHeaders{{"Style-Id", "0"}},
                              nlohmann::json{{"prompt", "a lighthouse"}}, std::nullopt, [&](NetworkResult r) { reply = std::move(r); });
    // The request must have reached the server before the timeline starts; otherwise the test
    // would not show that a running request is aborted.
    ASSERT_TRUE(server.waitForRecords(1, 10000));
    f.present();

    // 2.9 s and then 0.1 s check both sides of the 3 s limit.
    f.scope.advance(2.9);
    EXPECT_FALSE(f.closeShown());
    f.scope.advance(0.1);
    EXPECT_TRUE(f.closeShown()) << "the close button comes after the remote 3 s";
    EXPECT_FALSE(reply.has_value());

    f.scope.advance(2); // 5 s: the remote failure time
    // The failure fires on the manual clock, but the cancelled reply comes back through the real
    // event loop, so this waits in real time. It asserts because the lines below dereference the
    // reply.
    ASSERT_TRUE(runUntil([&] { return reply.has_value(); }, 10000)) << "the request still runs";
    ASSERT_TRUE(reply->isFailure());
    ASSERT_NE(reply->error().httpError(), nullptr);
    EXPECT_EQ(reply->error().httpError()->kind, HttpError::Kind::Cancelled);
    EXPECT_EQ(HttpSession::shared()->runningCount(), 0);

    f.scope.advance(PresentationLayer::kDismissDuration);
    EXPECT_FALSE(f.isUp());
    f.scope.advance(300);
    EXPECT_EQ(f.owner.calls, QStringList{"fail"});
}

TEST(ProgressScreen, RemoteDelaysThatAreNotPositiveWholeSecondsFallBack)
{
    SavingEnvironment environment;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double remote;
        double cross;
        double failed;
    };
    // One remote value feeds both delays. 0.4 holds no whole second and falls back to 60 and 120
    // like zero, negative, NaN and infinite values, while 7.9 is cut to 7 for both.
    const Case cases[] = {{0, 60, 120}, {-5, 60, 120}, {nan, 60, 120}, {inf, 60, 120}, {0.4, 60, 120}, {7.9, 7, 7}};
    for (const Case& c : cases) {
        RemoteValues::dialogCross = c.remote;
        RemoteValues::failed = c.remote;
        ProgressViewController progress;
        EXPECT_EQ(progress.dialogCrossSeconds(), c.cross) << c.remote;
        EXPECT_EQ(progress.failedSeconds(), c.failed) << c.remote;
    }
    // Without reader functions the same fallbacks apply.
    ProgressViewController withoutReaders(nullptr, nullptr);
    EXPECT_EQ(withoutReaders.dialogCrossSeconds(), 60);
    EXPECT_EQ(withoutReaders.failedSeconds(), 120);
}

TEST(ProgressScreen, ZeroDelaysNeitherFireAtOnceNorSpin)
{
    ProgressScreen f;
    RemoteValues::dialogCross = 0;
    RemoteValues::failed = 0;
    f.present();
    // Baseline for the check below: a zero delay taken literally could keep rescheduling itself
    // and raise this count.
    const std::size_t pending = f.scope.clock().pendingCount();
    f.scope.advance(59);
    EXPECT_FALSE(f.closeShown());
    EXPECT_LE(f.scope.clock().pendingCount(), pending) << "no timer multiplies itself";
    f.scope.advance(1);
    EXPECT_TRUE(f.closeShown());
    EXPECT_TRUE(f.owner.calls.isEmpty());
}

TEST(ProgressScreen, FailsBeforeTheCloseButtonWhenTheCloseDelayIsNotShorter)
{
    ProgressScreen f;
    RemoteValues::dialogCross = 10;
    RemoteValues::failed = 10;
    f.present();
    // Both delays fall due in this one step, and the owner must hear a single failure and no
    // close.
    f.scope.advance(10);
    f.scope.advance(PresentationLayer::kDismissDuration);
    EXPECT_FALSE(f.isUp());
    EXPECT_EQ(f.owner.calls, QStringList{"fail"});
}

TEST(ProgressScreen, CloseButtonReportsCloseAndTheNextAppearanceStartsAfresh)
{
    ProgressScreen f;
    RemoteValues::dialogCross = 4;
    f.present(0);
    EXPECT_FALSE(f.progress->timerStackView()->isVisibleTo(f.progress->view())) << "no usual time: no hint";
    f.scope.advance(4);
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), QStringLiteral("closeBtn"))) << KitDriver::failureReason().toStdString();
    f.progress->closeBtnTapped(); // a second tap while it leaves changes nothing
    f.scope.advance(PresentationLayer::kDismissDuration);
    EXPECT_EQ(f.owner.calls, QStringList{"close"});

    // Same controller, new type and time. The clock had run for 4 s and the close button was up,
    // so 00:00 and a hidden button show that the state was reset.
    f.present(12, ProgressType::Enhance);
    f.scope.advance(PresentationLayer::kPresentDuration);
    ASSERT_TRUE(f.isUp());
    EXPECT_EQ(f.progress->statusLabel()->text(), "Adding more details..");
    EXPECT_EQ(f.progress->timerLabel()->text(), "00:00");
    EXPECT_FALSE(f.closeShown());
    EXPECT_EQ(f.progress->timerDescriptionLabel()->text(), "It might take upto 12sec");
    // One long step covers the failure time and the dismissal; exactly one "fail" may join the
    // earlier "close".
    f.scope.advance(200);
    EXPECT_EQ(f.owner.calls, (QStringList{"close", "fail"}));
}

TEST(ProgressScreen, FaceFixPinsTheBarAtFullOnItsFourthText)
{
    ProgressScreen f;
    f.present(-1, ProgressType::FaceFix);
    // Four steps of 1.5 s reach the fourth text at 6 s. Settling inside the loop lets each queued
    // status change run before the clock moves on.
    for (int step = 0; step < 4; ++step) {
        f.scope.advance(1.5);
        settle();
    }
    EXPECT_EQ(f.progress->statusLabel()->text(), "Applying fixes to the face...");
    // The stored progress may exceed 1, while the value shown is capped at 1.
    EXPECT_FLOAT_EQ(f.progress->progressBar()->shownProgress(), 1.0f);
    EXPECT_GT(f.progress->progressBar()->progress(), 1.0f);
}

TEST(ProgressScreen, ClockText)
{
    // Minutes do not roll over into hours: 6000 s is 100 minutes and reads 100:00.
    const std::pair<qint64, const char*> cases[] = {{0, "00:00"}, {9, "00:09"}, {59, "00:59"}, {65, "01:05"}, {720, "12:00"}, {6000, "100:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ProgressViewController::elapsedText(seconds), text) << seconds;
}

TEST(Screenshots, ProgressScreen)
{
    const std::pair<UserInterfaceStyle, const char*> looks[] = {{UserInterfaceStyle::Light, "light"}, {UserInterfaceStyle::Dark, "dark"}};
    for (const auto& [style, name] : looks) {
        ProgressScreen f;
        // The style is set before presenting, so the screen appears in that look from the start.
        f.scope.window().setOverrideUserInterfaceStyle(style);
        f.present(30);
        f.scope.advance(PresentationLayer::kPresentDuration);
        // Goes past the 1.5 s text change, so the picture shows a run in progress rather than the
        // opening state.
        f.scope.advance(1.6);
        settle();
        const QString status = f.progress->statusLabel()->text();
        EXPECT_TRUE(Screenshots::keep(&f.scope.window(), QStringLiteral("progress-running-%1").arg(name), status));
        // Passes the 60 s mark, so the second picture shows the close state.
        f.scope.advance(60);
        EXPECT_TRUE(Screenshots::keep(&f.scope.window(), QStringLiteral("progress-close-%1").arg(name), f.progress->statusLabel()->text()));
    }
}
