// Animations run on the manual clock; switched off they finish at once, in order.
#include "tests/support/KitScope.h"

#include "platform/kit/base/Animation.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace ornivel;
using namespace ornivel::test;

// Checks when Animation calls its step, change and completion callbacks. With animations on, a
// test starts one and moves KitScope's clock with advance, so the callbacks fire at known times;
// with them off, the same calls finish before they return. Each callback writes to locals captured
// by reference, which the expectations then read.
TEST(Animation, StepsAndCompletionFollowTheClock)
{
    KitScope scope(/*animations=*/true);
    std::vector<double> steps;
    std::optional<bool> finished;
    // A run of 0.5 after a delay of 0.1 ends at 0.6, the sum of the three advances below.
    Animation::run(0.5, 0.1, AnimationCurve::Linear, [&](double p) { steps.push_back(p); }, [&](bool f) { finished = f; });
    EXPECT_TRUE(steps.empty()) << "nothing moves during the delay";
    scope.advance(0.1);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.front(), 0.0);
    scope.advance(0.25);
    EXPECT_FALSE(finished.has_value());
    // Linear progress at 0.25 of 0.5 is 0.5; the tolerance allows for a last step slightly off the
    // halfway point.
    EXPECT_NEAR(steps.back(), 0.5, 0.04);
    scope.advance(0.25);
    ASSERT_TRUE(finished.has_value());
    EXPECT_TRUE(*finished);
    EXPECT_EQ(steps.back(), 1.0);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i], steps[i - 1]);
}

TEST(Animation, CompletionsRunInTheOrderAnimationsEnd)
{
    for (bool animated : {true, false}) {
        KitScope scope(animated);
        QStringList order;
        Animation::animate(0.3, {}, [&](bool) { order << "slow"; });
        Animation::animate(0.1, {}, [&](bool) { order << "fast"; });
        Animation::animate(0.0, 0.2, AnimationCurve::EaseOut, {}, [&](bool) { order << "delayed"; });
        scope.advance(1.0);
        // Animated, the ends fall at 0.1, 0.2 (no duration, only delay) and 0.3; instant, each
        // completes inside its own call, so call order decides.
        EXPECT_EQ(order, animated ? (QStringList{"fast", "delayed", "slow"}) : (QStringList{"slow", "fast", "delayed"}))
            << (animated ? "animated" : "instant");
    }
}

TEST(Animation, InstantAnimationsApplyAndCompleteInsideTheCall)
{
    KitScope scope;
    int value = 0;
    std::optional<bool> finished;
    Animation::animate(0.5, [&] { value = 1; }, [&](bool f) { finished = f; });
    EXPECT_EQ(value, 1);
    EXPECT_EQ(finished, std::optional<bool>(true));
}

TEST(Animation, CancelReportsUnfinishedAndAGoneContextSilencesIt)
{
    KitScope scope(/*animations=*/true);
    std::optional<bool> finished;
    const auto id = Animation::animate(0.5, {}, [&](bool f) { finished = f; });
    scope.advance(0.2);
    Animation::cancel(id);
    EXPECT_EQ(finished, std::optional<bool>(false));
    EXPECT_FALSE(Animation::isRunning(id));

    bool ran = false;
    auto context = std::make_unique<QObject>();
    Animation::animate(0.5, 0, AnimationCurve::Linear, {}, [&](bool) { ran = true; }, context.get());
    // The context goes while the animation is still running, so its completion is dropped rather
    // than called with false as cancel does.
    context.reset();
    scope.advance(1.0);
    EXPECT_FALSE(ran);
}
