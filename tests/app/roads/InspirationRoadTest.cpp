// An inspiration of the home: its sheet from the strip, Try fills the input with what it
// carries, Generate sends it, and the result picture's feedback sheet delivers a rating to the
// feedback service and comes back to the result screen with the toast and the reported picture.
#include "features/blocks/prompt/inspirations/InspirationView.h"
#include "features/blocks/prompt/inspirations/InspirationViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/features/blocks/results/FeedbackRating.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/style/TextStyling.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Brings the app up as a returning user before the test body runs, which then expects the
// text-to-image home to be the topmost screen.
class InspirationRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        // A fatal assertion inside a helper returns only from that helper. The wrapper makes it
        // end SetUp as well, and googletest then skips the test body instead of running it on a
        // half-started app.
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }
};

TEST_F(InspirationRoad, ATriedInspirationIsGeneratedAndItsPictureRated)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home);
    CollectionView* strip = home->inspirationView()->inspirationCollectionView();
    // The condition acts as well as checks: each poll lays the strip out, and the tap is tried
    // only once there is a first item. A tap that fails is tried again on the next poll.
    ASSERT_TRUE(waitFor([&] {
        strip->layoutIfNeeded();
        return strip->numberOfItems(0) > 0 && KitDriver::tapItem(strip, IndexPath::forItem(0));
    })) << KitDriver::failureReason().toStdString();
    auto* sheet = waitForScreen<InspirationViewController>();
    ASSERT_TRUE(sheet) << screens().toStdString();
    // Read before Try is tapped, while the sheet is still up. The check that it isn't empty
    // matters further down: every string starts with an empty one, so the check of the sent prompt
    // would prove nothing.
    const QString prompt = plainTextOf(sheet->prompt());
    ASSERT_FALSE(prompt.isEmpty());
    screenshot("inspiration_sheet");
    ASSERT_TRUE(KitDriver::tap(sheet->tryButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();
    TTISingleViewController* input = home->ttiSingleViewController();
    EXPECT_EQ(input->viewModel.TTIDetailObject.prompt, prompt);
    screenshot("inspiration_tried");

    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<TTIResultViewController>();
    // Waits for the picture itself as well as the screen, since the rating below needs a shown
    // picture.
    ASSERT_TRUE(result && waitFor([&] { return result->collectionsComponent().allCollectionImages().size() == 1 && topMost() == result; }))
        << screens().toStdString();
    const auto sent = lastRequest(QStringLiteral("/v1/ornivel/ios/generations"));
    ASSERT_TRUE(sent);
    // A prefix match: for "a red kite", a sent "a red kite, at dusk" passes, while text put in
    // front of it fails.
    EXPECT_TRUE(sent->field(QStringLiteral("prompt")).startsWith(prompt)) << sent->field(QStringLiteral("prompt")).toStdString();
    EXPECT_EQ(sent->field(QStringLiteral("aspect_ratio")), input->viewModel.TTIDetailObject.aspect_ratio);

    // The picture's feedback: reported as explicit, delivered, then confirmed on the result screen,
    // whose card then shows the explicit-content page.
    const QString failed = rateShownPictureAsSecondOption(*result, [&](const std::function<bool()>& condition) { return waitFor(condition); });
    // The helper reports by its return value: empty means every step went through, otherwise the
    // text goes into the failure message.
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString() << " " << screens().toStdString();
    const auto rating = lastRequest(QStringLiteral("/feedback-service/feedback"));
    ASSERT_TRUE(rating);
    EXPECT_EQ(rating->field(QStringLiteral("feedbackType")), "BAD");
    EXPECT_EQ(rating->field(QStringLiteral("type")), "TEXT_TO_IMAGE");
    EXPECT_EQ(topMost(), result);
    EXPECT_TRUE(feedbackSubmittedToast(*result));
    // The result holds a single picture, so the selected one is the one just rated.
    EXPECT_TRUE(result->collectionsComponent().selectedImageIsNsfw());
    screenshot("result_feedback_submitted");
}

} // namespace
