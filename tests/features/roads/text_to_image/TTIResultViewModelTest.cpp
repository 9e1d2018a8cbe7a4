/*
 * Drives the text-to-image result view model through requests and checks what it sent, stored,
 * logged and told the screen. Use cases come from the app's container, with the network manager
 * exchanged for the fixture's. A test builds a view model from a job, runs requests through
 * generate or finish, which wait on showProcessing, and then reads the server's records, the fake
 * screen and the SDK log. Server, log and home model are shared by all view models of one test, so
 * counts add up over its cases unless they are cleared.
 */
#include "ui/analytics/AnalyticalManager.h"
#include "app/di/Resolver.h"
#include "ui/home/HomeViewModel.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "features/roads/text_to_image/TTIResultViewModel.h"
#include "platform/sdk/AnalyticsLogger.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/features/roads/text_to_image/FakeResultScreen.h"
#include "tests/platform/sdk/SdkTestScope.h"

#include <QSet>

#include <limits>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

// The result view model over the app's own container, its transport pointed at the stand-in.
namespace {

// 2^63 - 1, held as unsigned so that it compares directly with the unsigned seeds.
constexpr auto signedMax = quint64(std::numeric_limits<qint64>::max());

TextToImageDetail job(const QString& prompt)
{
    TextToImageDetail detail;
    detail.prompt = prompt;
    return detail;
}

// For the face fix, which goes on only when it finds a face in the picture. A missing file is
// reported here and the null image is still returned.
Image portrait()
{
    const Image image = Image::fromFile(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
    EXPECT_FALSE(image.isNull()) << "fixture missing";
    return image;
}

class TTIResultViewModelTest : public GenerationServiceTest {
protected:
    void SetUp() override
    {
        GenerationServiceTest::SetUp();
        container = Resolver::makeContainer();
        // Registered before anything is resolved: with container scope, a manager resolved earlier
        // would be kept and go on being used.
        container->registerFactory<NetworkManagerProtocol>([m = manager](Container&) { return m; }, Scope::container);
        home = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*container));
    }

    std::shared_ptr<TTIResultViewModel> viewModel(TextToImageDetail detail, FakeResultScreen& screen)
    {
        Container& c = *container;
        auto vm = std::make_shared<TTIResultViewModel>(
            std::move(detail), c.require<GenerateImageFromPromptProtocol>(), c.require<GenerateImageUsingUnclipProtocol>(),
            c.require<GenerateVariationProtocol>(), c.require<EnhanceImageProtocol>(), c.require<FacefixImageProtocol>(),
            c.require<GenerateImageUsingRemixProtocol>(), c.require<LocalImagesManager>(), *home, analytics);
        // The screen is passed twice because it is both a QObject and a delegate, through two
        // separate bases. Tests declare the screen before the view model, so the view model is
        // released first.
        vm->setDelegate(&screen, &screen);
        return vm;
    }

    // Runs a request that shows the processing screen and waits until it is hidden again.
    static void finish(TTIResultViewModel& vm, const std::function<void()>& start)
    {
        // Subscribing delivers the current value at once, and that first false must not count as
        // hidden or the wait would end before the request began. The subscription is made before
        // start because a refused request can show and hide the processing screen before start
        // returns. Both variables are declared ahead of watch and therefore outlive it.
        int hidden = 0;
        bool initial = true;
        auto watch = vm.showProcessing.sink([&](bool shown) {
            if (!initial && !shown) ++hidden;
            initial = false;
        });
        start();
        // On a timeout only this helper ends; the calling test goes on with its own checks.
        ASSERT_TRUE(runUntil([&] { return hidden > 0; }, 20000));
    }

    static void generate(TTIResultViewModel& vm)
    {
        finish(vm, [&] { vm.generateArt(); });
    }

    // One entry per request since the records were last cleared, in order; a request without a
    // seed part gives an empty string, so the size still equals the number of requests.
    QStringList sentSeeds() const
    {
        QStringList seeds;
        for (const auto& record : server.records()) seeds << textParts(record).value("seed");
        return seeds;
    }

    // Each event is written as its name, followed by "@" and the touch point if it has one, as in
    // "Generate@Text_to_Image_Home". The log covers the whole test, not just the current case.
    QStringList generateEvents() const
    {
        QStringList events;
        for (const SdkLogEntry& entry : sdk.log().entries("analytics.logEvent")) {
            const auto name = entry.text("name").value_or(QString());
            const auto parameters = entry.arguments.contains("parameters") ? entry.arguments["parameters"] : json::Value();
            const QString touchPoint = parameters.is_object() && parameters.contains("touch_Point")
                                           ? QString::fromStdString(parameters["touch_Point"].get<std::string>())
                                           : QString();
            events << (touchPoint.isEmpty() ? name : name + "@" + touchPoint);
        }
        return events;
    }

    // Declared before analytics, so it is set up before the logger is made and torn down after it
    // is gone.
    SdkTestScope sdk;
    AnalyticalManager analytics{std::make_shared<AnalyticsLogger>(), [](const QString&) {}};
    std::unique_ptr<Container> container;
    std::shared_ptr<HomeViewModel> home;
};

} // namespace

TEST_F(TTIResultViewModelTest, OnlyAFixedSeedIsSentAgain)
{
    struct Case {
        const char* name;
        std::optional<quint64> seed;
        bool fixed;
        bool sameBothTimes;
    };
    const Case cases[] = {
        {"a seed that is not fixed is drawn anew", 42, false, false},
        {"a fixed seed is kept", 42, true, true},
        {"a fixed switch without seed keeps its first draw", std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        // The records outlive a case; without this the second case would find four seeds instead
        // of two.
        server.clearRecords();
        FakeResultScreen screen;
        TextToImageDetail detail = job("a lighthouse");
        detail.seed = c.seed;
        detail.isFixedSeedEnabled = c.fixed;
        auto vm = viewModel(detail, screen);
        generate(*vm);
        // The same view model again: the first run has written its seed back into the job, so only
        // the fixed switch decides whether this run keeps it.
        generate(*vm);

        const QStringList seeds = sentSeeds();
        ASSERT_EQ(seeds.size(), 2) << c.name;
        EXPECT_EQ(seeds[0] == seeds[1], c.sameBothTimes) << c.name;
        // True for the second case only. In the other two the first seed is drawn, and the chance
        // of drawing 42 from the signed range is negligible.
        EXPECT_EQ(seeds[0] == "42", c.fixed && c.seed) << c.name;
        // toULongLong gives 0 for empty or unreadable text, so this also catches a request that
        // carried no seed.
        for (const QString& seed : seeds) EXPECT_GE(seed.toULongLong(), 1u) << c.name;
        EXPECT_EQ(vm->detailObjectManager.detailObject.seed, seeds[1].toULongLong()) << c.name;
        EXPECT_EQ(vm->detailObjectManager.detailObject.isFixedSeedEnabled, c.fixed) << c.name;
    }
}

TEST_F(TTIResultViewModelTest, DrawnSeedsOfPlainAndGuidedRequestsStayWithinTheSignedRange)
{
    // With 1 as the argument only 1 can come out: the limit itself can be drawn, and 0 cannot.
    EXPECT_EQ(TTIResultViewModel::drawSeed(1), 1u);

    // Offline, every start is refused at once, so only the drawing is exercised.
    Reachability::setTestOverride(false);
    FakeResultScreen screen;
    auto plain = viewModel(job("a lighthouse"), screen);
    TextToImageDetail guidedJob = job("a lighthouse");
    // The guide picture is what turns a job into a guided request.
    guidedJob.unclipImage = picture(32, 32);
    auto guided = viewModel(guidedJob, screen);
    // Drawn over the whole unsigned range, 48 plain seeds would all stay below 2^63 once in 2^48 runs.
    bool aboveHalf = false;
    for (int i = 0; i < 48; ++i) {
        plain->generateArt();
        guided->generateArt();
        // Read without a check, which relies on generateArt storing the drawn seed even when the
        // start is then refused.
        const quint64 plainSeed = *plain->detailObjectManager.detailObject.seed;
        const quint64 guidedSeed = *guided->detailObjectManager.detailObject.seed;
        EXPECT_GE(plainSeed, 1u);
        EXPECT_GE(guidedSeed, 1u);
        EXPECT_LE(plainSeed, signedMax);
        EXPECT_LE(guidedSeed, signedMax);
        // signedMax / 2 is about 2^62, so a fair draw lands above it half the time, and 48 plain
        // draws that all stay below would happen about once in 2^48 runs.
        aboveHalf |= plainSeed > signedMax / 2;
    }
    EXPECT_TRUE(aboveHalf) << "drawn over the whole signed range, not a small part of it";
    // Confirms that the starts really were refused for being offline.
    EXPECT_EQ(plain->error.value(), OrnivelError::InternetNotAvailable());
}

TEST_F(TTIResultViewModelTest, ResultsOfOnePromptGatherAndAnEditedPromptOpensANewCollection)
{
    FakeResultScreen screen;
    auto vm = viewModel(job("a lighthouse"), screen);
    generate(*vm);
    generate(*vm);
    // Edits the job the way a user would between two runs: the changed prompt must open a new
    // collection, and the guide picture must send the request to the guided path.
    vm->detailObjectManager.detailObject.prompt = QStringLiteral("a lighthouse at dawn");
    vm->detailObjectManager.detailObject.unclipImage = picture(64, 48);
    generate(*vm);

    QStringList paths;
    for (const auto& record : server.records()) paths << record.path;
    EXPECT_EQ(paths, (QStringList{"/v1/ornivel/ios/generations", "/v1/ornivel/ios/generations",
                                  "/v1/ornivel/ios/generations/guided"}));
    // The touch point follows the view model's first call, not the prompt: only the first
    // generation counts as coming from the home screen, and the edited one is again a
    // "Generate_More".
    EXPECT_EQ(generateEvents(), (QStringList{"Generate@Text_to_Image_Home", "Generate_More@Text_to_Image_result_screen",
                                             "Generate_More@Text_to_Image_result_screen"}));

    const auto& collections = screen.component.data.imageCollections();
    // The newest collection comes first: index 0 holds the one result of the edited prompt, index
    // 1 the two of the original prompt.
    ASSERT_EQ(collections.size(), 2);
    ASSERT_EQ(collections[0].imageWrappers.size(), 1);
    ASSERT_EQ(collections[1].imageWrappers.size(), 2);
    // Each result keeps the settings it was made with, so editing the job later leaves the older
    // prompt in collections[1] untouched.
    EXPECT_EQ(collections[0].imageWrappers[0].imageSettingsProvider.as<TextToImageDetail>()->prompt, "a lighthouse at dawn");
    EXPECT_TRUE(collections[0].imageWrappers[0].imageSettingsProvider.originalImage().has_value());
    EXPECT_EQ(collections[1].imageWrappers[0].imageSettingsProvider.as<TextToImageDetail>()->prompt, "a lighthouse");
    // A result that opens a collection gives "reload" and "scroll", one that joins gives "insert".
    // The three runs open, join and open.
    EXPECT_EQ(screen.component.calls, (QStringList{"reload", "scroll", "insert", "reload", "scroll"}));
    // The bottom input is refreshed after each of the three results, the action buttons only after
    // the two that opened a collection.
    EXPECT_EQ(screen.calls, (QStringList{"refreshBottomInput", "updateActionButtons", "refreshBottomInput",
                                         "refreshBottomInput", "updateActionButtons"}));

    // Every shown result is a stored file of its own.
    QSet<QString> files;
    for (const auto& collection : collections)
        for (const auto& wrapper : collection.imageWrappers) {
            files << wrapper.imageProvider.processedImagePath;
            EXPECT_TRUE(vm->localImagesManager->retrieveImage(wrapper.imageProvider.processedImagePath).has_value());
        }
    // The set drops duplicates, so 3 means that the one and the two results all have different
    // paths.
    EXPECT_EQ(files.size(), 3);
    // After a result the edited job has become the original too, so the next run again starts from
    // two equal objects.
    EXPECT_EQ(vm->detailObjectManager.originalObject, vm->detailObjectManager.detailObject);
}

TEST_F(TTIResultViewModelTest, FailuresArePublishedAndTheNextResultStillOpensACollection)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        OrnivelError error;
    };
    const Case cases[] = {
        {"offline", [] { Reachability::setTestOverride(false); }, OrnivelError::InternetNotAvailable()},
        {"an empty reply", [this] { server.enqueue("/v1/ornivel/ios/generations", Reply{}); }, OrnivelError::noData()},
        {"a service error text", [this] { server.enqueue("/v1/ornivel/ios/generations", Reply::text("Prompt rejected", 400)); },
         OrnivelError::custom("Prompt rejected")},
    };
    for (const Case& c : cases) {
        // The offline case leaves the override at false, so each case begins by going online
        // again.
        Reachability::setTestOverride(true);
        FakeResultScreen screen;
        auto vm = viewModel(job("a lighthouse"), screen);
        // Arranged just before the first run, so that run takes the queued reply and the second
        // one gets the server's normal answer.
        c.arrange();
        generate(*vm);
        EXPECT_EQ(vm->error.value(), c.error) << c.name;
        // A failed run still uses up the first call, which is why the retry is logged as
        // "Generate_More".
        EXPECT_FALSE(vm->isFirstCall) << c.name;
        EXPECT_EQ(vm->detailObjectManager.originalObject, vm->detailObjectManager.detailObject) << c.name;
        EXPECT_TRUE(screen.component.data.imageCollections().isEmpty()) << c.name;

        // Same prompt, but there is no collection to join yet: the result opens one.
        Reachability::setTestOverride(true);
        generate(*vm);
        ASSERT_EQ(screen.component.data.imageCollections().size(), 1) << c.name;
        EXPECT_EQ(screen.component.data.imageCollections()[0].imageWrappers.size(), 1) << c.name;
    }
    // Three cases with two runs each, in one log: every new view model starts with one "Generate",
    // and its retry adds one "Generate_More".
    const QStringList events = generateEvents();
    EXPECT_EQ(events.count("Generate@Text_to_Image_Home"), 3);
    EXPECT_EQ(events.count("Generate_More@Text_to_Image_result_screen"), 3) << "a failed first generation counts";
}

TEST_F(TTIResultViewModelTest, HighResolutionChosenForOneGenerationDoesNotCarryOver)
{
    struct Case {
        bool toggleChanged;
        bool activeForSession;
        QString second;
    };
    // With the toggle untouched the job's value stays at 1. Once it was changed, the second run
    // falls back to 0 unless high resolution is active for the session. The first run sends 1 in
    // all three cases.
    const Case cases[] = {{false, false, "1"}, {true, false, "0"}, {true, true, "1"}};
    for (const Case& c : cases) {
        server.clearRecords();
        // These flags live in the home model, which all view models of the test share, so both are
        // set anew for each case.
        home->isFirstTimeToggleUpdated = c.toggleChanged;
        home->HighResActiveForSession = c.activeForSession;
        FakeResultScreen screen;
        TextToImageDetail detail = job("a lighthouse");
        detail.high_res_results = 1;
        auto vm = viewModel(detail, screen);
        generate(*vm);
        generate(*vm);
        const auto records = server.records();
        ASSERT_EQ(records.size(), 2);
        EXPECT_EQ(textParts(records[0]).value("high_res_results"), "1");
        EXPECT_EQ(textParts(records[1]).value("high_res_results"), c.second) << c.toggleChanged << c.activeForSession;
    }
}

TEST_F(TTIResultViewModelTest, FurtherRequestsOfAResultReachTheScreen)
{
    FakeResultScreen screen;
    auto vm = viewModel(job("a lighthouse"), screen);
    generate(*vm);
    const Image result = *vm->localImagesManager->retrieveImage(
        screen.component.data.imageCollections()[0].imageWrappers[0].imageProvider.processedImagePath);

    // Variations join the shown collection and carry their settings.
    const VariationData variation{QStringLiteral("a lighthouse, stormy"), std::nullopt, 0.4f};
    finish(*vm, [&] { vm->variate(result, variation); });
    finish(*vm, [&] { vm->variate(result, variation); });
    const auto& wrappers = screen.component.data.imageCollections()[0].imageWrappers;
    // One generated image and two variations. New images go to the front, so index 0 is the latest
    // variation.
    ASSERT_EQ(wrappers.size(), 3);
    EXPECT_EQ(wrappers[0].imageProvider.variationData, variation);
    EXPECT_EQ(generateEvents().count("Variate"), 1) << "logged once per run";
    // The prompt sent is the one of the variation, not the one of the job.
    EXPECT_EQ(textParts(server.records().last()).value("prompt"), "a lighthouse, stormy");

    finish(*vm, [&] { vm->enhance(result); });
    EXPECT_TRUE(vm->isEnhance);
    EXPECT_EQ(vm->imageRequestType, TTIRequestType::enhanceImage);
    ASSERT_TRUE(screen.received.has_value());
    // Twice the width and twice the height: the screen was given the enhanced image, not the one
    // that was sent.
    EXPECT_EQ(screen.received->size(), result.size() * 2);

    // A face fix runs under the screen's dialog: found, stepped, dismissed, then delivered.
    screen.dialog.emplace();
    screen.calls.clear();
    // Not run through finish: a face fix leaves showProcessing alone, so the wait is for the first
    // call to reach the screen.
    vm->faceFix(portrait());
    ASSERT_TRUE(runUntil([&] { return !screen.calls.isEmpty(); }, 20000));
    EXPECT_TRUE(screen.dialog->isFaceFound);
    ASSERT_TRUE(screen.dialog->timer);
    EXPECT_EQ(screen.dialog->timer->interval(), 1.5);
    EXPECT_TRUE(screen.dialog->timer->repeats());
    // The 1 says that the dialog had been dismissed before the image was handed over.
    EXPECT_EQ(screen.calls, QStringList{"faceFixDidFinish:dismissed=1"});
    EXPECT_EQ(server.records().last().path, "/v1/maintenance/facefix/v1");

    const qsizetype sent = server.records().size();
    screen.calls.clear();
    // A picture without a face: the screen hears that detection found nothing, and the fix ends
    // there.
    vm->faceFix(picture(320, 240));
    ASSERT_TRUE(runUntil([&] { return !screen.calls.isEmpty(); }, 20000));
    // Lets the session come to rest before the records are counted, so that a request still on its
    // way would not be missed.
    ASSERT_TRUE(runUntilIdle([&] { return session->runningCount() > 0; }));
    EXPECT_EQ(screen.calls, QStringList{"faceDetectionDidFinish:0"});
    EXPECT_EQ(server.records().size(), sent) << "nothing is sent without a face";
}

TEST_F(TTIResultViewModelTest, OfflineFurtherRequestsPublishTheirError)
{
    struct Case {
        const char* name;
        std::function<void(TTIResultViewModel&)> start;
        OrnivelError error;
        bool showsProcessing;
    };
    ImageRemixDetail remix = ImageRemixDetail::init();
    remix.prompt = QStringLiteral("a lighthouse");
    remix.image = picture(32, 32);
    remix.originalImage = remix.image;
    const Case cases[] = {
        {"enhance", [&](TTIResultViewModel& vm) { vm.enhance(picture(16, 16)); }, OrnivelError::InternetNotAvailable(), true},
        {"face fix", [&](TTIResultViewModel& vm) { vm.faceFix(portrait()); }, OrnivelError::InternetNotAvailable(), false},
        {"remix: every failure reads as failed processing", [&](TTIResultViewModel& vm) { vm.remixImage(remix); },
         OrnivelError::ResponseError(), true},
    };
    // Set once for all cases, since none of them goes back online.
    Reachability::setTestOverride(false);
    for (const Case& c : cases) {
        FakeResultScreen screen;
        auto vm = viewModel(job("a lighthouse"), screen);
        QList<bool> shown;
        auto watch = vm->showProcessing.sink([&](bool v) { shown << v; });
        c.start(*vm);
        // The error can come after start has returned, so the loop runs until it is published; the
        // check above all guards the comparison below from reading too early.
        ASSERT_TRUE(runUntil([&] { return vm->error.value().has_value(); })) << c.name;
        EXPECT_EQ(vm->error.value(), c.error) << c.name;
        // The first false is the value delivered on subscribing. Enhance and remix then show and
        // hide the processing screen, while a face fix adds nothing to the list.
        const QList<bool> expected = c.showsProcessing ? QList<bool>{false, true, false} : QList<bool>{false};
        EXPECT_EQ(shown, expected) << c.name;
        EXPECT_TRUE(screen.calls.isEmpty()) << c.name;
    }
    // Covers all three cases together: offline, no request reached the server.
    EXPECT_TRUE(server.records().isEmpty());
}
