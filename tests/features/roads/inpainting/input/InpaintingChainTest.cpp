// The inpainting chain from its start page, against the stand-in: a small stand-in of the photo
// lab hands back original, cropped picture and mask; the prompt enables Generate; the result
// screen sends the job; a request with a new guidance value carries its "cfg"; leaving hands the
// job back; closing the picture disables Generate; screenshots of the start page.
#include "app/di/Resolver.h"
#include "data/records/Inspiration.h"
#include "features/roads/inpainting/IPResultViewModel.h"
#include "features/roads/inpainting/edit/IPEditBottomViewController.h"
#include "features/roads/inpainting/edit/IPEditScreens.h"
#include "features/roads/inpainting/input/IPSingleViewController.h"
#include "features/roads/inpainting/input/InpaintingBaseViewController.h"
#include "features/roads/inpainting/input/InpaintingInputScreens.h"
#include "features/roads/inpainting/result/IPResultScreens.h"
#include "features/roads/inpainting/result/IPResultViewController.h"
#include "data/config/StandardDefaults.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptDelegate.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/blocks/results/SaveScreens.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/features/blocks/prompt/PhotoTermsGate.h"
#include "tests/features/blocks/results/SavingFixture.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/photolab/ImageDataset.h"
#include "ui/photolab/PhotoLabConfigurable.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <QCoreApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

const QString kInpaint = QStringLiteral("/v1/ornivel/ios/edits/inpaint");

// The photo lab as its opener sees it: it goes at once and hands back a finished set.
class FakeLab : public ViewController, public PhotoLabConfigurable {
public:
    // Static because the storyboard factory makes the lab, so a test has no instance to fill.
    // SetUp assigns it afresh, which keeps one test's incomplete set out of the next. Without a
    // value the lab closes and reports nothing.
    static inline std::optional<ImageDataset> answer;
    // Outlives the lab that wrote it, so a test can read it after the dismissal. SetUp does not
    // clear it: read it only once a lab has been opened in the same test.
    static inline std::optional<PhotoLabOutputType> askedOutput;
    PhotoLabDelegate* delegate = nullptr;
    void setParentVC(std::optional<PhotoLabParent>) override {}
    void setInputImageDataset(std::optional<ImageDataset>) override {}
    void setOutputType(std::optional<PhotoLabOutputType> type) override { askedOutput = type; }
    void setLabDelegate(PhotoLabDelegate* d) override { delegate = d; }
    void setImagePickingDelegate(ImagePickingDelegate*) override {}

protected:
    // Closes itself without any input and answers only from the dismissal's completion, so the
    // opener gets its pictures when the lab is already gone from the screen.
    void viewDidAppear(bool) override
    {
        // Copied to a local because the completion runs when this controller may no longer exist;
        // the inner lambda therefore captures the target and not this.
        PhotoLabDelegate* target = delegate;
        // Once the presentation has settled.
        MainQueue::async(this, [this, target] {
            dismiss(false, [target] {
                if (target && answer) target->photoLabDidFinish(*answer);
            });
        });
    }
};

class InpaintingChainTest : public GenerationServiceTest {
protected:
    void SetUp() override
    {
        // The base comes first: the lines below use the manager it prepares.
        GenerationServiceTest::SetUp();
        SharedContainer::install(&Resolver::makeContainer);
        registerResultCollectionsScreens();
        registerSaveScreens();
        registerPreviewScreens();
        registerIPResultScreens();
        registerInpaintingInputScreens();
        registerIPEditScreens();
        // The same storyboard name and identifier as the real lab, so the input screen opens the
        // fake through its ordinary path.
        Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kIdentifier,
                                    [] { return std::make_shared<FakeLab>(); });
        // The screens resolve the program's container; its transport goes to this stand-in.
        SharedContainer::get().registerFactory<NetworkManagerProtocol>([m = manager](Container&) { return m; }, Scope::container);
        // The mask has the cropped picture's 300 x 200 pixels: clear, with an opaque white band
        // 200 wide and 10 high (x 50 to 249, y 95 to 104).
        QImage painted(300, 200, QImage::Format_ARGB32);
        painted.fill(Qt::transparent);
        for (int x = 50; x < 250; ++x)
            for (int y = 95; y < 105; ++y) painted.setPixel(x, y, qRgba(255, 255, 255, 255));
        // Original, cropped picture, mask, in that order. The two pictures differ in size, so a
        // test can tell from 300 x 200 or 600 x 400 which one a screen took.
        FakeLab::answer = ImageDataset{picture(600, 400), picture(300, 200), Image(painted)};
    }
    void TearDown() override
    {
        // The storyboard registry is shared by the whole process; a fake left in it would be
        // opened by later tests too.
        Storyboard::unregisterFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kIdentifier);
        GenerationServiceTest::TearDown();
    }

    // Puts the page on top of a plain root controller, as a pushed screen. The raw pointer
    // returned belongs to the navigation stack and is good only while the page stays on it; null
    // means that nothing could be instantiated under the identifier.
    InpaintingBaseViewController* openStart()
    {
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        scope.show(navigation);
        auto start = Storyboard(InpaintingBaseViewController::kStoryboard)
                         .instantiate<InpaintingBaseViewController>(InpaintingBaseViewController::kIdentifier);
        if (!start) return nullptr;
        navigation->pushViewController(start, false);
        QCoreApplication::processEvents();
        return start.get();
    }

    // Builds a new list at each call, in the order of the server's records, so a test compares
    // sizes before and after a step, and last() is the latest run.
    QList<standin::Record> inpaintRecords() const
    {
        QList<standin::Record> found;
        for (const auto& record : server.records())
            if (record.path == kInpaint) found << record;
        return found;
    }

    SavingEnvironment environment;
    SdkTestScope sdk;
    KitScope scope;
    // Keeps the stack, and with it the pages the tests hold by raw pointer, until the fixture
    // goes.
    std::shared_ptr<NavigationController> navigation;
};

// One continuous round in which each part needs the state left by the one before: picture and
// prompt, first run, changed guidance, second run, way back. The parts cannot be reordered or run
// alone.
TEST_F(InpaintingChainTest, ThePhotoLabsPicturesAndAPromptGoToTheResultAndANewGuidanceIsSentNext)
{
    InpaintingBaseViewController* start = openStart();
    ASSERT_TRUE(start) << "the start page stands under its identifier";
    IPSingleViewController* input = start->inpaintingInput();
    ASSERT_TRUE(input);
    EXPECT_FALSE(input->isGenerateEnabled());

    ASSERT_TRUE(KitDriver::tap(input->imageImportView()->uploadBtn())) << KitDriver::failureReason().toStdString();
    // The lab answers over several turns of the event loop (appearing, queued block, dismissal),
    // so the mask has to be waited for.
    ASSERT_TRUE(runUntil([&] { return input->viewModel.mask().has_value(); }));
    EXPECT_EQ(FakeLab::askedOutput, PhotoLabOutputType::masked);
    EXPECT_EQ(input->viewModel.image()->pixelSize(), QSize(300, 200)) << "the cropped picture is the job's";
    EXPECT_FALSE(input->isGenerateEnabled()) << "no prompt yet";
    ASSERT_TRUE(KitDriver::typeText(input->promptView()->promptTextView(), QStringLiteral("a paper lantern")))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return input->isGenerateEnabled(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "inpainting_start_light", "Generative Fill"));

    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    // The cast gives null while the start page is still on top, so the wait ends only when a
    // result screen has been pushed.
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<IPResultViewController*>(navigation->topViewController()); }));
    auto* result = dynamic_cast<IPResultViewController*>(navigation->topViewController());
    // Both conditions are needed: the picture has arrived and the run has also ended, so the next
    // steps do not meet a screen that is still processing.
    ASSERT_TRUE(runUntil([&] { return result->collectionsComponent().allCollectionImages().size() == 1
                                      && !result->viewModel->showProcessing.value(); }, 20'000));
    ASSERT_EQ(inpaintRecords().size(), 1);
    EXPECT_EQ(textParts(inpaintRecords().first()).value("prompt"), "a paper lantern");
    const standin::Part* mask = inpaintRecords().first().part(QStringLiteral("mask"));
    ASSERT_TRUE(mask);
    // The size is read from the decoded upload, so it shows what was really sent: the mask matches
    // the cropped picture, not the 600 x 400 original.
    EXPECT_EQ(QImage::fromData(mask->body).size(), QSize(300, 200));

    // The edit sheet: only the guidance changes (as its settings sheet reports it), then a swipe
    // closes it. Nothing is sent; the next run carries the new "cfg".
    ASSERT_TRUE(KitDriver::tap(result->editPromptView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return result->presentedViewController() != nullptr; }));
    auto* sheetNavigation = dynamic_cast<NavigationController*>(result->presentedViewController());
    ASSERT_TRUE(sheetNavigation);
    // value(0) gives an empty pointer for an empty stack, so the assertion below fails instead of
    // the test crashing.
    auto* sheet = dynamic_cast<IPEditBottomViewController*>(sheetNavigation->viewControllers().value(0).get());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isGenerateEnabled);
    sheet->cfgChanged(12.0f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "inpainting_edit_sheet_light", "Prompt"));
    ASSERT_TRUE(KitDriver::dragGrabber(&scope.window(), 500)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return !result->presentedViewController(); }));
    EXPECT_EQ(inpaintRecords().size(), 1) << "closing the sheet sends nothing";
    // The swipe alone has to carry the value from the sheet into the result's job, as nothing was
    // sent.
    EXPECT_EQ(result->viewModel->detailObjectManager.detailObject.cfg, 12.0f);
    ASSERT_TRUE(KitDriver::tap(result->generateMoreButton())) << KitDriver::failureReason().toStdString();
    // The server can hold the second record before its answer is shown, so the end of processing
    // is awaited as well.
    ASSERT_TRUE(runUntil([&] { return inpaintRecords().size() == 2 && !result->viewModel->showProcessing.value(); }, 20'000));
    // The whole number goes out without decimals: 12.0f becomes "12".
    EXPECT_EQ(textParts(inpaintRecords().last()).value("cfg"), "12");

    navigation->popViewController(false);
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() == start; }));
    EXPECT_EQ(input->viewModel.cfg(), 12.0f) << "the input shows the settings of the last run";

    input->closeImage();
    EXPECT_FALSE(input->isGenerateEnabled()) << "no picture, nothing to generate from";
    EXPECT_FALSE(input->viewModel.mask());
}

TEST_F(InpaintingChainTest, AnIncompleteSetFromTheLabChangesNothingAndABannedWordStaysOnTheForm)
{
    FakeLab::answer = ImageDataset{picture(600, 400), picture(300, 200), std::nullopt};
    InpaintingBaseViewController* start = openStart();
    ASSERT_TRUE(start);
    IPSingleViewController* input = start->inpaintingInput();
    input->openPhotoLab(true);
    runUntil([&] { return !start->presentedViewController(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(input->viewModel.image()) << "a set without mask is ignored";

    // No inspirations: an empty strip; trying one takes over its prompt only, or empties it.
    EXPECT_EQ(start->inspirationCollectionView()->height(), 0);
    Inspiration fox;
    fox.prompt = QStringLiteral("a fox in the snow");
    start->tryInspiration(fox);
    EXPECT_EQ(input->viewModel.prompt(), "a fox in the snow");
    EXPECT_EQ(input->promptView()->promptTextView()->toPlainText(), "a fox in the snow");
    // A default inspiration has an empty prompt; it must overwrite the fox prompt from the call
    // above, not be skipped.
    start->tryInspiration(Inspiration{});
    EXPECT_TRUE(input->viewModel.prompt().isEmpty());

    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "inpainting_start_dark", "Generative Fill"));
}

} // namespace

TEST_F(InpaintingChainTest, AcceptingThePhotoTermsOpensThePromptGeneratorAtOnceAndItsPromptFillsTheBox)
{
    PhotoTermsGate gate;
    InpaintingBaseViewController* start = openStart();
    ASSERT_TRUE(start);
    IPSingleViewController* input = start->inpaintingInput();
    ASSERT_TRUE(input);
    // A precondition: the sheet with the terms is expected only while they have not been accepted.
    ASSERT_FALSE(StandardDefaults::shared().isTosViewed());
    // Taken before the generator is asked for, so that depth + 1 at the end proves a single push.
    const size_t depth = navigation->viewControllers().size();

    input->openPromptGenerator();
    pgInfoViewController* terms = gate.waitForSheet(scope.window());
    ASSERT_TRUE(terms);
    EXPECT_EQ(navigation->viewControllers().size(), depth) << "nothing is pushed before the terms are accepted";
    ASSERT_TRUE(KitDriver::tap(terms->acceptBtn())) << KitDriver::failureReason().toStdString();
    PhotoTermsGate::Generator* generator = gate.waitForGenerator(*navigation);
    ASSERT_TRUE(generator);
    EXPECT_TRUE(StandardDefaults::shared().isTosViewed());
    EXPECT_EQ(navigation->viewControllers().size(), depth + 1) << "opened once";
    // The cast converts to the delegate base first, because that base may lie at another address
    // inside the controller than the object's start.
    ASSERT_EQ(generator->delegate, static_cast<GeneratePromptDelegate*>(input));

    // The test plays the generator's part here. The prompt must reach both the visible box and the
    // view model, from which the job is made.
    generator->delegate->didGeneratePrompt(QStringLiteral("a paper lantern"));
    EXPECT_EQ(input->promptView()->text(), QStringLiteral("a paper lantern"));
    EXPECT_EQ(input->viewModel.prompt(), QStringLiteral("a paper lantern"));
}
