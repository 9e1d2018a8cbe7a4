#include "app/di/Resolver.h"
#include "ui/home/HomeViewModel.h"
#include "features/roads/text_to_image/TTISingleViewModel.h"
#include "tests/data/config/ConfigFixture.h"

using namespace ornivel;
using namespace ornivel::test;

// The input view model over the app's own readers, before and after a fetch from the stand-in.
namespace {

class TTISingleViewModelTest : public ConfigFixture {
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        container = Resolver::makeContainer();
        home = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*container));
        // Differs from the fallback model id 1, so a style of 4 in a view model can only have come
        // from the home state.
        home->defaultStyle = 4;
    }

    // The readers the job records consult, taken from the same bundle as the home state's.
    RemoteConfigReaders readers() const { return home->remoteConfigUseCases.jobReaders(); }

    void fetch(const QByteArray& document)
    {
        // The document has to be on the server before fetchRemoteConfig() asks for it.
        server.setRemoteConfig(document);
        // Cleared first, so that a success left by an earlier fetch in the same test is not taken
        // for the outcome of this one.
        home->remoteSuccess = std::nullopt;
        bool done = false;
        // An empty optional does not equal true, so neither the cleared value nor a failure sets
        // done; a failed fetch shows up as runUntil() giving up.
        auto watch = home->remoteSuccess.sink([&](const std::optional<bool>& v) { done = v == true; });
        home->fetchRemoteConfig();
        ASSERT_TRUE(runUntil([&] { return done; }));
    }

    // Declared before home and so destroyed after it: the use cases in home were built from this
    // container.
    std::unique_ptr<Container> container;
    std::shared_ptr<HomeViewModel> home;
};

} // namespace

TEST_F(TTISingleViewModelTest, DefaultsFollowRemoteConfigurationOnceThereIsOne)
{
    // Images compare by object and not by pixels, so the later check on vm.Images passes only if
    // this very picture comes through.
    const Image shared(QImage(4, 4, QImage::Format_RGB32));
    home->TextToImageDataset = QList<Image>{shared};
    struct Expected {
        qint64 model;
        bool highRes;
        std::optional<qsizetype> ratioIndex;
    };
    // Builds a new view model on each call, so each check sees the configuration as it stands
    // then. Steps, cfg, aspect ratio and style are fixed in the checks because the fetched
    // document changes none of them.
    auto check = [&](const Expected& e, const char* label) {
        TTISingleViewModel vm(*home, readers());
        EXPECT_EQ(vm.steps, 20) << label;
        EXPECT_EQ(vm.cfg, 9.5f) << label;
        EXPECT_EQ(vm.aspectRatio, "1:1") << label;
        EXPECT_EQ(vm.styleIdentifierId, 4) << label;
        EXPECT_EQ(vm.TTIDetailObject.styleIdentifierId, 4) << label;
        EXPECT_EQ(vm.modelIdentifier, e.model) << label;
        EXPECT_EQ(vm.TTIDetailObject.modelIdentifier, e.model) << label;
        EXPECT_EQ(vm.isHighResOn, e.highRes) << label;
        // The view model holds the switch as a bool, the job record as a number: 1 for on, 0 for
        // off.
        EXPECT_EQ(vm.TTIDetailObject.high_res_results, e.highRes ? 1 : 0) << label;
        EXPECT_EQ(vm.selectedAspectRatioIndex(), e.ratioIndex) << label;
        EXPECT_EQ(vm.Images.value(), QList<Image>{shared}) << label;
        EXPECT_EQ(vm.InternetStatus.value(), std::nullopt) << label;
    };

    check({1, true, std::nullopt}, "before any configuration");
    fetch(R"({"default_text_to_image_model": 7, "default_resolution_toggle": false,
              "text_to_image_aspect_ratios": [{"ratio": "16:9"}, {"id": 2, "ratio": "1:1"}, {"ratio": "9:16"}]})");
    // The default ratio "1:1" is the second of the three entries, hence index 1; the "id": 2 in
    // that entry plays no part.
    check({7, false, 1}, "after a fetch");
}

TEST_F(TTISingleViewModelTest, TheAspectRatioIsFoundOnlyInAListThatDecodesWhole)
{
    struct Case {
        const char* name;
        QByteArray ratios;
        QString aspectRatio;
        std::optional<qsizetype> index;
    };
    // The index counts positions in the list as sent. An entry without a ratio never matches but
    // keeps its place, so "4:3" after {"id": 1} is at 1, not 0. A ratio of the wrong type costs
    // the whole list, even though "4:3" stands readable at position 0.
    const Case cases[] = {
        {"listed", R"([{"ratio": "16:9"}, {"ratio": "1:1"}, {"ratio": "9:16"}])", "9:16", 2},
        {"not listed", R"([{"ratio": "16:9"}, {"ratio": "1:1"}])", "4:3", std::nullopt},
        {"an entry without ratio is passed over", R"([{"id": 1}, {"ratio": "4:3"}])", "4:3", 1},
        {"one ratio given as a number fails the list", R"([{"ratio": "4:3"}, {"ratio": 1.5}])", "4:3", std::nullopt},
    };
    for (const Case& c : cases) {
        fetch("{\"text_to_image_aspect_ratios\": " + c.ratios + "}");
        TTISingleViewModel vm(*home, readers());
        // Set after construction: the index is worked out from the current ratio when asked for,
        // not stored with the default "1:1".
        vm.aspectRatio = c.aspectRatio;
        EXPECT_EQ(vm.selectedAspectRatioIndex(), c.index) << c.name;
    }
}

TEST_F(TTISingleViewModelTest, AJobIsTakenOverWholeAndKeywordsFlowIntoIt)
{
    TTISingleViewModel vm(*home, readers());
    TextToImageDetail job;
    job.prompt = QStringLiteral("a lighthouse");
    // A job without style or model gets the defaults: style 4 from the home state, and model 1
    // because this test fetches no configuration.
    job.styleIdentifierId = std::nullopt;
    job.modelIdentifier = std::nullopt;
    job.high_res_results = 2;
    // The largest 64-bit unsigned value, which a detour through a signed or floating type would
    // change.
    job.seed = 18446744073709551615ULL;
    job.isFixedSeedEnabled = true;
    job.negative_prompt = QStringLiteral("fog");
    job.keywords = {"dusk"};
    job.negativeKeywords = {"boats"};
    job.aspect_ratio = QStringLiteral("9:16");
    // Unlike the two identifiers, missing steps are not filled in: they stay empty in the view
    // model and in the job.
    job.steps = std::nullopt;
    job.cfg = 12.0f;
    job.unclipImage = Image(QImage(8, 8, QImage::Format_RGB32));
    vm.updateDetail(job);

    EXPECT_FALSE(vm.isHighResOn);
    EXPECT_EQ(vm.TTIDetailObject.high_res_results, 0) << "any value but 1 is off";
    EXPECT_EQ(vm.styleIdentifierId, 4);
    EXPECT_EQ(vm.modelIdentifier, 1);
    EXPECT_EQ(vm.seed, job.seed);
    EXPECT_TRUE(vm.isFixSeedEnabled);
    EXPECT_EQ(vm.prompt, job.prompt);
    EXPECT_EQ(vm.negativePrompt, job.negative_prompt);
    EXPECT_EQ(vm.aspectRatio, "9:16");
    EXPECT_EQ(vm.steps, std::nullopt);
    EXPECT_EQ(vm.cfg, 12.0f);
    EXPECT_EQ(vm.unclipImage, job.unclipImage);
    EXPECT_EQ(vm.keywords.value(), job.keywords);

    // What the screen hands on is the job itself, with the defaults filled in.
    TextToImageDetail expected = job;
    // Only these three fields may differ from the job passed in; comparing whole records also
    // catches a field that was dropped on the way.
    expected.high_res_results = 0;
    expected.styleIdentifierId = 4;
    expected.modelIdentifier = 1;
    EXPECT_EQ(vm.TTIDetailObject, expected);

    // Assigning the keyword lists is enough to update the job record, with no further call; an
    // empty list clears the one there.
    vm.keywords = QList<QString>{"dusk", "mist"};
    vm.negativeKeywords = QList<QString>{};
    EXPECT_EQ(vm.TTIDetailObject.keywords, (QList<QString>{"dusk", "mist"}));
    EXPECT_TRUE(vm.TTIDetailObject.negativeKeywords.isEmpty());

    // The copy is a value: later edits of the view model leave it as it was.
    const TextToImageDetail handedOn = vm.TTIDetailObject;
    vm.keywords = QList<QString>{"night"};
    EXPECT_EQ(handedOn.keywords, (QList<QString>{"dusk", "mist"}));
}
