/*
 * Checks where configuration values come from at each stage: compiled fallbacks before the service
 * is reached, then the fetched document, then bundled defaults or the cached catalogues where a
 * key gives nothing usable. Most tests set a document or queue a reply on the server, run fetch()
 * on a repository and compare what the readers give with the shared tables. The
 * remote-configuration client, the defaults and the database are process-wide and replaced per
 * test by the fixture, so repositories made in one test share them.
 */
#include "tests/data/config/ConfigFixture.h"
#include "tests/data/config/ReaderTables.h"

#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"
#include "data/storage/StoredInspiration.h"
#include "data/storage/StoredSampleAssets.h"
#include "data/storage/StoredStyle.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Json.h"

#include <QFile>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

class RemoteConfigRepositoryTest : public ConfigFixture {
protected:
    // One entry in each cached catalogue, told apart from the remote ones by its id.
    void seedCache()
    {
        // The ids 900 to 902 do not occur in the remote documents used below, so an id alone tells
        // which source answered. The entries go into the database the fixture installed.
        Style style;
        style.id = 900;
        style.style_name = "Cached style";
        // A fatal assertion in a helper ends only the helper, not the test that called it.
        ASSERT_TRUE(StoredStyle::replaceAll({style}));
        Inspiration inspiration;
        inspiration.id = 901;
        inspiration.prompt = "cached inspiration";
        ASSERT_TRUE(StoredInspiration::replaceAll({inspiration}));
        SampleAsset asset;
        asset.assetId = 902;
        ASSERT_TRUE(StoredSampleAssets::replaceAll({asset}));
    }

    static void expectCachedCatalogues(const Repository& repository, const char* when)
    {
        const QList<Style> styles = GetTTIStyles(repository).execute();
        // Fatal because first() must not be called on an empty list.
        ASSERT_EQ(styles.size(), 1) << when;
        EXPECT_EQ(styles.first().id, 900) << when;
        EXPECT_EQ(styles.first().style_name, "Cached style") << when;
        const QList<Inspiration> inspirations = GetInspirations(repository).execute();
        ASSERT_EQ(inspirations.size(), 1) << when;
        EXPECT_EQ(inspirations.first().id, 901) << when;
        const QList<SampleAsset> assets = GetGenerativeFillSampleAssets(repository).execute();
        ASSERT_EQ(assets.size(), 1) << when;
        EXPECT_EQ(assets.first().assetId, 902) << when;
    }

    static void storeOnboarding(const QByteArray& json)
    {
        // The bytes are stored as given, without encoding a list first, so a test can also store
        // data that does not decode.
        ASSERT_TRUE(DefaultsStore::standard()->setData(UserDefaultsKeys::textualOnboardingFeatures, json));
    }

    static QStringList onboardingIds(const Repository& repository)
    {
        QStringList ids;
        const auto features = GetTextualOnboardingFeature(repository).execute();
        // The marker keeps a reader that gave no value apart from one that gave an empty list.
        if (!features) return {QStringLiteral("<none>")};
        // A feature without an id adds an empty string, so the number of features still shows.
        for (const auto& feature : *features) ids << feature.featureId.value_or(QString());
        return ids;
    }
};

// Every scalar key with a value unlike its compiled one, and a small valid document for every
// JSON key.
const QByteArray fullDocument = R"({
  "default_text_to_image_model": 4, "default_resolution_toggle": false, "default_image_remix_model": 12,
  "default_image_remix_mode": "depth", "image_remix_modes_prompt": "Pick a mode",
  "enable_general_onboarding": true, "enable_interactive_onboarding": "yes", "enable_textual_onboarding": 1,
  "Show_promptHistory_onboarding": "true", "taps_to_show_variate_onboarding": "8",
  "processing_dialogue_cross": 45, "processing_failed": 200,
  "text_to_image_separated_models": [{"id": 4, "name": "Lumen XL", "loadingtimer": 20}],
  "text_to_image_separated_styles": [{"id": 1, "style_name": "Watercolour"}, {"id": 2}],
  "image_remix_separated_models": [{"id": 12}],
  "image_remix_separated_styles": [],
  "text_to_image_aspect_ratios": [{"id": 1, "ratio": "1:1", "width": 512, "height": 512}],
  "image_remix_new_aspect_ratios": [{"id": 1, "ratio": "4:5"}],
  "image_remix_new_modes": [{"displayName": "Depth", "parameter": "depth"}],
  "inspirations": [{"inspiration_id": 7, "prompt": "harbour", "seed": 18446744073709551615, "id": 7}],
  "generative_fill_sample_assets": [{"asset_id": 5}],
  "outpaint_sample_assets": [{"asset_id": 6, "dotted_thumb": "samples/o.png"}],
  "Prompt_Generator_Demo_images": [{"prompt": "a lighthouse", "demo_image": "prompts/1.png"}],
  "profanity_list": {},
  "negative_prompt_tags": {"data": [{"name": "Quality", "tags": ["blurry"]}]},
  "keywords": {"data": []},
  "random_prompts": {"paragraphs": [{"text": "a fox"}]},
  "Gallery_Keywords": {"keyword_list": ["animals"]},
  "features_in_whats_new": [{"feature_title": "Outpaint", "enable_upon_app_open": true}],
  "all_tutorials": [{"featureName": "Remix", "tutorials": []}],
  "all_features_main_GIFs_thumbs": [{"feature_id": 3, "home_screen_enabled": true}],
  "communities_on_homescreen": [{"Name": "Makers", "Url": "https://example.org"}],
  "textual_onboarding_features": [{"feature_id": "Seed", "enable_onboarding": true}]
})";

} // namespace

TEST_F(RemoteConfigRepositoryTest, OfflineBeforeAnyFetchEveryReaderGivesItsFallback)
{
    seedCache();
    // Even an activated copy left on the device by an earlier run is not read before the
    // repository has reached the service.
    server.setRemoteConfig(fullDocument);
    // The client is driven directly, without a repository, because a repository that had fetched
    // would already hold the service.
    auto client = RemoteConfig::shared();
    // With no minimum interval the fetch goes out to the server at once.
    client->setConfigSettings({.minimumFetchInterval = 0, .fetchTimeout = 5});
    bool activated = false;
    client->fetch([&](RemoteConfigFetchStatus, std::optional<PlatformError>) {
        // Activation is started from the fetch's completion, since it needs the fetched document
        // to be there.
        client->activate([&](bool, std::optional<PlatformError>) { activated = true; });
    });
    ASSERT_TRUE(runUntil([&] { return activated; }));
    // Forgets the request made for the preparation, so that the check for no records below covers
    // only the repository's own behaviour.
    server.clearRecords();

    // Must come after the preparation above, which needs the network.
    Reachability::setTestOverride(false);
    const auto repository = makeRepository();
    const FetchReport report = fetch(repository);
    EXPECT_EQ(report.activationCalls, 1);
    EXPECT_TRUE(report.activationBeforeReturn) << "the offline report comes before the call returns";
    // Offline leaves success empty, while a fetch that was tried and failed reports false. A
    // caller can tell the two apart.
    EXPECT_EQ(report.success, std::nullopt);
    EXPECT_EQ(report.error, OrnivelError::InternetNotAvailable());
    EXPECT_TRUE(report.fetchCalls.isEmpty());
    // As long as this is null the readers have no service to ask, which is why the activated
    // document does not show in the values below.
    EXPECT_EQ(repository->remoteConfig(), nullptr);
    EXPECT_TRUE(server.records().isEmpty());

    for (const ScalarReader& reader : scalarReaders())
        EXPECT_EQ(reader.read(repository), reader.compiled) << reader.key;
    for (const OptionalReader& reader : optionalReaders())
        EXPECT_FALSE(reader.present(repository)) << reader.key;
    expectCachedCatalogues(repository, "offline");
}

TEST_F(RemoteConfigRepositoryTest, OnlineValuesComeFromTheService)
{
    seedCache();
    server.setRemoteConfig(fullDocument);
    const auto repository = makeRepository();
    const FetchReport report = fetch(repository);
    EXPECT_EQ(report.fetchCalls, QList<bool>{true});
    EXPECT_EQ(report.activationCalls, 1);
    EXPECT_FALSE(report.activationBeforeReturn);
    EXPECT_EQ(report.success, true);
    EXPECT_EQ(report.error, std::nullopt);
    EXPECT_NE(repository->remoteConfig(), nullptr);

    // Follows the row order of scalarReaders(). Several values are supplied in another form than
    // they are read: "yes", 1 and "true" all give true, the text "8" gives 8, and the whole
    // numbers 45 and 200 come back as doubles.
    const QVariant expected[] = {qint64(4), false, qint64(12), QString("depth"), QString("Pick a mode"), true, true,
                                 true, true, qint64(8), 45.0, 200.0};
    const QList<ScalarReader> readers = scalarReaders();
    for (int i = 0; i < readers.size(); ++i)
        EXPECT_EQ(readers[i].read(repository), expected[i]) << readers[i].key;
    EXPECT_EQ(GetTapsRequiredToShowBulkSavingOnboarding(repository).execute(), 8) << "one key moves both tips";
    for (const OptionalReader& reader : optionalReaders())
        EXPECT_TRUE(reader.present(repository)) << reader.key;

    EXPECT_EQ(GetTTIModels(repository).execute()->first().name, "Lumen XL");
    EXPECT_EQ(GetTTIStyles(repository).execute().size(), 2) << "the remote styles, not the cached one";
    EXPECT_EQ(GetIRStyles(repository).execute(), QList<Style>{}) << "an empty list is a list";
    // This is the largest unsigned 64-bit number, 2^64 - 1. It fits neither a qint64 nor, exactly,
    // a double, so the seed has to stay unsigned all the way from the JSON text.
    EXPECT_EQ(GetInspirations(repository).execute().first().seed, 18446744073709551615ULL);
    EXPECT_EQ(GetGenerativeFillSampleAssets(repository).execute().first().assetId, 5);
    EXPECT_EQ(GetExplicitWords(repository).execute()->banned_words, std::nullopt) << "no word list: nothing flagged";
    EXPECT_EQ(GetPhotoSourceSearchTags(repository).execute()->keywordList, QStringList{"animals"});
    EXPECT_EQ(GetToolsUsecase(repository).execute()->first().feature_id, 3);
    EXPECT_EQ(onboardingIds(repository), QStringList{"Seed"});
}

// Serves one key at a time and asks all readers after each fetch: 18 documents read by 18 readers
// give 324 checks. A reader bound to the wrong key fails twice, once by finding nothing and once
// by finding another's value.
TEST_F(RemoteConfigRepositoryTest, EachJsonReaderReadsItsOwnKey)
{
    const json::Value full = json::parse(fullDocument).value();
    // One repository serves all rounds, so this also shows that an activation replaces the whole
    // earlier document. A key left over from the round before would make its reader present again.
    const auto repository = makeRepository();
    for (const OptionalReader& reader : optionalReaders()) {
        json::Value document = json::Value::object();
        document[reader.key] = full[reader.key];
        server.setRemoteConfig(json::encode(document).value());
        ASSERT_EQ(fetch(repository).success, true) << reader.key;
        // The keys are compared as text; comparing the const char pointers themselves would
        // compare addresses.
        for (const OptionalReader& other : optionalReaders())
            EXPECT_EQ(other.present(repository), QLatin1String(other.key) == QLatin1String(reader.key))
                << reader.key << " alone, read by the reader of " << other.key;
    }
}

TEST_F(RemoteConfigRepositoryTest, ValuesThatDoNotDecodeGiveNoneOrTheCachedCopy)
{
    seedCache();
    // A number decodes as neither a list nor an object.
    json::Value document = json::Value::object();
    for (const OptionalReader& reader : optionalReaders()) document[reader.key] = 42;
    // The three cached catalogues are not in the table, so their keys are added by hand.
    for (const char* key : {"text_to_image_separated_styles", "inspirations", "generative_fill_sample_assets"})
        document[key] = 42;
    server.setRemoteConfig(json::encode(document).value());
    const auto repository = makeRepository();
    // The document is valid JSON, so the fetch succeeds; the failure shows only when a reader
    // decodes its value.
    ASSERT_EQ(fetch(repository).success, true);

    for (const OptionalReader& reader : optionalReaders())
        EXPECT_FALSE(reader.present(repository)) << reader.key;
    expectCachedCatalogues(repository, "undecodable");
}

TEST_F(RemoteConfigRepositoryTest, CachedCataloguesFallBackOnlyWhenTheValueFails)
{
    seedCache();
    // An empty styles text means that the key is left out of the document, and firstId is not
    // looked at when no entries are expected.
    struct Case { const char* name; QByteArray styles; int expectedCount; qint64 firstId; };
    // The value of the "not JSON" case is a quoted string whose text is a broken list. The
    // document around it stays valid, so the fetch succeeds and only decoding the styles fails.
    // With "four" as an id the good entry 3 is lost too, and the cached style 900 is given
    // instead.
    const Case cases[] = {
        {"valid list", R"([{"id": 3}, {"id": 4}])", 2, 3},
        {"empty list", "[]", 0, 0},
        {"one bad entry fails the whole list", R"([{"id": 3}, {"id": "four"}])", 1, 900},
        {"not JSON", R"("[{\"id\": 3")", 1, 900},
        {"missing key", "", 1, 900},
    };
    // The cache is seeded once for all cases. The later ones still expect style 900 after a valid
    // remote list was read, so reading a remote list must not write to the cache.
    for (const Case& c : cases) {
        server.setRemoteConfig(c.styles.isEmpty() ? QByteArray("{}") : "{\"text_to_image_separated_styles\": " + c.styles + "}");
        const auto repository = makeRepository();
        ASSERT_EQ(fetch(repository).success, true) << c.name;
        const QList<Style> styles = GetTTIStyles(repository).execute();
        ASSERT_EQ(styles.size(), c.expectedCount) << c.name;
        // first() must not be called for the empty list, which is a valid remote answer and does
        // not bring the cached style back.
        if (c.expectedCount > 0) {
            EXPECT_EQ(styles.first().id, c.firstId) << c.name;
        }
    }
}

TEST_F(RemoteConfigRepositoryTest, KeysWithoutAUsableValueReadTheCompiledFallbackAfterAFetch)
{
    struct Case { const char* name; QByteArray document; };
    // For the two time-outs a number can still be unusable: 0, -30, 0.5 and "-0.1" are all below
    // one second, so the readers give 60 and 120 instead. The document with no usable forms leaves
    // some keys out, and those are expected to read their fallback as well.
    const Case cases[] = {
        {"no key supplied", "{}"},
        {"null values", R"({"default_text_to_image_model": null, "processing_failed": null, "enable_general_onboarding": null})"},
        {"values of no usable form", R"({"default_text_to_image_model": "first", "default_resolution_toggle": "maybe",
            "default_image_remix_model": [1], "enable_general_onboarding": "sometimes", "taps_to_show_variate_onboarding": "many",
            "processing_dialogue_cross": 0, "processing_failed": -30})"},
        {"time-outs below a second", R"({"processing_dialogue_cross": 0.5, "processing_failed": "-0.1"})"},
    };
    for (const Case& c : cases) {
        server.setRemoteConfig(c.document);
        const auto repository = makeRepository();
        ASSERT_EQ(fetch(repository).success, true) << c.name;
        // The bundled defaults hold the same values as the compiled fallbacks, so this loop cannot
        // tell which of them answered. The check of the value's source after the loop does that.
        for (const ScalarReader& reader : scalarReaders())
            EXPECT_EQ(reader.read(repository), reader.compiled) << c.name << ": " << reader.key;
    }
    // The bundled defaults were loaded: the keys read from them, not from nowhere.
    EXPECT_EQ(RemoteConfig::shared()->configValue("default_image_remix_mode").source(), RemoteConfigValue::Source::Default);

    // A number given as text is usable: "75" reads as 75.0, while 90.7 loses its fraction and
    // reads as 90.0.
    server.setRemoteConfig(R"({"processing_failed": 90.7, "processing_dialogue_cross": "75"})");
    const auto repository = makeRepository();
    ASSERT_EQ(fetch(repository).success, true);
    EXPECT_EQ(GetProcessingFailedTime(repository).execute(), 90.0) << "a fraction is cut to whole seconds";
    EXPECT_EQ(GetProcessingDialogCrossTime(repository).execute(), 75.0);
}

TEST_F(RemoteConfigRepositoryTest, FailedFetchReportsResponseErrorAndKeepsWhatWasActive)
{
    // The value 3 differs from the compiled 5 and from the 9 in the error reply below, so the
    // reading after a failure shows which of the three is in use.
    server.setRemoteConfig(R"({"taps_to_show_variate_onboarding": 3})");
    const auto repository = makeRepository();
    ASSERT_EQ(fetch(repository).success, true);

    struct Case { const char* name; Reply reply; };
    const Case cases[] = {
        {"server error", Reply::json(R"({"taps_to_show_variate_onboarding": 9})", 500)},
        {"not JSON", Reply::json("<html>", 200)},
        {"dropped", Reply::dropped()},
    };
    for (const Case& c : cases) {
        // The queued reply answers the next request to this path in place of the document set
        // above.
        server.enqueue("/remote-config", c.reply);
        const FetchReport report = fetch(repository);
        // The first callback is for a fetch that succeeded. On failure only the activation
        // callback runs, with false and the error.
        EXPECT_TRUE(report.fetchCalls.isEmpty()) << c.name;
        EXPECT_EQ(report.activationCalls, 1) << c.name;
        EXPECT_EQ(report.success, false) << c.name;
        EXPECT_EQ(report.error, OrnivelError::ResponseError()) << c.name;
        // The same repository goes through all the failures, so the value has to survive several
        // in a row, including a 500 whose body is a valid document.
        EXPECT_EQ(GetTapsRequiredToShowVariateOnboarding(repository).execute(), 3) << c.name;
    }
}

TEST_F(RemoteConfigRepositoryTest, FirstFetchFailingStillHoldsTheServiceWithItsDefaults)
{
    server.enqueue("/remote-config", Reply::text("down", 503));
    const auto repository = makeRepository();
    const FetchReport report = fetch(repository);
    EXPECT_EQ(report.error, OrnivelError::ResponseError());
    // Unlike offline, a request that was tried and failed leaves the repository holding the
    // service, so values come from the bundled defaults. Fatal because the pointer is used next.
    ASSERT_NE(repository->remoteConfig(), nullptr);
    EXPECT_EQ(repository->remoteConfig()->configValue("default_image_remix_mode"),
              RemoteConfigValue("scribble", RemoteConfigValue::Source::Default));
    // The bundled defaults hold no catalogues, so a JSON reader without a cached copy still gives
    // nothing.
    EXPECT_FALSE(GetTTIModels(repository).execute());
}

// A configuration the data folder cannot take is this machine's fault, never the network's: it is
// used for the run, and one console line says where it could not be kept.
TEST_F(RemoteConfigRepositoryTest, AnActivationThatCannotBeKeptIsUsedAndSaidOnTheConsole)
{
    // A plain file is put where the client's path needs a folder, so nothing can be written below
    // it.
    QFile blocker(dir.path("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The fixture remembers the client that was there before the test and puts that one back in
    // TearDown, so this replacement needs no undoing here.
    RemoteConfig::setShared(std::make_shared<RemoteConfig>(dir.path("blocked/remote-config.json")));
    QStringList lines;
    // The fixture's own sink is set aside so that the lines of this fetch can be looked at alone.
    const Diagnostics::Sink previous = Diagnostics::setSink([&](const QString& line) { lines << line; });

    server.setRemoteConfig(R"({"taps_to_show_variate_onboarding": 3})");
    const auto repository = makeRepository();
    const FetchReport report = fetch(repository);
    // The sink refers to the local list, so it must be put back before the function can return. It
    // is done ahead of the fatal assertion below, which would otherwise leave a dangling reference
    // behind.
    Diagnostics::setSink(previous);
    EXPECT_EQ(report.fetchCalls, QList<bool>{true});
    EXPECT_EQ(report.success, true);
    EXPECT_EQ(report.error, std::nullopt);
    EXPECT_EQ(GetTapsRequiredToShowVariateOnboarding(repository).execute(), 3);
    // Other lines may be written during the fetch; only those about keeping the configuration are
    // counted.
    const QStringList said = lines.filter("could not be kept for the next");
    ASSERT_EQ(said.size(), 1) << lines.join("\n").toStdString();
    EXPECT_TRUE(said.first().contains(dir.path("blocked"))) << said.first().toStdString();
}

TEST_F(RemoteConfigRepositoryTest, EachOfTwoFetchesInARowReportsOnceAndUnchangedStillSucceeds)
{
    server.setRemoteConfig(R"({"taps_to_show_variate_onboarding": 3})");
    const auto repository = makeRepository();
    QList<std::pair<std::optional<bool>, std::optional<OrnivelError>>> reports;
    int fetched = 0;
    // The second fetch starts without waiting for the first, so both can be under way at the same
    // time. The callbacks are called directly here because the fixture's fetch() waits for its
    // report before returning.
    for (int i = 0; i < 2; ++i) {
        repository->fetchRemoteConfig([&](bool) { ++fetched; },
                                      [&](std::optional<bool> success, std::optional<OrnivelError> error) {
                                          reports.append({success, error});
                                      });
    }
    ASSERT_TRUE(runUntil([&] { return reports.size() >= 2; }));
    // The wait above ends as soon as two reports are in. Letting the running requests finish gives
    // a surplus report the chance to arrive before the exact counts are checked.
    ASSERT_TRUE(runUntilIdle([] { return HttpSession::shared()->runningCount() > 0; }));
    EXPECT_EQ(reports.size(), 2);
    EXPECT_EQ(fetched, 2);
    for (const auto& [success, error] : reports) {
        EXPECT_EQ(success, true);
        EXPECT_EQ(error, std::nullopt);
    }
    // By now the document is active already, so this activation has nothing to change.
    EXPECT_EQ(fetch(repository).success, true) << "an activation that changes nothing succeeds too";
}

TEST_F(RemoteConfigRepositoryTest, TextualOnboardingPrefersANonEmptyStoredList)
{
    server.setRemoteConfig(R"({"textual_onboarding_features": [{"feature_id": "CFGScale"}, {"feature_id": "Seed"}]})");
    // The device counts as online, but this repository has not fetched and so holds no service.
    const auto offline = makeRepository();
    EXPECT_EQ(onboardingIds(offline), QStringList{"<none>"}) << "nothing stored, no service";
    storeOnboarding(R"([{"feature_id": "Steps", "enable_onboarding": false}])");
    // Shows that the stored list is looked up before the service: the repository that gave nothing
    // a moment ago now gives "Steps".
    EXPECT_EQ(onboardingIds(offline), QStringList{"Steps"}) << "the stored list needs no service";

    // An empty stored value means that the entry is removed, which is a different start from
    // storing an empty list.
    struct Case { const char* name; std::optional<QByteArray> stored; QStringList expected; };
    const Case cases[] = {
        {"stored list wins", QByteArray(R"([{"feature_id": "Steps", "enable_onboarding": false}])"), {"Steps"}},
        {"empty stored list is replaced", QByteArray("[]"), {"CFGScale", "Seed"}},
        {"undecodable stored data counts as empty", QByteArray("[{"), {"CFGScale", "Seed"}},
        {"nothing stored", std::nullopt, {"CFGScale", "Seed"}},
    };
    // Fetched once for all cases, since they differ only in what is stored on the device.
    const auto repository = makeRepository();
    ASSERT_EQ(fetch(repository).success, true);
    for (const Case& c : cases) {
        // The stored entry outlives a case, so each one either writes it or removes it. The last
        // case removes it, and the step after the loop relies on that: the reader then gives the
        // remote list, CFGScale and Seed, and that is what gets saved.
        if (c.stored) storeOnboarding(*c.stored);
        else DefaultsStore::standard()->remove(UserDefaultsKeys::textualOnboardingFeatures);
        EXPECT_EQ(onboardingIds(repository), c.expected) << c.name;
    }

    // What the home state does after each activation: store what the reader gives. Once a list
    // is stored, a changed remote list no longer reaches the device.
    saveTextualOnboardingFeatures(*GetTextualOnboardingFeature(repository).execute(), UserDefaultsKeys::textualOnboardingFeatures);
    server.setRemoteConfig(R"({"textual_onboarding_features": [{"feature_id": "Variate"}]})");
    ASSERT_EQ(fetch(repository).success, true);
    // The fetch succeeded and "Variate" is now the remote value, but the saved list is not empty
    // and still wins.
    EXPECT_EQ(onboardingIds(repository), QStringList({"CFGScale", "Seed"}));
}
