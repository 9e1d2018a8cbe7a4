// The result screens' progress screen with animations on: a reply that comes while it is still
// coming in takes it down once it is up, at once, unless processing started again meanwhile.
#include "features/blocks/results/ProgressViewController.h"
#include "features/blocks/result_core/ResultScreenCore.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/blocks/results/SavingFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The core alone: no view model, so only the progress road runs.
class BareResultScreen : public ResultScreenCore {
public:
    BareResultScreen() : ResultScreenCore(ResultScreenTraits{}) {}
    void refreshBottomInput() override {}

protected:
    ResultViewModelCore* resultViewModel() override { return nullptr; }
    qint64 progressLoadingTimer() override { return 30; }
    void selectionDidChange() override {}
    void generateAgain() override {}
};

struct Fixture {
    SavingEnvironment environment;
    KitScope scope{/*animations=*/true};
    std::shared_ptr<BareResultScreen> screen = std::make_shared<BareResultScreen>();

    Fixture() { scope.show(screen); }
    bool progressUp() const { return screen->presentedViewController() == screen->progressVC.get(); }
    void settle() { scope.advance(PresentationLayer::kPresentDuration + PresentationLayer::kDismissDuration + 0.1); }
};

} // namespace

TEST(ResultProgress, AQuickReplyTakesTheProgressDownOnceItIsUp)
{
    Fixture f;
    ASSERT_TRUE(f.screen->progressVC);
    f.screen->handleProcessingChange(true);
    ASSERT_TRUE(f.progressUp());
    ASSERT_TRUE(f.screen->progressVC->isBeingPresented());
    f.screen->handleProcessingChange(false); // still coming in
    f.settle();
    EXPECT_FALSE(f.progressUp());
    EXPECT_TRUE(KitDriver::presentationChain(&f.scope.window()).isEmpty());

    // Processing that starts again before the screen is up keeps it up.
    f.screen->handleProcessingChange(true);
    f.screen->handleProcessingChange(false);
    f.screen->handleProcessingChange(true);
    f.settle();
    EXPECT_TRUE(f.progressUp());
    EXPECT_FALSE(f.screen->progressVC->isBeingPresented());
    f.screen->handleProcessingChange(false);
    f.settle();
    EXPECT_FALSE(f.progressUp());
}

TEST(ResultProgress, AReplyWhileTheProgressComesInShowsThePictureAsSoonAsItIsUp)
{
    Fixture f;
    f.screen->handleProcessingChange(true);
    f.scope.advance(PresentationLayer::kPresentDuration / 2);
    f.screen->handleProcessingChange(false); // the reply, halfway through the presentation
    f.scope.advance(PresentationLayer::kPresentDuration / 2 + 0.02);
    EXPECT_FALSE(f.progressUp()) << "no dismissal to wait out after the presentation";
    EXPECT_TRUE(KitDriver::presentationChain(&f.scope.window()).isEmpty());

    // A reply once the screen is up takes it down as usual, animated.
    f.screen->handleProcessingChange(true);
    f.settle();
    ASSERT_TRUE(f.progressUp());
    f.screen->handleProcessingChange(false);
    f.scope.advance(0.02);
    EXPECT_TRUE(f.screen->progressVC->isBeingDismissed());
    f.settle();
    EXPECT_FALSE(f.progressUp());
}

namespace {

// When the job's reply is handled: at once, the progress screen still coming in, or once it is up,
// so that it is on its way out when the next press comes.
enum class ReplyComes { AtOnce, OnceUp };

void PrintTo(ReplyComes reply, std::ostream* out)
{
    *out << (reply == ReplyComes::AtOnce ? "a reply at once" : "a reply once the progress is up");
}

class ResultJobLock : public ::testing::TestWithParam<ReplyComes> {};

} // namespace

// A job's lock holds until its result is on show, the progress screen gone: a press that reaches
// the screen's sending path between the reply and then (a press that no cover stops) sends
// nothing, and the first one after it sends the next job at once. The clock stands still between
// the reply and that press.
TEST_P(ResultJobLock, HoldsUntilTheResultIsOnShow)
{
    Fixture f;
    int sent = 0;
    const auto job = [&] {
        ++sent;
        f.screen->handleProcessingChange(true);
    };
    ASSERT_TRUE(f.screen->sendJob(job));
    if (GetParam() == ReplyComes::OnceUp) f.settle();
    ASSERT_TRUE(f.progressUp());
    f.screen->handleProcessingChange(false); // the reply, handled
    EXPECT_FALSE(f.screen->sendJob(job)) << "a press while the progress screen is still on show was taken";
    EXPECT_EQ(sent, 1) << "a second job went out before the first one's result was on show";
    EXPECT_TRUE(f.screen->isJobUnderWay());

    f.settle();
    ASSERT_FALSE(f.progressUp());
    EXPECT_FALSE(f.screen->isJobUnderWay()) << "the job has not ended with its result on show";
    EXPECT_TRUE(f.screen->sendJob(job)) << "the first press after the result came sent nothing";
    EXPECT_EQ(sent, 2);
}

INSTANTIATE_TEST_SUITE_P(Replies, ResultJobLock, ::testing::Values(ReplyComes::AtOnce, ReplyComes::OnceUp),
                         [](const auto& info) { return info.param == ReplyComes::AtOnce ? "AtOnce" : "OnceTheProgressIsUp"; });
