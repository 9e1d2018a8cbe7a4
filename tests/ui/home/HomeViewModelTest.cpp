/*
 * Runs the home view model's remote configuration fetch against a test server and checks what it
 * publishes and what ends up in the stored catalogues. Each fetch test sets up the server or the
 * reachability override, subscribes to the model's values, calls fetchRemoteConfig() and pumps the
 * event loop until the awaited value arrives. Snapshots of the stored catalogues, taken before,
 * during or after a fetch, show whether the caches changed. The last two tests do without the
 * fixture and look at the starting values and at the shared instance.
 */
#include "app/di/Resolver.h"
#include "ui/home/HomeViewModel.h"
#include "platform/di/SharedContainer.h"
#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"
#include "data/storage/StoredInspiration.h"
#include "data/storage/StoredSampleAssets.h"
#include "data/storage/StoredStyle.h"
#include "tests/data/config/ConfigFixture.h"

#include <thread>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Each catalogue has one entry with its own id (1, 7, 5 and "Seed"), so a value that landed in the
// wrong catalogue would show up in the comparison.
constexpr char document[] = R"({
  "text_to_image_separated_styles": [{"id": 1, "style_name": "Watercolour"}],
  "inspirations": [{"inspiration_id": 7, "prompt": "harbour", "id": 7}],
  "generative_fill_sample_assets": [{"asset_id": 5}],
  "textual_onboarding_features": [{"feature_id": "Seed", "enable_onboarding": true}]
})";

// What the stored catalogues held at one moment.
struct Snapshot {
    QList<qint64> styles, inspirations, assets;
    QStringList onboarding;

    // Reads through the same stored loaders for each call. An entry without an id is kept as -1,
    // or as an empty string for onboarding, so it still counts in the comparison instead of
    // vanishing from it.
    static Snapshot take()
    {
        Snapshot s;
        for (const Style& style : StoredStyle::loadAll()) s.styles << style.id;
        for (const Inspiration& i : StoredInspiration::loadAll()) s.inspirations << i.id.value_or(-1);
        for (const SampleAsset& a : StoredSampleAssets::loadAll()) s.assets << a.assetId.value_or(-1);
        // No stored onboarding list and an empty one give the same snapshot, because value_or
        // turns the missing list into an empty one.
        for (const auto& f : loadTextualOnboardingFeatures(UserDefaultsKeys::textualOnboardingFeatures).value_or(
                 QList<TextualFeatureOnboardingModel>{}))
            s.onboarding << f.featureId.value_or(QString());
        return s;
    }
    // The defaulted comparison goes member by member, and the lists compare in order, so the same
    // ids in another order count as a change.
    bool operator==(const Snapshot&) const = default;
};

class HomeViewModelTest : public ConfigFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so its setup is finished before the container and the model
        // are made.
        ConfigFixture::SetUp();
        container = Resolver::makeContainer();
        model = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*container));
    }

    // Declared before the model so that it is destroyed after it; the model's use cases are built
    // from this container.
    std::unique_ptr<Container> container;
    std::shared_ptr<HomeViewModel> model;
};

} // namespace

TEST_F(HomeViewModelTest, ASuccessfulFetchRefreshesEveryCacheBeforeReportingSuccess)
{
    server.setRemoteConfig(document);
    std::optional<Snapshot> seenAtSuccess;
    QList<std::optional<bool>> status;
    // The snapshot is taken inside the callback, at the moment success is reported. Taking it
    // after the wait would also accept caches that were filled later than the report. An empty
    // optional does not equal true, so the starting value takes no snapshot.
    auto a = model->remoteSuccess.sink([&](const std::optional<bool>& v) {
        if (v == true) seenAtSuccess = Snapshot::take();
    });
    auto b = model->InternetStatus.sink([&](const std::optional<bool>& v) { status << v; });

    model->fetchRemoteConfig();
    ASSERT_TRUE(runUntil([&] { return seenAtSuccess.has_value(); }));
    EXPECT_EQ(seenAtSuccess->styles, QList<qint64>{1});
    EXPECT_EQ(seenAtSuccess->inspirations, QList<qint64>{7});
    EXPECT_EQ(seenAtSuccess->assets, QList<qint64>{5});
    EXPECT_EQ(seenAtSuccess->onboarding, QStringList{"Seed"});
    EXPECT_TRUE(model->isRmoteConfigLoaded);
    // The subscription delivers the current empty value first, and the fetch then adds true.
    EXPECT_EQ(status, (QList<std::optional<bool>>{std::nullopt, true}));

    // A second activation reports success again.
    seenAtSuccess.reset();
    // The snapshot was cleared just before; otherwise the wait would end at once on the one from
    // the first fetch.
    model->fetchRemoteConfig();
    EXPECT_TRUE(runUntil([&] { return seenAtSuccess.has_value(); }));
}

TEST_F(HomeViewModelTest, AnUndecodableValueKeepsThePreviousCache)
{
    server.setRemoteConfig(document);
    model->fetchRemoteConfig();
    ASSERT_TRUE(runUntil([&] { return model->remoteSuccess.value() == true; }));
    const Snapshot before = Snapshot::take();

    // Each of the three keys now has the wrong JSON type, a number, an object and a string in
    // place of arrays, and the onboarding key is absent. The snapshot must stay the same in all
    // four lists.
    server.setRemoteConfig(R"({"text_to_image_separated_styles": 42, "inspirations": {"id": 1},
                               "generative_fill_sample_assets": "x"})");
    int successes = 0;
    auto s = model->remoteSuccess.sink([&](const std::optional<bool>& v) { successes += v == true; });
    model->fetchRemoteConfig();
    // The sink is attached when the value is already true, so it counts one at once, and the
    // second fetch brings the count to two. Waiting for one would end before that fetch had
    // reported.
    ASSERT_TRUE(runUntil([&] { return successes == 2; }));
    EXPECT_EQ(Snapshot::take(), before);
}

TEST_F(HomeViewModelTest, AFailedFetchOnlyReportsTheFailureAndKeepsAnEarlierSuccess)
{
    const Snapshot before = Snapshot::take();
    Reachability::setTestOverride(false);
    QList<std::optional<bool>> status;
    auto b = model->InternetStatus.sink([&](const std::optional<bool>& v) { status << v; });
    model->fetchRemoteConfig();
    ASSERT_TRUE(runUntil([&] { return status.size() == 3; }));
    // Empty comes from subscribing, then the fetch publishes true, and false follows once it has
    // failed.
    EXPECT_EQ(status, (QList<std::optional<bool>>{std::nullopt, true, false}));
    // Still empty rather than false: a failure is told through InternetStatus alone.
    EXPECT_EQ(model->remoteSuccess.value(), std::nullopt);
    EXPECT_FALSE(model->isRmoteConfigLoaded);
    EXPECT_EQ(Snapshot::take(), before);

    // After a success, a failure leaves remoteSuccess as it was.
    Reachability::setTestOverride(true);
    server.setRemoteConfig(document);
    model->fetchRemoteConfig();
    ASSERT_TRUE(runUntil([&] { return model->remoteSuccess.value() == true; }));
    Reachability::setTestOverride(false);
    model->fetchRemoteConfig();
    // The successful fetch in between had set this to true again, so seeing false here means the
    // latest fetch has failed.
    ASSERT_TRUE(runUntil([&] { return model->InternetStatus.value() == false; }));
    EXPECT_EQ(model->remoteSuccess.value(), true);
}

TEST(HomeViewModel, StartsWithNoPromptLimitAndTheAdvancedSettingsReferences)
{
    auto container = Resolver::makeContainer();
    const HomeViewModel model{RemoteConfigAllCases(*container)};
    // The largest 64-bit value stands for no limit.
    EXPECT_EQ(model.promptLimit, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(model.defaultCFG, 9.5f);
    EXPECT_EQ(model.defaultSteps, 20);
    EXPECT_EQ(model.remoteSuccess.value(), std::nullopt);
}

TEST(HomeViewModel, TheSharedInstanceIsMadeOnceWhenTwoThreadsAskAtOnce)
{
    HomeViewModel* seen[2] = {nullptr, nullptr};
    // Each thread writes its own array element, and the join comes before the comparison, so the
    // two pointers are read without a race.
    std::thread other([&] { seen[1] = &HomeViewModel::shared(); });
    seen[0] = &HomeViewModel::shared();
    other.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(HomeViewModel::shared().remoteConfigUseCases.getModes,
              SharedContainer::get().resolve<GetModesProtocol>())
        << "its readers are the shared container's";
}
