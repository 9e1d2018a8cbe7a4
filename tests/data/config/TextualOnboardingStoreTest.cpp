/*
 * Checks how the list of onboarding entries is loaded, saved and switched off under one key of the
 * standard DefaultsStore, where it is kept as JSON bytes. The fixture swaps in a store over a
 * temporary file and restores the previous one afterwards. Loading must tell an undecodable value
 * from an empty list, saving must give exact bytes, and switching an entry off must rewrite the
 * list only when an entry matches.
 */
#include "data/config/TextualOnboardingStore.h"

#include "data/config/UpdateTextualOnboardingUsecase.h"
#include "data/config/UserDefaultsKeys.h"
#include "platform/defaults/DefaultsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace ornivel;

namespace {

const QString key = QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures);

class TextualOnboardingStoreTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = DefaultsStore::setStandard(std::make_shared<DefaultsStore>(dir.path("defaults.json"))); }
    void TearDown() override { DefaultsStore::setStandard(m_previous); }

    static DefaultsStore& store() { return *DefaultsStore::standard(); }

    // Every field is optional, so a test can build entries that lack an id, a description or a
    // flag.
    static TextualFeatureOnboardingModel entry(std::optional<QString> id, std::optional<QString> description,
                                               std::optional<bool> enabled)
    {
        return {std::move(id), std::move(description), enabled};
    }

    ornivel::test::TempDir dir;

private:
    std::shared_ptr<DefaultsStore> m_previous;
};

} // namespace

TEST_F(TextualOnboardingStoreTest, LoadGivesNoneUnlessTheDataDecodes)
{
    // An entries value of nullopt means that loading must give none, which differs from 0, a list
    // that decodes but is empty. The text row holds valid JSON and still gives none, because it is
    // stored as text and not as data.
    struct Case { const char* name; std::optional<DefaultsValue> stored; std::optional<qsizetype> entries; };
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt},
        {"a text, not data", DefaultsValue(R"([{"feature_id": "Seed"}])"), std::nullopt},
        {"not JSON", DefaultsValue(QByteArray("[{")), std::nullopt},
        {"an object, not a list", DefaultsValue(QByteArray(R"({"feature_id": "Seed"})")), std::nullopt},
        {"a wrong type inside", DefaultsValue(QByteArray(R"([{"feature_id": 5}])")), std::nullopt},
        {"an empty list", DefaultsValue(QByteArray("[]")), 0},
        {"unknown keys and nulls", DefaultsValue(QByteArray(R"([{"feature_id": "Seed", "extra": 1, "description": null}])")), 1},
    };
    for (const Case& c : cases) {
        if (c.stored) store().set(key, *c.stored);
        else store().remove(key);
        const auto loaded = loadTextualOnboardingFeatures(key);
        // Has to be an assertion that stops the test: the size check below dereferences c.entries,
        // which is only valid when both sides hold a value.
        ASSERT_EQ(loaded.has_value(), c.entries.has_value()) << c.name;
        if (loaded) {
            EXPECT_EQ(loaded->size(), *c.entries) << c.name;
        }
    }
}

TEST_F(TextualOnboardingStoreTest, SaveWritesCompactJsonThatLoadsBack)
{
    const QList<TextualFeatureOnboardingModel> features = {
        entry("CFGScale", "Guidance \"scale\"", true),
        entry("Seed", std::nullopt, false),
        entry(std::nullopt, "carried without an id", std::nullopt),
    };
    ASSERT_TRUE(saveTextualOnboardingFeatures(features, key));
    // Compares bytes, so key order and spacing count. Fields without a value are left out and not
    // written as null: the second entry has no description, the third only a description.
    EXPECT_EQ(store().dataValue(key),
              QByteArray(R"([{"description":"Guidance \"scale\"","enable_onboarding":true,"feature_id":"CFGScale"},)"
                         R"({"enable_onboarding":false,"feature_id":"Seed"},{"description":"carried without an id"}])"));
    EXPECT_EQ(loadTextualOnboardingFeatures(key), features);
}

TEST_F(TextualOnboardingStoreTest, SwitchingOffChangesOnlyTheFirstMatchingEntry)
{
    // The rows around index 2 are near misses: an entry without an id, a second "Seed" and a
    // lowercase "seed". Switching off "Seed" must change index 2 alone.
    const QList<TextualFeatureOnboardingModel> features = {
        entry(std::nullopt, "no id", true),
        entry("CFGScale", "Guidance scale", true),
        entry("Seed", "first seed", true),
        entry("Seed", "second seed", true),
        entry("seed", "other case", true),
    };
    ASSERT_TRUE(saveTextualOnboardingFeatures(features, key));

    UpdateTextualOnboardingUsecase(nullptr).execute("Seed", false);
    QList<TextualFeatureOnboardingModel> expected = features;
    expected[2].enableOnboarding = false;
    EXPECT_EQ(loadTextualOnboardingFeatures(key), expected);

    // Works on the list the use case has just saved, so expected keeps the change at index 2 and
    // adds the one at index 1.
    setTextualOnboardingFeature("CFGScale", false);
    expected[1].enableOnboarding = false;
    EXPECT_EQ(loadTextualOnboardingFeatures(key), expected) << "descriptions and the other entries stay";
}

TEST_F(TextualOnboardingStoreTest, NothingIsStoredWithoutAListOrAMatch)
{
    // The spy is tied to the store that is current now, and it must exist before the first call to
    // catch an unwanted write.
    QSignalSpy writes(&store(), &DefaultsStore::valueChanged);
    setTextualOnboardingFeature("Seed", false);
    EXPECT_FALSE(store().contains(key));

    ASSERT_TRUE(saveTextualOnboardingFeatures({entry("Seed", std::nullopt, true)}, key));
    // The list holds only "Seed", so "Steps" finds no match and nothing may be written back, not
    // even an unchanged list.
    setTextualOnboardingFeature("Steps", false);
    store().setData(key, "not json");
    setTextualOnboardingFeature("Seed", false);
    // The two are the save and the setData call. The three switch-offs, with no list, no match and
    // undecodable data, add none.
    EXPECT_EQ(writes.count(), 2) << "only the two writes of the test itself";
    EXPECT_EQ(store().dataValue(key), QByteArray("not json"));
}
