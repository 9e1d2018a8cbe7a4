// The inpainting edit sheet over a screen that stands for the result screen: what the sheet hands
// back while the prompt is typed, and when it closes.
#include "features/roads/inpainting/edit/IPEditBottomViewController.h"
#include "features/roads/inpainting/edit/IPEditDelegate.h"
#include "features/roads/inpainting/edit/IPEditScreens.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "ui/home/HomeViewModel.h"

#include <QImage>

using namespace ornivel;
using namespace ornivel::test;

namespace {

struct RecordingResultScreen : QObject, IPEditDelegate {
    void updatePrompt(const QString& prompt) override { events << "prompt " + prompt; }
    void generateMore(const InpaintingDetail& request) override { events << "generateMore " + request.prompt; }
    void openPhotoLab(bool) override { events << QStringLiteral("photoLab"); }
    void commitEditedRequest(const InpaintingDetail& request) override { events << "commit " + request.prompt; }
    QStringList events;
};

class IPEditSheetTest : public ConfigFixture {
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        registerIPEditScreens();
        server.setRemoteConfig(R"({"profanity_list": {"banned_words": ["nude"]}})");
        std::optional<bool> success;
        HomeViewModel::shared().remoteConfigUseCases.fetchRemoteConfig->execute([](bool) {}, [&](std::optional<bool> ok, auto) { success = ok; });
        ASSERT_TRUE(runUntil([&] { return success.has_value(); }, 20'000));
        ASSERT_EQ(success, true);
        root = std::make_shared<ViewController>();
        scope.show(root);
    }

    void TearDown() override
    {
        // The tests after this one find no banned word of it.
        server.setRemoteConfig("{}");
        bool done = false;
        HomeViewModel::shared().remoteConfigUseCases.fetchRemoteConfig->execute([](bool) {}, [&](std::optional<bool>, auto) { done = true; });
        runUntil([&] { return done; }, 20'000);
        ConfigFixture::TearDown();
    }

    // Opens the sheet on a job with this prompt, types the text into the emptied box and swipes
    // the sheet away.
    void typeAndSwipe(const QString& prompt, const QString& typed)
    {
        auto sheet = Storyboard(IPEditSheetConfigurable::kStoryboard).instantiate(IPEditSheetConfigurable::kIdentifier);
        auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
        ASSERT_TRUE(navigation);
        auto* edit = dynamic_cast<IPEditBottomViewController*>(navigation->viewControllers().front().get());
        ASSERT_TRUE(edit);
        InpaintingDetail job;
        job.prompt = prompt;
        job.image = job.originalImage = Image(QImage(64, 48, QImage::Format_RGB32));
        edit->configureEditSheet(&screen, job);
        sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        sheet->sheetPresentationController()->setDetents({SheetDetent::large()});
        sheet->sheetPresentationController()->setPrefersGrabberVisible(true);
        root->present(sheet, false);
        ASSERT_TRUE(runUntil([&] { return edit->isViewLoaded() && edit->view()->isVisible(); }));
        screen.events.clear();
        edit->promptView()->onPromptClearTapped();
        ASSERT_TRUE(KitDriver::typeText(edit->promptView()->promptTextView(), typed)) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(KitDriver::dragGrabber(&scope.window(), 700)) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(runUntil([&] { return !root->presentedViewController(); }));
    }

    KitScope scope;
    std::shared_ptr<ViewController> root;
    RecordingResultScreen screen;
};

} // namespace

// Typed letter by letter, "a nude lantern" passes through clean beginnings ("a nud"); none of them
// reaches the result screen, which keeps the prompt it had. A whole clean prompt is taken over.
TEST_F(IPEditSheetTest, OnlyAWholeCleanPromptLeavesTheSheet)
{
    typeAndSwipe(QStringLiteral("a paper lantern"), QStringLiteral("a nude lantern"));
    EXPECT_EQ(screen.events, QStringList()) << screen.events.join(" | ").toStdString();

    typeAndSwipe(QStringLiteral("a paper lantern"), QStringLiteral("a brass lantern"));
    EXPECT_EQ(screen.events, (QStringList{"commit a brass lantern"}));
}
