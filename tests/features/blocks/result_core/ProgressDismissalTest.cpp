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
