// Where the keys are on the outpaint editor's single-image result, screens animating as they do
// for a person: on the result's first control once it is on top, and on a control of the editor
// that Keep goes back to, in the app's own window.
#include "features/blocks/single_result/ImageResultsViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewController.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "tests/app/roads/KeyboardRoadFixture.h"
#include "tests/support/ReplyGate.h"
#include "tools/standin/StandinReply.h"

#include <QApplication>
#include <QImage>

#include <algorithm>

using namespace ornivel;
using namespace ornivel::test;

namespace {

const QString kInpaint = QStringLiteral("/v1/ornivel/ios/edits/inpaint");

class ResultFocus : public KeyboardRoad {
protected:
    ResultFocus() { animated = true; }

    // The focus on a shown Tab stop of what is on top, in the app's own window, for a while on end.
    bool keysOnTop()
    {
        int held = 0;
        return waitFor([&] {
            QWidget* now = focused();
            const bool fine = QApplication::activeWindow() == &window() && now && now->isVisible() && !window().presentationStack().isTransitioning()
                           && KeyboardFocus::tabOrder(window().keyboardScope()).contains(now);
            held = fine ? held + 1 : 0;
            return held >= 10;
        }, 8'000);
    }
};

// Keep while the last pictures of the batch are still on their way: the result screen has left
// the bar when they come, and is still there to take them for as long as something holds it
// (a release deferred to the end of the event, a reply already waiting in the queue).
TEST_F(ResultFocus, KeepWhileTheLastPicturesComeLeavesTheKeysOnTheEditor)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    server.enqueue(kInpaint, standin::Reply::png(picture));
    ReplyGate afterKeep;
    for (int late = 1; late < SingleImageResultViewController::kBatchSize; ++late)
        server.enqueue(kInpaint, afterKeep.held(standin::Reply::png(picture)));
    ASSERT_TRUE(openTool(3)) << screens().toStdString();
    ASSERT_TRUE(openFirstSample({})) << screens().toStdString();
    auto* editor = waitForScreen<OutpaintViewController>();
    ASSERT_TRUE(editor && keysOnTop()) << screens().toStdString();

    ASSERT_TRUE(tabTo(editor->aspectRatioVC().generateButton())) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* result = waitForScreen<SingleImageResultViewController>();
    ASSERT_TRUE(result && waitFor([&] { return result->currentlySelectedImage.has_value(); })) << screens().toStdString();
    EXPECT_TRUE(keysOnTop()) << "on the result: " << nameOf(focused()).toStdString();
    EXPECT_EQ(nameOf(focused()).toStdString(), nameOf(KeyboardFocus::firstControl(result->view())).toStdString());

    const std::shared_ptr<ViewController> held = result->sharedFromThis();
    ASSERT_TRUE(tabTo(result->imageResultsVC().keepButton())) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<OutpaintViewController*>(topMost()) != nullptr; })) << screens().toStdString();
    afterKeep.open();
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(result->loadedImages.cbegin(), result->loadedImages.cend(), [](const auto& entry) { return entry.image.has_value(); });
    })) << "the late pictures came to the screen that left";
    EXPECT_TRUE(keysOnTop()) << "after Keep: " << nameOf(focused()).toStdString() << ", the active window "
                             << nameOf(QApplication::activeWindow()).toStdString();
}

} // namespace
