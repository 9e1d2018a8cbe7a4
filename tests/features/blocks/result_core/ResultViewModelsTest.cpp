/*
 * Runs whole generation, upscale and face fix requests through the remix and inpainting result
 * view models and checks what reaches the screen, the server and the analytics log. Two trait
 * structs, Remix and Inpainting, supply the types, endpoint and jobs that differ, and the typed
 * fixture builds a view model from them with a FakeScreen as its delegate. A test changes the view
 * model's detail object, starts a run and waits for the processing flag or an error, then reads
 * the screen's collections and the server's records. The screen, the records and the SDK log keep
 * growing within a test, so the order of the runs matters to the later checks.
 */
#include "app/di/Resolver.h"
#include "data/storage/LocalImagesManager.h"
#include "features/blocks/enhance/EnhanceImageProtocol.h"
#include "features/blocks/enhance/FacefixImageProtocol.h"
#include "features/roads/inpainting/IPResultViewModel.h"
#include "features/roads/inpainting/IPResultViewModelDelegate.h"
#include "features/roads/remix/IRResultViewModel.h"
#include "features/roads/remix/IRResultViewModelDelegate.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "platform/sdk/AnalyticsLogger.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/features/roads/text_to_image/FakeResultScreen.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "ui/analytics/AnalyticalManager.h"

#include <limits>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

// The remix and inpainting result view models share one core; each case runs for both, over the
// app's own container with its transport pointed at the stand-in.
namespace {

// A missing file fails the test but does not stop it, so the caller goes on with a null image.
Image portrait()
{
    const Image image = Image::fromFile(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
    EXPECT_FALSE(image.isNull()) << "fixture missing";
    return image;
}

// Stands in for the result screen of either feature. Finished work is noted in calls in the order
// it arrives, while generated pictures land in component. The dialog is absent, and handed out as
// null, until a test creates it.
template <class Delegate>
class FakeScreen final : public QObject, public Delegate {
public:
    ResultCollectionsComponentProtocol* collectionsChildViewController() override { return &component; }
    FaceFixProcessingDialogProtocol* faceFixDialogVC() override { return dialog ? &*dialog : nullptr; }
    void refreshBottomInput() override { calls << "refreshBottomInput"; }
    void faceDetectionDidFinish(bool found) override { calls << QStringLiteral("faceDetectionDidFinish:%1").arg(found); }
    void faceFixDidFinish(const Image&) override { calls << "faceFixDidFinish"; }
    void enhanceDidFinish(const Image&) override { calls << "enhanceDidFinish"; }

    FakeCollectionsComponent component;
    std::optional<FakeFaceFixDialog> dialog;
    QStringList calls;
};

// What the typed tests need to know about remix. Inpainting must offer the same member names,
// since the tests reach both through TypeParam.
struct Remix {
    using ViewModel = IRResultViewModel;
    using Detail = ImageRemixDetail;
    using Delegate = IRResultViewModelDelegate;
    static inline const QString endpoint = QStringLiteral("/v1/ornivel/ios/edits/remix");
    static Detail job(const QString& prompt)
    {
        Detail detail = ImageRemixDetail::init();
        detail.prompt = prompt;
        detail.image = GenerationServiceTest::picture(64, 48);
        // Both fields start from the same picture object, so a job begins with no change of
        // picture.
        detail.originalImage = detail.image;
        return detail;
    }
    // A job the repository refuses before sending.
    static void spoil(Detail& detail) { detail.image.reset(); }
    static std::shared_ptr<ViewModel> make(Detail detail, Container& c, AnalyticalManager& analytics,
                                           std::shared_ptr<LocalImagesManager> files)
    {
        return std::make_shared<ViewModel>(std::move(detail), c.require<EnhanceImageProtocol>(), c.require<FacefixImageProtocol>(),
                                           c.require<GenerateImageUsingRemixProtocol>(), std::move(files), analytics);
    }
};

struct Inpainting {
    using ViewModel = IPResultViewModel;
    using Detail = InpaintingDetail;
    using Delegate = IPResultViewModelDelegate;
    static inline const QString endpoint = QStringLiteral("/v1/ornivel/ios/edits/inpaint");
    static Detail job(const QString& prompt)
    {
        Detail detail;
        detail.prompt = prompt;
        detail.image = GenerationServiceTest::picture(64, 48);
        detail.originalImage = detail.image;
        // The mask has the picture's own 64 by 48 size and is transparent except for one opaque
        // white pixel at 10, 10, so it is present and not blank.
        QImage mask(64, 48, QImage::Format_ARGB32);
        mask.fill(Qt::transparent);
        mask.setPixelColor(10, 10, Qt::white);
        detail.mask = Image(mask);
        return detail;
    }
    // Takes away the mask where remix takes away the picture; the job is then refused with no
    // request recorded.
    static void spoil(Detail& detail) { detail.mask.reset(); }
    static std::shared_ptr<ViewModel> make(Detail detail, Container& c, AnalyticalManager& analytics,
                                           std::shared_ptr<LocalImagesManager> files)
    {
        return std::make_shared<ViewModel>(std::move(detail), c.require<EnhanceImageProtocol>(), c.require<FacefixImageProtocol>(),
                                           c.require<GenerateImageUsingInpaintProtocol>(), std::move(files), analytics);
    }
};

template <class Feature>
class ResultViewModelsTest : public GenerationServiceTest {
protected:
    using ViewModel = typename Feature::ViewModel;
    using Detail = typename Feature::Detail;
    using Screen = FakeScreen<typename Feature::Delegate>;

    void SetUp() override
    {
        GenerationServiceTest::SetUp();
        container = Resolver::makeContainer();
        container->registerFactory<NetworkManagerProtocol>([m = manager](Container&) { return m; }, Scope::container);
    }

    std::shared_ptr<ViewModel> viewModel(Detail detail, Screen& screen, std::shared_ptr<LocalImagesManager> files = nullptr)
    {
        auto vm = Feature::make(std::move(detail), *container, analytics,
                                files ? files : container->require<LocalImagesManager>());
        // FakeScreen is both a QObject and the feature's delegate, so one object fills both
        // arguments.
        vm->setDelegate(&screen, &screen);
        return vm;
    }

    // Runs a request that shows the processing screen and waits until it is hidden again.
    static void finish(ViewModel& vm, const std::function<void()>& start)
    {
        // Counts only changes to hidden. The first value delivered is taken as the state at
        // subscription and skipped, so with false, true, false the idle false is ignored and the
        // last one makes hidden 1.
        int hidden = 0;
        bool initial = true;
        auto watch = vm.showProcessing.sink([&](bool shown) {
            if (!initial && !shown) ++hidden;
            initial = false;
        });
        // Started after subscribing, so a run that ends before start() returns is still counted.
        start();
        ASSERT_TRUE(runUntil([&] { return hidden > 0; }, 20000));
    }
    static void generate(ViewModel& vm) { finish(vm, [&] { vm.generate(); }); }

    // Returns the touch points in the order they were logged since the test began. An event whose
    // parameters lack the key gives an empty string and so still counts in the comparison.
    QStringList generateMoreTouchPoints() const
    {
        QStringList points;
        for (const SdkLogEntry& entry : sdk.log().entries("analytics.logEvent")) {
            if (entry.text("name") != QStringLiteral("Generate_More")) continue;
            const auto parameters = entry.arguments.contains("parameters") ? entry.arguments["parameters"] : json::Value();
            points << QString::fromStdString(parameters.value("touch_Point", std::string()));
        }
        return points;
    }

    // Reads the prompt kept with the picture, not the view model's current one, which tells which
    // run a picture came from after the prompt has changed.
    static QString promptOf(const ImageDataWrapper& wrapper) { return wrapper.imageSettingsProvider.as<Detail>()->prompt; }

    // Declared first, so it is set up before the analytics manager and the container and is torn
    // down after them.
    SdkTestScope sdk;
    AnalyticalManager analytics{std::make_shared<AnalyticsLogger>(), [](const QString&) {}};
    std::unique_ptr<Container> container;
};

using Features = ::testing::Types<Remix, Inpainting>;
TYPED_TEST_SUITE(ResultViewModelsTest, Features);

} // namespace

// Four runs on one view model: two with the same job, one with a new prompt and a free seed, one
// with a new picture. The collections go 1, 1, 2, 3.
TYPED_TEST(ResultViewModelsTest, FixedSeedRunsGatherNewestFirstAndANewPromptOpensACollectionInFront)
{
    using Detail = typename TestFixture::Detail;
    typename TestFixture::Screen screen;
    Detail detail = TypeParam::job(QStringLiteral("a lighthouse"));
    detail.seed = 1234;
    detail.isFixedSeed = true;
    auto vm = this->viewModel(detail, screen);

    this->generate(*vm);
    // Held by reference and read again after each run; a copy would stay at the size it had after
    // the first.
    const auto& collections = screen.component.data.imageCollections();
    ASSERT_EQ(collections.size(), 1);
    // Remembered so that the second run can show the first picture pushed from index 0 to index 1.
    const QString first = collections[0].imageWrappers[0].imageProvider.basePath;
    this->generate(*vm);
    ASSERT_EQ(collections.size(), 1) << "same prompt, same picture object";
    ASSERT_EQ(collections[0].imageWrappers.size(), 2);
    EXPECT_EQ(collections[0].imageWrappers[1].imageProvider.basePath, first) << "newest first";
    EXPECT_EQ(this->textParts(this->server.records()[0]).value("seed"), "1234");
    EXPECT_EQ(this->textParts(this->server.records()[1]).value("seed"), "1234");

    // A changed prompt opens a collection in front; a seed that is not fixed is drawn anew.
    vm->detailObjectManager.detailObject.prompt = QStringLiteral("a harbour");
    // The old seed of 1234 stays in the detail object; only the flag changes, so the request must
    // carry a drawn seed instead of the stored one.
    vm->detailObjectManager.detailObject.isFixedSeed = false;
    this->generate(*vm);
    ASSERT_EQ(collections.size(), 2);
    EXPECT_EQ(this->promptOf(collections[0].imageWrappers[0]), "a harbour");
    EXPECT_EQ(this->promptOf(collections[1].imageWrappers[0]), "a lighthouse");
    // A missing or unreadable seed converts to 0, so the lower bound of 1 catches that as well.
    // The upper bound keeps the seed within a signed 64-bit integer.
    const quint64 drawn = this->textParts(this->server.records()[2]).value("seed").toULongLong();
    EXPECT_NE(drawn, 1234u);
    EXPECT_GE(drawn, 1u);
    EXPECT_LE(drawn, quint64(std::numeric_limits<qint64>::max()));

    // A new picture opens one too.
    vm->detailObjectManager.detailObject.image = this->picture(64, 48);
    // The prompt is still the harbour one, so only the picture can account for the third
    // collection.
    this->generate(*vm);
    EXPECT_EQ(collections.size(), 3);

    const auto events = TypeParam::ViewModel::requestEvents();
    EXPECT_EQ(this->generateMoreTouchPoints(),
              (QStringList{events.firstTouchPoint, events.laterTouchPoint, events.laterTouchPoint, events.laterTouchPoint}));
    // The edits above were made to detailObject alone, so the two match only because a successful
    // run brings originalObject up to date.
    EXPECT_EQ(vm->detailObjectManager.originalObject, vm->detailObjectManager.detailObject);
}

// A run that fails, whether before sending or by the server's answer, leaves isFirstCall set and
// adds no collection, so the next attempt is again logged as a first one.
TYPED_TEST(ResultViewModelsTest, AFailedFirstRunStaysTheFirst)
{
    struct Case {
        const char* name;
        std::function<void(typename TestFixture::Detail&)> arrange;
        OrnivelError error;
        bool sends;
    };
    // Each entry prepares one way to fail, the error it must give and whether a request reaches
    // the server. The service's own text is passed on as the error message.
    const Case cases[] = {
        {"offline", [](auto&) { Reachability::setTestOverride(false); }, OrnivelError::InternetNotAvailable(), false},
        {"a service error text",
         [this](auto&) { this->server.enqueue(TypeParam::endpoint, Reply::text("Prompt rejected", 400)); },
         OrnivelError::custom("Prompt rejected"), true},
        {"a job the repository refuses", [](auto& detail) { TypeParam::spoil(detail); }, OrnivelError::ResponseError(), false},
    };
    for (const Case& c : cases) {
        this->server.clearRecords();
        // Undoes the offline case, which would otherwise make the later cases fail for the wrong
        // reason.
        Reachability::setTestOverride(true);
        typename TestFixture::Screen screen;
        auto detail = TypeParam::job(QStringLiteral("a lighthouse"));
        // Must come before viewModel(), which is given a copy of the detail; spoiling it
        // afterwards would not touch the job that runs.
        c.arrange(detail);
        auto vm = this->viewModel(detail, screen);
        this->generate(*vm);
        EXPECT_EQ(vm->error.value(), c.error) << c.name;
        EXPECT_EQ(this->server.records().size(), c.sends ? 1 : 0) << c.name;
        EXPECT_TRUE(vm->isFirstCall) << c.name;
        EXPECT_TRUE(screen.component.data.imageCollections().isEmpty()) << c.name;
    }
    const auto events = TypeParam::ViewModel::requestEvents();
    // The SDK log is not cleared between cases, so it holds one event for each of the three,
    // including the two that sent nothing.
    EXPECT_EQ(this->generateMoreTouchPoints(), QStringList(3, events.firstTouchPoint));
}

// Here the server does deliver a picture, but it cannot be stored or has no screen to go to.
// Unlike a failure, the run counts as done: no error, one request, and isFirstCall cleared.
TYPED_TEST(ResultViewModelsTest, AResultThatIsNotKeptStillEndsTheRun)
{
    struct Case {
        const char* name;
        bool fullDisk;     // the result cannot be stored: shown from memory, said, never sent again
        bool screenGone;   // nobody to show it to: nothing
    };
    const Case cases[] = {{"a result that cannot be stored", true, false}, {"a result after the screen went", false, true}};
    for (const Case& c : cases) {
        this->server.clearRecords();
        auto screen = std::make_unique<typename TestFixture::Screen>();
        auto detail = TypeParam::job(QStringLiteral("a lighthouse"));
        auto vm = this->viewModel(detail, *screen);
        // Makes the job differ from the one the view model was built with, so the later comparison
        // with originalObject shows that the run updated it.
        vm->detailObjectManager.detailObject.prompt = QStringLiteral("a harbour");
        {
            // Lives only in this block, which covers the whole run, so the limit is gone before
            // the checks below.
            std::optional<FileSizeLimit> full;
            if (c.fullDisk) ASSERT_TRUE(full.emplace(20).isActive());
            this->finish(*vm, [&] {
                vm->generate();
                // Destroyed right after the request is started and before finish() begins to wait,
                // so the run has to end without its delegate.
                if (c.screenGone) screen.reset();
            });
        }
        EXPECT_EQ(vm->error.value(), std::nullopt) << c.name << ": no failed processing, so no Try Again";
        EXPECT_EQ(this->server.records().size(), 1) << c.name;
        EXPECT_FALSE(vm->isFirstCall) << c.name;
        EXPECT_EQ(vm->detailObjectManager.originalObject, vm->detailObjectManager.detailObject) << c.name;
        // The notice belongs to the storage failure alone; a missing screen sets none.
        EXPECT_EQ(vm->notKept.value().has_value(), c.fullDisk) << c.name;
        if (!screen) continue;
        const QList<ImagesCollectionData> collections = screen->component.data.imageCollections();
        ASSERT_EQ(collections.size(), 1) << c.name;
        ASSERT_EQ(collections[0].imageWrappers.size(), 1) << c.name;
        const QString path = collections[0].imageWrappers[0].imageProvider.processedImagePath;
        // The path leads to a picture although its file could not be written, so the collection
        // entry still works.
        EXPECT_TRUE(vm->localImagesManager->retrieveImage(path).has_value()) << c.name << ": shown from memory";
        EXPECT_TRUE(vm->notKept.value()->reason.contains(path)) << vm->notKept.value()->reason.toStdString();
    }
}

TYPED_TEST(ResultViewModelsTest, UpscaleAndFaceFixFailuresReadAsFailedProcessing)
{
    typename TestFixture::Screen screen;
    auto vm = this->viewModel(TypeParam::job(QStringLiteral("a lighthouse")), screen);

    Reachability::setTestOverride(false);
    this->finish(*vm, [&] { vm->enhance(this->picture(16, 16)); });
    EXPECT_TRUE(vm->isEnhance);
    // Generating offline gives InternetNotAvailable, while an upscale or a face fix offline gives
    // ResponseError.
    EXPECT_EQ(vm->error.value(), OrnivelError::ResponseError()) << "offline upscale";

    // Cleared so that the wait below ends on the face fix's error and not on the one left by the
    // upscale.
    vm->error = std::nullopt;
    screen.dialog.emplace();
    vm->faceFix(portrait());
    // The face fix is followed by its error here and by the screen's calls further down, not by
    // finish(), which watches the processing flag.
    ASSERT_TRUE(runUntil([&] { return vm->error.value().has_value(); }, 20000));
    EXPECT_EQ(vm->error.value(), OrnivelError::ResponseError()) << "offline face fix";

    // Online: an upscale reaches the screen; a picture without a face is not an error.
    Reachability::setTestOverride(true);
    vm->error = std::nullopt;
    this->finish(*vm, [&] { vm->enhance(this->picture(16, 16)); });
    // The list has not been cleared since the screen was made, so this also shows that neither
    // offline failure called a recorded method.
    EXPECT_EQ(screen.calls, QStringList{"enhanceDidFinish"});
    screen.calls.clear();
    vm->faceFix(this->picture(320, 240));
    ASSERT_TRUE(runUntil([&] { return !screen.calls.isEmpty(); }, 20000));
    // The bool is formatted as a number, so the trailing 0 means no face was found.
    EXPECT_EQ(screen.calls, QStringList{"faceDetectionDidFinish:0"});
    EXPECT_FALSE(vm->error.value().has_value());
}

// The screen outlives the view model here, so a reply handled by mistake would show up in its
// collections.
TYPED_TEST(ResultViewModelsTest, AReplyAfterTheViewModelIsGoneIsDropped)
{
    typename TestFixture::Screen screen;
    auto vm = this->viewModel(TypeParam::job(QStringLiteral("a lighthouse")), screen);
    vm->generate();
    // Drops the test's only reference while the request is under way.
    vm.reset();
    // Sent, answered and handed back: the transport has nothing running any more.
    ASSERT_TRUE(runUntil([&] { return this->server.records().size() == 1 && this->session->runningCount() == 0; }, 20000));
    EXPECT_TRUE(screen.component.data.imageCollections().isEmpty());
}
