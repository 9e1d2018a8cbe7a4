// The text-to-image result road into the real result collections: the view model sends to the
// stand-in, stores each picture as a result file, and feeds the component embedded in a screen.
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/KitScope.h"

#include "app/di/Resolver.h"
#include "data/storage/LocalImagesManager.h"
#include "features/blocks/results/CollectionRowChildController.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/roads/text_to_image/TTIResultViewModel.h"
#include "features/roads/text_to_image/TTIResultViewModelDelegate.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "platform/sdk/AnalyticsLogger.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/home/HomeViewModel.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The result screen's part in the road: it embeds the component and answers its picture look-ups
// from the result files, as the text-to-image result screen does.
class ResultScreen : public ViewController,
                     public TTIResultViewModelDelegate,
                     public ResultCollectionsComponentViewControllerDataSource {
    Q_OBJECT
public:
    // The component is built here and not in viewDidLoad, so a view model can be given the screen
    // and reach the collections through it before the view has loaded. The parameter shares the
    // member's name; the initialiser moves the parameter into the member.
    explicit ResultScreen(std::shared_ptr<LocalImagesManager> files) : files(std::move(files))
    {
        component = Storyboard(QStringLiteral("ResultCollectionsComponent")).instantiateInitial<ResultCollectionsComponentViewController>();
    }

    // Hands out a plain pointer while the screen keeps ownership, so it is valid only as long as
    // the screen lives.
    ResultCollectionsComponentProtocol* collectionsChildViewController() override { return component.get(); }
    FaceFixProcessingDialogProtocol* faceFixDialogVC() override { return nullptr; }
    void refreshBottomInput() override {}
    void updateActionButtons() override {}
    void faceDetectionDidFinish(bool) override {}
    void faceFixDidFinish(const Image&) override {}
    void enhanceDidFinish(const Image&) override {}
    void remixDidFinish(const Image&) override {}

    std::optional<Image> imageForPath(ResultCollectionsComponentViewController&, const QString& path) override
    {
        return files->retrieveImage(path);
    }
    std::optional<QList<Image>> imagesForPaths(ResultCollectionsComponentViewController&, const QList<QString>& paths) override
    {
        return files->retrieveImages(paths);
    }

    std::shared_ptr<LocalImagesManager> files;
    std::shared_ptr<ResultCollectionsComponentViewController> component;

protected:
    void viewDidLoad() override
    {
        // The data source is linked before embedding, so a picture look-up made while the
        // component's own view loads already finds an answer.
        component->dataSource.reset(this);
        embedChild(*this, component, view());
    }
};

class ResultCollectionsEndToEndTest : public GenerationServiceTest {
protected:
    // The screens are registered before a test builds a ResultScreen, whose constructor looks the
    // component up by storyboard name.
    void SetUp() override
    {
        GenerationServiceTest::SetUp();
        registerResultCollectionsScreens();
        container = Resolver::makeContainer();
        // Puts the fixture's manager behind the network protocol, so that the generation services
        // resolved later send to the test server. It has to be registered before those services
        // are required from the container.
        container->registerFactory<NetworkManagerProtocol>([m = manager](Container&) { return m; }, Scope::container);
        home = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*container));
    }

    // Builds the view model with its services taken from the container and the given screen as its
    // delegate. The detail carries nothing but the prompt; its other settings keep their defaults.
    std::shared_ptr<TTIResultViewModel> viewModel(const QString& prompt, ResultScreen& screen)
    {
        Container& c = *container;
        TextToImageDetail detail;
        detail.prompt = prompt;
        auto vm = std::make_shared<TTIResultViewModel>(
            std::move(detail), c.require<GenerateImageFromPromptProtocol>(), c.require<GenerateImageUsingUnclipProtocol>(),
            c.require<GenerateVariationProtocol>(), c.require<EnhanceImageProtocol>(), c.require<FacefixImageProtocol>(),
            c.require<GenerateImageUsingRemixProtocol>(), c.require<LocalImagesManager>(), *home, analytics);
        vm->setDelegate(&screen, &screen);
        return vm;
    }

    // Starts one generation and returns once the processing display has gone away again. It
    // returns void because ASSERT_TRUE needs that; a timeout therefore ends this helper but not
    // the calling test, which goes on to its own checks.
    static void generate(TTIResultViewModel& vm)
    {
        int hidden = 0;
        bool initial = true;
        // The first value delivered is skipped because it is the state on subscribing, not a
        // change. Values of false, true, false count one hiding, at the last; counting the first
        // would end the wait before the generation had run. The subscription is declared after the
        // two variables it captures, so it is destroyed before them.
        auto watch = vm.showProcessing.sink([&](bool shown) {
            if (!initial && !shown) ++hidden;
            initial = false;
        });
        vm.generateArt();
        ASSERT_TRUE(runUntil([&] { return hidden > 0; }, 20000));
    }

    // Members are built in this order and destroyed in reverse, so the SDK scope is in place
    // before the analytics logger is made and outlasts it.
    SdkTestScope sdk;
    AnalyticalManager analytics{std::make_shared<AnalyticsLogger>(), [](const QString&) {}};
    std::unique_ptr<Container> container;
    std::shared_ptr<HomeViewModel> home;
};

} // namespace

TEST_F(ResultCollectionsEndToEndTest, GenerationsFillTheCollectionOnShowAndANewPromptStartsAnother)
{
    KitScope scope;
    auto screen = std::make_shared<ResultScreen>(container->require<LocalImagesManager>());
    scope.show(screen);
    ResultCollectionsComponentViewController& component = *screen->component;
    // With no collection yet, the component shows its thumbnail; the first result has to hide it.
    EXPECT_TRUE(component.thumbnailImageView()->isVisibleTo(screen->view()));

    auto vm = viewModel(QStringLiteral("a lighthouse at dusk"), *screen);
    generate(*vm);
    generate(*vm); // generate more: the same prompt joins the collection on show
    // This is a live reference into the data provider, not a snapshot: the later check for two
    // collections reads it again after the third generation without fetching it anew.
    const auto& collections = component.collectionsDataProvider().imageCollections();
    ASSERT_EQ(collections.size(), 1);
    ASSERT_EQ(collections[0].imageWrappers.size(), 2);
    EXPECT_FALSE(component.thumbnailImageView()->isVisibleTo(screen->view()));
    EXPECT_EQ(component.collectionRowChildViewController->collectionRowCollectionView()->numberOfItems(0), 2);
    EXPECT_EQ(component.visibleCollectionImages()->size(), 2);
    ASSERT_TRUE(component.selectedImageSettingsProvider());
    EXPECT_EQ(component.selectedImageSettingsProvider()->as<TextToImageDetail>()->prompt, "a lighthouse at dusk");

    // The prompt is changed on the same view model, so the different prompt alone makes the next
    // result open a new collection instead of joining the one on show.
    vm->detailObjectManager.detailObject.prompt = QStringLiteral("a harbour at dawn");
    generate(*vm);
    ASSERT_EQ(collections.size(), 2);
    // The newest collection sits at index 0 and becomes the current one, so the row drops from two
    // items to one, while all collections together hold 2 + 1 = 3 pictures.
    EXPECT_EQ(component.currentCollectionIndex(), 0);
    EXPECT_EQ(component.selectedImageSettingsProvider()->as<TextToImageDetail>()->prompt, "a harbour at dawn");
    EXPECT_EQ(component.collectionRowChildViewController->collectionRowCollectionView()->numberOfItems(0), 1);
    EXPECT_EQ(component.allCollectionImages().size(), 3);

    // Every picture on show is the one the stand-in sent for its request, stored as a result file.
    QStringList prompts;
    // The server's records are read in order, which shows that each generate call sent exactly one
    // request and that the edited prompt reached the third.
    for (const auto& record : server.records()) prompts << textParts(record).value("prompt");
    EXPECT_EQ(prompts, (QStringList{"a lighthouse at dusk", "a lighthouse at dusk", "a harbour at dawn"}));
    const std::optional<Image> shown = component.selectedImage();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->isNull());
}

#include "ResultCollectionsEndToEndTest.moc"
