// Photo to prompt from the home's prompt box: the photo-upload terms once, the generator, a photo
// of the desktop's library through the photo lab, the service's prompt, and that prompt pasted
// into the box that a Generate then sends.
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"
#include "features/blocks/prompt/photo_to_prompt/PGProcessingViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/platform/photos/PictureFiles.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Walks one journey in which each step hands the next what it needs: the fixture puts a picture in
// the photo library, the test taps from screen to screen, and the prompt read from the processing
// screen becomes the value that both the home's box and the last request are compared with. The
// home found at the start is kept as a pointer, and comparing it with the topmost screen tells
// when another screen covers it and when the road has led back.
class PhotoToPromptRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        // A fatal assertion inside a helper returns from that helper alone; the macro makes SetUp
        // stop here as well.
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        // Written before the test body runs, so the picker has an item to wait for and tap at
        // index 0.
        PictureFiles::write(PhotoLibrary::shared().rootPath() + "/beach.jpg",
                            PictureFiles::jpeg(PictureFiles::marked({300, 200}, QColor(30, 140, 200))));
    }
};

TEST_F(PhotoToPromptRoad, APhotosPromptFromTheServiceLandsInThePromptBoxAndIsGenerated)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home);
    TTISingleViewController* input = home->ttiSingleViewController();
    ASSERT_TRUE(KitDriver::tap(input->promptView()->generatePromptBtn())) << KitDriver::failureReason().toStdString();

    // The terms of photo uploads come first, once.
    ViewController* terms = nullptr;
    // Each turn of the wait stores the topmost screen again, so terms ends on the one that holds
    // the button. While that is still home, the && stops before searching it.
    ASSERT_TRUE(waitFor([&] { return (terms = topMost()) != home && KitDriver::findWidget(terms->view(), "acceptBtn"); }))
        << screens().toStdString();
    screenshot("photo_upload_terms");
    ASSERT_TRUE(KitDriver::tap(terms->view(), QStringLiteral("acceptBtn"))) << KitDriver::failureReason().toStdString();
    auto* generator = waitForScreen<GeneratePromptViewController>();
    ASSERT_TRUE(generator) << screens().toStdString();
    screenshot("photo_to_prompt_home");

    ASSERT_TRUE(KitDriver::tap(generator->imageSelectView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(&window(), "libraryButton")); })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("libraryButton"))) << KitDriver::failureReason().toStdString();
    auto* picker = waitForScreen<PhotoPickerViewController>();
    // The && keeps a null picker from being dereferenced in the wait. A finished load with no
    // items is not enough, as item 0 is tapped next.
    ASSERT_TRUE(picker && waitFor([&] { return !picker->isLoading() && picker->photoGrid()->numberOfItems(0) > 0; }))
        << screens().toStdString();
    screenshot("photo_picker");
    picker->photoGrid()->layoutIfNeeded();
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();

    PGProcessingViewController* processing = nullptr;
    // The screen is fetched anew on each turn because it can be null at first. Success also
    // guarantees a prompt that is present and not empty, which the dereference below relies on.
    ASSERT_TRUE(waitFor([&] {
        processing = generator->processingScreen();
        return processing && processing->useBtn()->isVisible() && processing->prompt && !processing->prompt->isEmpty();
    })) << screens().toStdString();
    screenshot("photo_to_prompt_result");
    const auto sent = lastRequest(QStringLiteral("/v1/ornivel/ios/generations/image"));
    ASSERT_TRUE(sent);
    ASSERT_TRUE(sent->part(QStringLiteral("image")) || !sent->parts.isEmpty());
    // Copied before the tap that leaves this screen, so the later checks do not depend on it.
    const QString written = *processing->prompt;

    ASSERT_TRUE(KitDriver::tap(processing->useBtn())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();
    EXPECT_EQ(input->promptView()->text(), written);
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    // Matching on the prompt field ties the request to the pasted text, not merely to the path.
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("/v1/ornivel/ios/generations"), QStringLiteral("prompt"), written); }));
}

} // namespace
