/*
 * Checks StandardDefaults as a typed front over the current DefaultsStore: which key and type an
 * accessor uses, and what it gives when the stored value is missing or of another type. The
 * fixture makes a store over a temporary file the process-wide standard one, and the tests write
 * through the front or straight into the store, then compare what the two report. Both objects
 * outlive a single test, so the fixture has to undo what was changed. Tables drive the flag and
 * integer accessors, while image format, folder, theme, plain keys and failed writes have tests of
 * their own.
 */
#include "data/config/StandardDefaults.h"

#include "data/config/UserDefaultsKeys.h"
#include "platform/defaults/DefaultsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace ornivel;

namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own dir and starts
// with nothing stored.
class StandardDefaultsTest : public ::testing::Test {
protected:
    // setStandard hands back the store it replaces, which is kept so that TearDown can reinstate
    // it.
    void SetUp() override { m_previous = DefaultsStore::setStandard(std::make_shared<DefaultsStore>(path())); }
    void TearDown() override
    {
        // The theme test installs a lambda that refers to a local list. StandardDefaults is
        // shared, so leaving the lambda in place would let a later theme change write to a list
        // that no longer exists.
        StandardDefaults::shared().setThemeApplier({});
        DefaultsStore::setStandard(m_previous);
    }

    QString path() const { return dir.path("defaults.json"); }
    // Looks up the standard store on every call, so it follows a test that swaps in another store
    // halfway; a reference held across such a swap would not.
    static DefaultsStore& store() { return *DefaultsStore::standard(); }
    static StandardDefaults& defaults() { return StandardDefaults::shared(); }

    ornivel::test::TempDir dir;

private:
    std::shared_ptr<DefaultsStore> m_previous;
};

// One row per flag, holding member function pointers so that a single loop can put every accessor
// pair through the same steps.
struct BoolProperty {
    const char* key;
    bool (StandardDefaults::*get)() const;
    bool (StandardDefaults::*set)(bool);
    // What the getter must return while the key is missing or holds a value that is not a Boolean.
    bool fallback;
};

// Keys are spelled out instead of being taken from UserDefaultsKeys, so an accessor that moves to
// another key fails here. Two rows default to true, ttiaspectRatioVisible and irStrength; the rest
// default to false.
const BoolProperty boolProperties[] = {
    {"askWhenDownloading", &StandardDefaults::askWhenDownloading, &StandardDefaults::setAskWhenDownloading, false},
    {"isTosViewed", &StandardDefaults::isTosViewed, &StandardDefaults::setIsTosViewed, false},
    {"ttinegativePromptVisible", &StandardDefaults::ttinegativePromptVisible, &StandardDefaults::setTtinegativePromptVisible, false},
    {"ttiaspectRatioVisible", &StandardDefaults::ttiaspectRatioVisible, &StandardDefaults::setTtiaspectRatioVisible, true},
    {"tticfgVisible", &StandardDefaults::tticfgVisible, &StandardDefaults::setTticfgVisible, false},
    {"ttiseedVisible", &StandardDefaults::ttiseedVisible, &StandardDefaults::setTtiseedVisible, false},
    {"ttihighResVisible", &StandardDefaults::ttihighResVisible, &StandardDefaults::setTtihighResVisible, false},
    {"ttistepsVisible", &StandardDefaults::ttistepsVisible, &StandardDefaults::setTtistepsVisible, false},
    {"unclipVisible", &StandardDefaults::unclipVisible, &StandardDefaults::setUnclipVisible, false},
    {"irnegativePromptVisible", &StandardDefaults::irnegativePromptVisible, &StandardDefaults::setIrnegativePromptVisible, false},
    {"irStrength", &StandardDefaults::irStrength, &StandardDefaults::setIrStrength, true},
    {"ircfgVisible", &StandardDefaults::ircfgVisible, &StandardDefaults::setIrcfgVisible, false},
    {"irseedVisible", &StandardDefaults::irseedVisible, &StandardDefaults::setIrseedVisible, false},
    {"ipnegativePromptVisible", &StandardDefaults::ipnegativePromptVisible, &StandardDefaults::setIpnegativePromptVisible, false},
    {"ipcfgVisible", &StandardDefaults::ipcfgVisible, &StandardDefaults::setIpcfgVisible, false},
    {"ipseedVisible", &StandardDefaults::ipseedVisible, &StandardDefaults::setIpseedVisible, false},
};

// Has no fallback field because the test expects 0 for every row.
struct IntegerProperty {
    const char* key;
    qint64 (StandardDefaults::*get)() const;
    bool (StandardDefaults::*set)(qint64);
};

const IntegerProperty integerProperties[] = {
    {"whatsNewVersionToEnableOnFirstOpen", &StandardDefaults::whatsNewVersionToEnableOnFirstOpen,
     &StandardDefaults::setWhatsNewVersionToEnableOnFirstOpen},
};

} // namespace

TEST_F(StandardDefaultsTest, BooleanPropertiesKeepTheirKeyTypeAndDefault)
{
    for (const BoolProperty& p : boolProperties) {
        // The parentheses around the member access are required, since a call binds tighter than
        // the .* operator.
        EXPECT_EQ((defaults().*p.get)(), p.fallback) << p.key << " on an empty store";
        // Writes the opposite of the default, so the next read cannot pass by merely falling back.
        ASSERT_TRUE((defaults().*p.set)(!p.fallback)) << p.key;
        EXPECT_EQ((defaults().*p.get)(), !p.fallback) << p.key;
        EXPECT_EQ(store().boolValue(p.key), !p.fallback) << p.key << " is stored as a Boolean under its own name";
        // Overwrites the Boolean with another type under the same key. For a flag that defaults to
        // false, a reader that converted the text "true" would return true and fail.
        store().setText(p.key, "true");
        EXPECT_EQ((defaults().*p.get)(), p.fallback) << p.key << " holding a text reads its default";
        // The same check for integers: 1 must not count as true for a flag that defaults to false.
        store().setInteger(p.key, 1);
        EXPECT_EQ((defaults().*p.get)(), p.fallback) << p.key << " holding an integer reads its default";
    }
    // Each round leaves exactly one key behind, so the total equals the number of rows. A setter
    // that also wrote a second key would raise it, and two rows sharing a key would lower it.
    EXPECT_EQ(std::size_t(store().keys().size()), std::size(boolProperties)) << "no key but the properties' own";
}

TEST_F(StandardDefaultsTest, IntegerPropertiesKeepTheirKeyTypeAndDefault)
{
    for (const IntegerProperty& p : integerProperties) {
        EXPECT_EQ((defaults().*p.get)(), 0) << p.key;
        ASSERT_TRUE((defaults().*p.set)(2)) << p.key;
        EXPECT_EQ((defaults().*p.get)(), 2) << p.key;
        EXPECT_EQ(store().integerValue(p.key), 2) << p.key;
        // 2.0 equals the integer 2 in value but is stored as a different type, so the getter must
        // give 0 and not 2.
        store().setNumber(p.key, 2.0);
        EXPECT_EQ((defaults().*p.get)(), 0) << p.key << " holding a number reads its default";
    }
}

TEST_F(StandardDefaultsTest, ValuesLiveInTheStoreNotInTheFront)
{
    // Both values differ from what an empty store would give (true and no format), so reading them
    // back later proves that they came from the file.
    ASSERT_TRUE(defaults().setTtiaspectRatioVisible(false));
    ASSERT_TRUE(defaults().setSaveImageFormat(ImageSaveFormat::png));
    // Another process run: a new store over the same file.
    DefaultsStore::setStandard(std::make_shared<DefaultsStore>(path()));
    EXPECT_FALSE(defaults().ttiaspectRatioVisible());
    EXPECT_EQ(defaults().saveImageFormat(), ImageSaveFormat::png);
    // Changes the value behind the front's back; a copy cached by the read above would still say
    // false.
    store().setBool(UserDefaultsKeys::ttiaspectRatioVisible, true);
    EXPECT_TRUE(defaults().ttiaspectRatioVisible()) << "every read asks the store";
}

TEST_F(StandardDefaultsTest, SaveImageFormatReadsOnlyTheExactTexts)
{
    // Here read is what the plain getter gives for the stored value, and afterLaunch is what
    // ensureSaveImageFormat both returns and leaves in the store. For "JPG" the getter gives none,
    // then the ensure call returns jpg and the stored text becomes "jpg".
    struct Case { std::optional<DefaultsValue> stored; std::optional<ImageSaveFormat> read; ImageSaveFormat afterLaunch; };
    const Case cases[] = {
        {std::nullopt, std::nullopt, ImageSaveFormat::jpg},
        {DefaultsValue("jpg"), ImageSaveFormat::jpg, ImageSaveFormat::jpg},
        {DefaultsValue("png"), ImageSaveFormat::png, ImageSaveFormat::png},
        {DefaultsValue("webp"), ImageSaveFormat::webp, ImageSaveFormat::webp},
        {DefaultsValue("pdfStandard"), ImageSaveFormat::pdfStandard, ImageSaveFormat::pdfStandard},
        {DefaultsValue("pdfPrint"), ImageSaveFormat::pdfPrint, ImageSaveFormat::pdfPrint},
        {DefaultsValue("JPG"), std::nullopt, ImageSaveFormat::jpg},
        {DefaultsValue("jpeg"), std::nullopt, ImageSaveFormat::jpg},
        {DefaultsValue(" png"), std::nullopt, ImageSaveFormat::jpg},
        {DefaultsValue(qint64(1)), std::nullopt, ImageSaveFormat::jpg},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The previous row always leaves a valid text behind, so a row without a stored value has
        // to remove the key explicitly.
        if (c.stored) store().set(UserDefaultsKeys::saveImageFormat, *c.stored);
        else store().remove(UserDefaultsKeys::saveImageFormat);
        // The plain read must come before the ensure call, which replaces an unreadable value; in
        // the other order the "JPG" row would read jpg instead of none.
        EXPECT_EQ(defaults().saveImageFormat(), c.read) << "case " << i;
        EXPECT_EQ(defaults().ensureSaveImageFormat(), c.afterLaunch) << "case " << i;
        EXPECT_EQ(store().textValue(UserDefaultsKeys::saveImageFormat), rawValue(c.afterLaunch)) << "case " << i;
    }

    // The last row left "jpg" stored, so there is a key to remove here.
    ASSERT_TRUE(defaults().setSaveImageFormat(std::nullopt));
    EXPECT_FALSE(defaults().isKeyPresent(UserDefaultsKeys::saveImageFormat)) << "none removes the key";
}

TEST_F(StandardDefaultsTest, DefaultSaveImagePathIsTextOrNone)
{
    EXPECT_EQ(defaults().defaultSaveImagePath(), std::nullopt);
    // A null QString compares equal to an empty one, so what counts is that the optional holds a
    // value at all, unlike the none expected above.
    ASSERT_TRUE(defaults().setDefaultSaveImagePath(QString()));
    EXPECT_EQ(defaults().defaultSaveImagePath(), QString()) << "an empty folder name is still a text";
    ASSERT_TRUE(defaults().setDefaultSaveImagePath(QStringLiteral("Trips")));
    EXPECT_EQ(defaults().defaultSaveImagePath(), "Trips");
    store().setInteger(UserDefaultsKeys::defaultSaveImagePath, 7);
    EXPECT_EQ(defaults().defaultSaveImagePath(), std::nullopt) << "a number reads none";
    // The key still holds the integer 7 at this point, so clearing must work whatever type is
    // stored.
    ASSERT_TRUE(defaults().setDefaultSaveImagePath(std::nullopt));
    EXPECT_FALSE(defaults().isKeyPresent(UserDefaultsKeys::defaultSaveImagePath));
}

TEST_F(StandardDefaultsTest, SettingTheThemeStoresItThenReappliesIt)
{
    QList<AppTheme> applied;
    // The applier asks for the theme again instead of being handed it, so the list records what
    // was stored at the moment of each call. If the setter applied before storing, the list would
    // be system, dark instead of dark, light.
    defaults().setThemeApplier([&] { applied << defaults().appTheme(); });
    EXPECT_EQ(defaults().appTheme(), AppTheme::system);
    ASSERT_TRUE(defaults().setAppTheme(AppTheme::dark));
    EXPECT_EQ(store().integerValue("appTheme"), 2) << "kept as its number";
    ASSERT_TRUE(defaults().setAppTheme(AppTheme::light));
    EXPECT_EQ(applied, QList<AppTheme>({AppTheme::dark, AppTheme::light})) << "the applier sees the stored theme";
    // As an integer, 2 means dark; as 2.0 it must not, so the result is system.
    store().setNumber("appTheme", 2.0);
    EXPECT_EQ(defaults().appTheme(), AppTheme::system) << "a number that is no integer reads as the default";
}

TEST_F(StandardDefaultsTest, DirectKeysUseThePlainReaders)
{
    const char* booleans[] = {UserDefaultsKeys::hasSeenVariateCustomizationOnboarding, UserDefaultsKeys::hasClosedPromptHistoryOnboarding,
                              UserDefaultsKeys::isBulkSaveIntroViewed, UserDefaultsKeys::hasViewedOnboarding};
    for (const char* key : booleans) {
        EXPECT_FALSE(defaults().boolForKey(key)) << key;
        ASSERT_TRUE(defaults().setBool(key, true));
        EXPECT_TRUE(defaults().boolForKey(key)) << key;
    }

    const QString taps = UserDefaultsKeys::numberOfTimesUserClickOnBuildSaveButton;
    EXPECT_EQ(defaults().integerForKey(taps), 0);
    // Counts by reading and writing back. The missing key reads as 0, so three rounds store 1, 2
    // and 3.
    for (int i = 0; i < 3; ++i) defaults().setInteger(taps, defaults().integerForKey(taps) + 1);
    EXPECT_EQ(defaults().integerForKey(taps), 3);
    store().setText(taps, "3");
    EXPECT_EQ(defaults().integerForKey(taps), 0) << "a text is not a count";

    // The splash screen's first-launch test: missing counts as true, so it asks for presence.
    EXPECT_FALSE(defaults().isKeyPresent(UserDefaultsKeys::isFirstLoad));
    // A stored false and a missing key both read as false through boolForKey, so only isKeyPresent
    // can tell a first launch from a later one.
    ASSERT_TRUE(defaults().setBool(UserDefaultsKeys::isFirstLoad, false));
    EXPECT_TRUE(defaults().isKeyPresent(UserDefaultsKeys::isFirstLoad));
    EXPECT_FALSE(defaults().boolForKey(UserDefaultsKeys::isFirstLoad));
}

TEST_F(StandardDefaultsTest, SettersReportAFailedWrite)
{
    // A file stands where the store's folder would be: nothing can be written.
    QFile blocker(dir.path("blocked"));
    // Opening for writing creates the empty file; its path then serves as the parent folder of the
    // store's file, so that folder cannot be created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DefaultsStore::setStandard(std::make_shared<DefaultsStore>(dir.path("blocked/defaults.json")));
    EXPECT_FALSE(defaults().setIsTosViewed(true));
    EXPECT_FALSE(defaults().setSaveImageFormat(ImageSaveFormat::png));
    // A failed write must not linger in memory either: the getters still give false and none, as
    // if the setters had never been called.
    EXPECT_FALSE(defaults().isTosViewed());
    EXPECT_EQ(defaults().saveImageFormat(), std::nullopt);
}
