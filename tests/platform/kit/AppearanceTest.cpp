// Light and dark: window override, change events to controllers, named colours, strings, fonts.
#include "tests/platform/kit/RecordingViewController.h"
#include "tests/support/KitScope.h"

#include "platform/kit/base/Appearance.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/base/ColorCatalog.h"
#include "platform/kit/base/Fonts.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>

using namespace ornivel;
using namespace ornivel::test;

namespace {
// Keeps the shared colour table as it was.
class ColorTableScope {
public:
    // Saves just the entries that exist now; a name without one is left out of m_saved, so the
    // destructor puts nothing back for it.
    ColorTableScope()
    {
        for (const char* name : {"Primary", "Surface", "OnSurface", "Broken"})
            if (auto e = ColorCatalog::shared().entry(name)) m_saved.insert(name, *e);
    }
    ~ColorTableScope()
    {
        // The file is loaded first and the saved entries go on top; the other way round, the
        // file's values would replace saved ones of the same name.
        ColorCatalog::shared().loadFile(QString::fromLatin1(ColorCatalog::kResourcePath));
        for (auto it = m_saved.begin(); it != m_saved.end(); ++it) ColorCatalog::shared().insert(it.key(), it.value());
    }

private:
    QHash<QString, ColorCatalog::Entry> m_saved;
};
} // namespace

TEST(Appearance, WindowStyleChangeReachesPresentedControllersWithThePreviousTraits)
{
    KitScope scope;
    auto log = std::make_shared<QStringList>();
    auto root = RecordingViewController::make("root", log);
    auto sheet = RecordingViewController::make("sheet", log);
    scope.show(root);
    root->present(sheet, false);
    // Showing and presenting may already have delivered trait changes, so the checks below compare
    // with these counts instead of with zero.
    const int rootBefore = root->traitChanges;
    const int sheetBefore = sheet->traitChanges;

    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
    EXPECT_EQ(sheet->traitCollection().userInterfaceStyle, UserInterfaceStyle::Dark);
    EXPECT_EQ(sheet->traitChanges, sheetBefore + 1);
    ASSERT_TRUE(sheet->lastPreviousTraits.has_value());
    EXPECT_EQ(sheet->lastPreviousTraits->userInterfaceStyle, UserInterfaceStyle::Light);
    EXPECT_EQ(root->traitChanges, rootBefore + 1);

    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
    EXPECT_EQ(sheet->traitChanges, sheetBefore + 1) << "the same style again is no change";

    // Unspecified follows the system, which the desktop cannot tell us: light unless set.
    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);
    EXPECT_EQ(root->traitCollection().userInterfaceStyle, UserInterfaceStyle::Light);
    Appearance::shared().setSystemStyle(UserInterfaceStyle::Dark);
    EXPECT_EQ(root->traitCollection().userInterfaceStyle, UserInterfaceStyle::Dark);
    // The system style belongs to the shared Appearance, which outlives this test, so it goes back
    // to light for the tests that follow.
    Appearance::shared().setSystemStyle(UserInterfaceStyle::Light);
}

TEST(Appearance, NamedColoursFollowTheWindowTheyAreDrawnIn)
{
    // Declared before the KitScope and so destroyed after it: the colour table is restored once
    // the scope is gone.
    ColorTableScope keep;
    ColorCatalog::shared().insert("Primary", {QColor("#6750A4"), QColor("#D0BCFF")});
    KitScope scope;
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    auto* label = new Label("Hello", root->view());
    // The label is given the named colour once; the dark value expected below has to come from the
    // window's style change, not from a second call.
    label->setTextColor(*Color::named("Primary"));
    label->show();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#6750A4"));
    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#D0BCFF"));
    EXPECT_FALSE(Color::named("NoSuchColour").has_value());
}

TEST(Appearance, LabelTextColourShowsOverABaseBackground)
{
    // A list's viewport paints with the Base role, and a label over it draws with Text.
    QWidget viewport;
    viewport.setBackgroundRole(QPalette::Base);
    viewport.resize(200, 60);
    auto* label = new Label("HHHHHHHH", &viewport);
    label->setTextColor(QColor(Qt::red));
    label->resize(200, 60);
    viewport.show();
    const QImage shot = label->grab().toImage();
    bool sawRed = false;
    // Both loops also test sawRed, so the scan ends at the first match.
    for (int y = 0; y < shot.height() && !sawRed; ++y)
        for (int x = 0; x < shot.width() && !sawRed; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The limits accept nearly pure red, so a slightly blended pixel still counts while a
            // black or white one does not.
            sawRed = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_TRUE(sawRed);
}

TEST(Appearance, ColourTableReadsHexPairsAndSkipsMalformedEntries)
{
    ColorCatalog table;
    // The load succeeds although three entries are unusable: they are dropped one by one. "Broken"
    // has a colour word instead of hex, "AlsoBroken" a bare string instead of an object, and
    // "BadDark" is dropped whole, valid light value included, because its dark one is too short.
    ASSERT_TRUE(table.load(R"({"Primary": {"light": "#6750A4", "dark": "#D0BCFF"},
                               "Scrim": {"light": "#00000066"},
                               "Broken": {"light": "purple"},
                               "AlsoBroken": "#FFFFFF",
                               "BadDark": {"light": "#FFFFFF", "dark": "#12"}})"));
    EXPECT_EQ(table.color("Primary", UserInterfaceStyle::Dark), QColor("#D0BCFF"));
    // Eight digits are read with alpha last: #00000066 is black at alpha 0x66 (102 of 255).
    // QColor's own parser takes alpha first and would make it a fully transparent blue.
    EXPECT_EQ(table.color("Scrim", UserInterfaceStyle::Dark), QColor::fromRgb(0, 0, 0, 0x66)) << "no dark value: the light one";
    EXPECT_FALSE(table.contains("Broken"));
    EXPECT_FALSE(table.contains("AlsoBroken"));
    EXPECT_FALSE(table.contains("BadDark"));
    // Valid JSON, but an array at the top where the table needs an object, so load returns false.
    EXPECT_FALSE(table.load("[1, 2]"));
    EXPECT_TRUE(table.contains("Primary")) << "a failed load keeps the table";

    // The table compiled into the app parses.
    EXPECT_TRUE(QFile::exists(ColorCatalog::kResourcePath));
    ColorCatalog bundled;
    EXPECT_TRUE(bundled.loadFile(ColorCatalog::kResourcePath));
}

TEST(Appearance, LocalizedTextFallsBackToTheKey)
{
    Localizable table;
    ASSERT_TRUE(table.load(R"({"Result": "Ergebnis", "count": 3})"));
    EXPECT_EQ(table.string("Result"), "Ergebnis");
    EXPECT_EQ(table.string("Finishing Up"), "Finishing Up");
    EXPECT_EQ(table.string("count"), "count") << "a value that is not text counts as missing";
    // Passes whether the shared table has no entry for the key or one whose text equals it.
    EXPECT_EQ(localized("Cancel"), "Cancel");
    EXPECT_TRUE(QFile::exists(Localizable::kResourcePath));
}

TEST(Appearance, FontsFallBackToTheSystemFontWithTheNamedWeight)
{
    // Relies on the machine running the test having no font of this name; the fallback checks
    // below do too.
    EXPECT_FALSE(Fonts::named("Gilroy-SemiBold", 16).has_value());
    const QFont fallback = Fonts::namedOrSystem("Gilroy-SemiBold", 16);
    // The size is set in pixels, not points; a font sized in points would return -1 here.
    EXPECT_EQ(fallback.pixelSize(), 16);
    // The weight comes from the face name's ending: "SemiBold" gives DemiBold, "Medium" gives
    // Medium, and a name without an ending gives Normal.
    EXPECT_EQ(fallback.weight(), QFont::DemiBold);
    EXPECT_EQ(Fonts::weightOfFace("Gilroy-Medium"), QFont::Medium);
    EXPECT_EQ(Fonts::weightOfFace("Gilroy"), QFont::Normal);

    const QStringList families = QFontDatabase::families();
    // A platform without font files may list no families; the check on an installed font is then
    // skipped, not failed.
    if (!families.isEmpty()) {
        const auto installed = Fonts::named(families.first(), 12);
        ASSERT_TRUE(installed.has_value());
        EXPECT_EQ(installed->family(), families.first());
    }
}

namespace {

// A named image "tick", 4 x 2 pixels at @2x, found while the object lives.
struct TickAsset {
    // GoogleTest's ASSERT macros cannot be used in a constructor, so the result of writing the
    // file is kept in saved, and each test asserts it before asking for the image.
    TickAsset()
    {
        QImage red(4, 2, QImage::Format_ARGB32);
        red.fill(Qt::red);
        saved = red.save(dir.path("tick@2x.png"));
        ImageAssets::addSearchPath(dir.path());
    }
    // Runs before the member dir is destroyed, so the path passed here is still the one that was
    // added.
    ~TickAsset() { ImageAssets::removeSearchPath(dir.path()); }
    TempDir dir;
    bool saved = false;
};

} // namespace

TEST(Appearance, NamedImagesAreDecodedOnceAndMissingOnesAreNull)
{
    const TickAsset tick;
    ASSERT_TRUE(tick.saved);
    const Image first = ImageAssets::named("tick");
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSizeF(2, 1)) << "an @2x file is drawn at half its pixel size";
    // first is still held here, which matters: an image nobody holds is let go, and a second
    // lookup would then decode a new object.
    EXPECT_TRUE(first.isSameObject(ImageAssets::named("tick")));
    EXPECT_TRUE(ImageAssets::named("noSuchImage").isNull());
    // A name that steps out of the search folder gives a null image, just as a missing one does.
    EXPECT_TRUE(ImageAssets::named("../tick").isNull());
}

// A large drawing (a result placeholder) is not kept for the whole run once no screen shows it.
TEST(Appearance, ANamedImageNothingHoldsIsLetGoAndDecodedAgainWhenAskedFor)
{
    const TickAsset tick;
    ASSERT_TRUE(tick.saved);
    // Held in an optional so that reset() can drop the only strong holder in the middle of the
    // test.
    std::optional<Image> shown = ImageAssets::named("tick");
    const Image::Weak kept(*shown);
    // The image lock() returns is a temporary that ends with this statement, so it does not keep
    // the pixels alive past the reset below.
    EXPECT_TRUE(kept.lock().isSameObject(*shown));
    shown.reset();
    EXPECT_TRUE(kept.lock().isNull()) << "the pixels went with the last holder";
    // tick still keeps its folder on the search path, so the lookup finds the file and decodes it
    // anew: 4 x 2 pixels at @2x give 2 x 1.
    EXPECT_EQ(ImageAssets::named("tick").size(), QSizeF(2, 1));
}
