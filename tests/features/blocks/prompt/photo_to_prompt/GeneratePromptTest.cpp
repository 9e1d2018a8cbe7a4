/*
 * Takes the prompt generator from its sample strip and upload area, through the processing screen,
 * to the prompt handed back to whoever opened it. The first group pushes the generator over an
 * empty root with a recording delegate, which isolates its own behaviour. The last test starts
 * from the home's prompt box and goes through the photo lab, the library picker and the test
 * server, then returns to the same box. Downloads and presentations finish later, so the tests
 * wait for a visible state before they act again. The raw screen pointers they use stay valid only
 * while the navigation stack or the presenter keeps the screen.
 */
#include "tests/features/blocks/prompt/photo_to_prompt/PhotoToPromptFixture.h"

#include "data/config/StandardDefaults.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/photo_to_prompt/PhotoToPromptScreens.h"
#include "features/roads/sources/photolab/PhotoLabNavController.h"
#include "features/roads/sources/photolab/PhotoLabScreens.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/features/roads/text_to_image/input/InputFixture.h"
#include "tests/platform/photos/PictureFiles.h"
#include "ui/controls/ImageCell.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/style/LoaderOverlay.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Takes the place of the input screen as the generator's delegate. The prompt is stored before the
// hook runs, so the hook can look at both the prompt and the state of the screens in the middle of
// the call.
struct RecordingPromptHost : QObject, GeneratePromptDelegate {
    void didGeneratePrompt(const QString& prompt) override
    {
        prompts << prompt;
        if (told) told();
    }
    QStringList prompts;
    // Optional; runs inside the delegate call, which lets a test see what is still alive at that
    // very moment.
    std::function<void()> told;
};

class GeneratePromptTest : public PhotoToPromptFixture {
protected:
    void SetUp() override
    {
        PhotoToPromptFixture::SetUp();
        registerPhotoLabScreens();
    }

    // The generator pushed over a root screen, as an input screen pushes it.
    GeneratePromptViewController* push()
    {
        // The member owns the whole stack. It is replaced on each push, and the generator returned
        // below lives as long as this stack holds it.
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        navigation->setNavigationBarHidden(true);
        scope.show(navigation);
        auto screen = std::make_shared<GeneratePromptViewController>(container.get());
        // Set before the push, so the generator never appears without someone to report to.
        screen->setDelegate(&host);
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
        // Loads and lays out the strip now, so that cells can be asked for and tapped as soon as
        // this returns.
        screen->sampleCollectionView()->reloadData();
        screen->sampleCollectionView()->layoutIfNeeded();
        return screen.get();
    }

    // Waits until the processing screen is there and its presentation is over. The limit is longer
    // than the default because a sample's picture has to be downloaded first. Null means the
    // screen never came, and callers assert on that.
    PGProcessingViewController* processing(GeneratePromptViewController& home)
    {
        runUntil([&] { return home.processingScreen() && !home.processingScreen()->isBeingPresented(); }, 15000);
        return home.processingScreen();
    }

    // The loader is looked for under the generator's view, so its presence alone counts as shown.
    static bool loaderShown(GeneratePromptViewController& home) { return LoaderOverlay::find(home.view()) != nullptr; }

    KitScope scope;
    std::shared_ptr<NavigationController> navigation;
    RecordingPromptHost host;
};

} // namespace

TEST_F(GeneratePromptTest, ADemoSampleIsDownloadedAndOpensWithItsOwnPrompt)
{
    fetch();
    GeneratePromptViewController* home = push();
    CollectionView* strip = home->sampleCollectionView();
    ASSERT_EQ(strip->numberOfItems(0), 3);
    EXPECT_EQ(strip->layoutAttributesForItem(IndexPath::forItem(0))->frame.size(), QSizeF(105, 120));
    ASSERT_TRUE(runUntil([&] {
        auto* cell = qobject_cast<ImageCell*>(strip->cellForItem(IndexPath::forItem(0)));
        return cell && !cell->imageView()->image().isNull();
    }, 15000));
    shoot(scope, "pg_home_samples", "Prompt Generator");

    // Offline, the tap on a sample must have no effect: no loader, no screen. The same tap is
    // repeated online below, which shows that the network made the difference and not a missed
    // tap.
    Reachability::setTestOverride(false);
    // Drops the requests made so far for the strip, so the last record read further down belongs
    // to the taps that follow.
    server.clearRecords();
    ASSERT_TRUE(KitDriver::tapItem(strip, IndexPath::forItem(1)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(loaderShown(*home)) << "offline: nothing at all";
    EXPECT_EQ(home->processingScreen(), nullptr);

    Reachability::setTestOverride(true);
    ASSERT_TRUE(KitDriver::tapItem(strip, IndexPath::forItem(1)));
    PGProcessingViewController* screen = processing(*home);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isDemo);
    // The second sample's own prompt and picture go together, demo-2.png with the green hills,
    // which shows that the index is not shifted between strip and download.
    EXPECT_EQ(screen->prompt, QString("rolling green hills with a single tree and a low orange sun"));
    EXPECT_FALSE(screen->image->isNull());
    EXPECT_EQ(screen->modalPresentationStyle(), ModalPresentationStyle::OverFullScreen);
    EXPECT_FALSE(loaderShown(*home));
    const auto records = server.records();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_TRUE(records.last().path.endsWith("/prompts/demo-2.png"));
}

TEST_F(GeneratePromptTest, WithoutADemoListTheStripIsEmptyAndThePictureAreaOpensTheLab)
{
    // The value has the wrong type on purpose: text where an array is expected has to count as no
    // samples.
    fetch({{"Prompt_Generator_Demo_images", "not a list"}});
    GeneratePromptViewController* home = push();
    EXPECT_EQ(home->sampleCollectionView()->numberOfItems(0), 0);
    shoot(scope, "pg_home_empty", "Prompt Generator");

    ASSERT_TRUE(KitDriver::tap(home->imageSelectView()));
    PhotoLabNavController* lab = nullptr;
    ASSERT_TRUE(runUntil([&] {
        lab = qobject_cast<PhotoLabNavController*>(home->presentedViewController());
        return lab != nullptr;
    }));
    EXPECT_EQ(lab->photoLabParent(), PhotoLabParent::PromptGenerator);
    EXPECT_EQ(lab->outputType(), PhotoLabOutputType::original);
    EXPECT_EQ(lab->modalPresentationStyle(), ModalPresentationStyle::FullScreen);
}

// The upload area is a control: Tab reaches it, Space opens the lab, and so does a screen
// reader's press.
TEST_F(GeneratePromptTest, TheUploadAreaOpensTheLabByKeysAndByAScreenReader)
{
    fetch({{"Prompt_Generator_Demo_images", "not a list"}});
    GeneratePromptViewController* home = push();
    // Key presses go to the focused widget, and focus needs an active window.
    scope.activate();
    QWidget* area = home->imageSelectView();
    // The number of presses is limited, so a focus chain that never reaches the area ends in a
    // failed check and not in an endless loop.
    for (int presses = 0; presses < 20 && QApplication::focusWidget() != area; ++presses)
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Tab));
    ASSERT_EQ(QApplication::focusWidget(), area) << "Tab reaches the upload area";
    // Used for both ways of opening. It waits for the presentation to finish, so the lab can be
    // dismissed straight afterwards.
    const auto labOpened = [&] {
        return runUntil([&] {
            auto* lab = qobject_cast<PhotoLabNavController*>(home->presentedViewController());
            return lab && !lab->isBeingPresented();
        });
    };
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Space));
    ASSERT_TRUE(labOpened()) << "Space opens the lab";
    // The lab is closed through its presenter and seen to be gone; otherwise the check after the
    // screen reader's press would find the lab that Space had opened.
    home->dismiss(false);
    ASSERT_TRUE(runUntil([&] { return !home->presentedViewController(); }));

    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(area);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->role(), QAccessible::Button);
    EXPECT_EQ(control->text(QAccessible::Name), QString("Choose a picture"));
    ASSERT_TRUE(control->actionInterface());
    // Uses the press action a screen reader would send, which involves neither mouse nor keyboard.
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(labOpened()) << "and so does the screen reader's press";
}

TEST_F(GeneratePromptTest, SamplesWithoutPicturesOrPromptsStillBehave)
{
    // Two incomplete samples: the first has a prompt and no picture, the second a picture and no
    // prompt. Both still count as items of the strip.
    fetch({{"Prompt_Generator_Demo_images", nlohmann::json::array({{{"prompt", "nowhere"}}, {{"demo_image", "prompts/demo-3.png"}}})}});
    GeneratePromptViewController* home = push();
    ASSERT_EQ(home->sampleCollectionView()->numberOfItems(0), 2);
    EXPECT_EQ(GeneratePromptViewController::sampleAddress(GeneratePromptViewController::demoPrompts()[0]), server.assetsBaseUrl());

    server.clearRecords();
    home->selectSample(0);
    // The request has to be seen first. Checking for a missing loader straight away could pass
    // before the download had even begun.
    ASSERT_TRUE(runUntil([&] {
        const auto records = server.records();
        return std::any_of(records.begin(), records.end(), [](const auto& r) { return r.path == "/assets/"; });
    }));
    ASSERT_TRUE(runUntil([&] { return !loaderShown(*home); }, 15000));
    // One more turn of the event loop gives a processing screen the chance to appear, so its
    // absence below is a real result.
    QCoreApplication::processEvents();
    EXPECT_EQ(home->processingScreen(), nullptr) << "the bare base address gives no picture";

    home->selectSample(1);
    PGProcessingViewController* screen = processing(*home);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->prompt.has_value());
    // A demo waits five seconds on the kit's clock before it shows its prompt, so six are enough
    // to get past the wait.
    scope.advance(6.0);
    ASSERT_TRUE(runUntil([&] { return screen->useBtn()->currentTitle() == "Paste in prompt box"; }));
    ASSERT_TRUE(KitDriver::tap(screen->useBtn()));
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(host.prompts, QStringList{QString()}) << "an empty text, and the generator popped";
}

TEST_F(GeneratePromptTest, APastedPromptReachesTheInputScreenWhileTheGeneratorIsStillWhole)
{
    GeneratePromptViewController* home = push();
    // A weak pointer watches the generator without keeping it alive, which a shared one would do
    // and so spoil the check.
    std::weak_ptr<ViewController> generator = home->sharedFromThis();
    bool wholeWhenTold = false;
    host.told = [&] { wholeWhenTold = !generator.expired(); };

    home->pastePrompt(QStringLiteral("paper lanterns")); // as the processing screen hands it over
    EXPECT_EQ(host.prompts, QStringList{"paper lanterns"});
    EXPECT_TRUE(wholeWhenTold) << "the generator popped without animation is let go only after the call";
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(runUntil([&] { return generator.expired(); }));
}

namespace {

// The whole road in the program's screens: the prompt box's generator button, the generator, the
// photo lab with the library picker, the service's prompt, and back into the prompt box.
class PhotoToPromptEndToEndTest : public InputFixture {
protected:
    // The addresses and the token are shared before the container is made, so whatever it takes
    // from the settings already points at the test server.
    void SetUp() override
    {
        InputFixture::SetUp();
        Settings settings = Settings::shared();
        settings.generationApiBaseURL = server.generationBaseUrl();
        settings.generationApiToken = QStringLiteral("standin-token");
        settings.assetHost = server.assetsBaseUrl();
        Settings::setShared(settings);
        container = Resolver::makeContainer();
        registerPhotoLabScreens();
        // Replaces the factory for the generator's screen with one that hands it this test's
        // container. The function holds the fixture itself, so it must not outlive the test;
        // TearDown registers the usual screens again for that reason.
        Storyboard::registerFactory(PromptGeneratorConfigurable::kStoryboard, PromptGeneratorConfigurable::kIdentifier,
                                    [this] { return std::make_shared<GeneratePromptViewController>(container.get()); });
        StandardDefaults::shared().setIsTosViewed(true);
        pictures = PhotoLibrary::shared().rootPath();
        // The library's folder is cleared before one picture is written, so item 0 of the picker
        // can only be that picture.
        QDir(pictures).removeRecursively();
        PictureFiles::write(pictures + "/beach.jpg", PictureFiles::jpeg(PictureFiles::marked({300, 200}, QColor(30, 140, 200))));
    }
    void TearDown() override
    {
        QDir(pictures).removeRecursively();
        registerPhotoToPromptScreens();
        InputFixture::TearDown();
    }

    // Screens get this as a raw pointer. It is declared before the scope and is therefore
    // destroyed after it, since members go in reverse order.
    std::unique_ptr<Container> container;
    QString pictures;
    KitScope scope;
};

} // namespace

TEST_F(PhotoToPromptEndToEndTest, APhotosPromptLandsInTheTextToImagePromptBox)
{
    fetch();
    showHome(scope);
    PromptCustomTextView* box = input->promptView();
    ASSERT_TRUE(KitDriver::tap(box->generatePromptBtn()));
    GeneratePromptViewController* home = nullptr;
    ASSERT_TRUE(runUntil([&] {
        home = qobject_cast<GeneratePromptViewController*>(navigation->topViewController());
        return home && !navigation->isTransitioning();
    }));
    // The generator has to report to the input screen itself, or the prompt could not find its way
    // back into the box.
    EXPECT_EQ(home->delegate(), static_cast<GeneratePromptDelegate*>(input));

    ASSERT_TRUE(KitDriver::tap(home->imageSelectView()));
    PhotoLabNavController* lab = nullptr;
    ASSERT_TRUE(runUntil([&] {
        lab = qobject_cast<PhotoLabNavController*>(home->presentedViewController());
        return lab && !lab->isBeingPresented();
    }));
    ASSERT_TRUE(KitDriver::tap(KitDriver::find<Button>(lab->view(), "libraryButton")));
    PhotoPickerViewController* picker = nullptr;
    ASSERT_TRUE(runUntil([&] {
        // The picker lies above the lab, so it is looked for at the top of the window. Its loading
        // must be over too, as the grid has no picture to tap before that.
        picker = qobject_cast<PhotoPickerViewController*>(KitDriver::topMost(&scope.window()));
        return picker && !picker->isLoading() && !picker->isBeingPresented();
    }));
    picker->photoGrid()->layoutIfNeeded();
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0)));

    PGProcessingViewController* screen = nullptr;
    ASSERT_TRUE(runUntil([&] {
        // The processing screen's steps run on the kit's clock, so it has to advance while the
        // server's reply is awaited.
        scope.advance(0.1);
        screen = home->processingScreen();
        return screen && screen->useBtn()->currentTitle() == "Paste in prompt box" && screen->actionStack()->isVisible();
    }, 20000));
    // Copied before the tap, because the screen closes afterwards and its text is compared once it
    // has gone.
    const QString written = screen->prompt.value_or(QString());
    EXPECT_FALSE(written.isEmpty());
    const auto records = server.records();
    ASSERT_FALSE(records.isEmpty());
    // Shows that the text came from the generation service and not from a sample's ready-made
    // prompt.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const auto& r) { return r.path == "/v1/ornivel/ios/generations/image"; }));

    ASSERT_TRUE(KitDriver::tap(screen->useBtn()));
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 1 && !navigation->isTransitioning(); }));
    // The box and the view model are checked separately: the text could be shown without being
    // stored for the job.
    EXPECT_EQ(box->text(), written);
    EXPECT_EQ(input->viewModel.prompt, written);
}
