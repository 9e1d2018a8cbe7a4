/*
 * Checks how colour text is read into a QColor, and how the palette's named colours agree with the
 * bundled JSON table they are looked up in. The hex test is a pure table of inputs and expected
 * channels. The palette tests go through the UIColor accessors and the single ColorCatalog they
 * draw on, which lives as long as the process. The last test swaps that catalog's contents for a
 * table of one entry, so it has to load the bundled table again before it ends, or later tests
 * would miss their colours.
 */
#include "platform/core/Diagnostics.h"
#include "platform/kit/base/ColorCatalog.h"
#include "ui/style/UIColor.h"

#include <QFile>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace ornivel {
namespace {

// Channels are given in the order red, green, blue, alpha, each 0 to 255, although eight-digit
// text carries its alpha first.
struct HexCase {
    const char* text;
    int red, green, blue, alpha;
};

TEST(HexColor, ReadsTheTrimmedTextByItsLength)
{
    // The length after trimming picks the format: 3, 6 or 8 characters are read, and the other
    // lengths shown (0 and 5) give four zeros, a fully transparent colour. With three, each digit
    // is doubled, so "abc" gives AA, BB, CC. Digits read before a stop count as the low end of the
    // number: "12G" reads as 0x012, thus 0, 17, 34, and "B7 4BA" as 0x0000B7, which is blue alone.
    const HexCase cases[] = {
        {"B7B4BA", 183, 180, 186, 255},
        {"#B7B4BA", 183, 180, 186, 255},
        {"#B7B4BA#", 183, 180, 186, 255},
        {"B7B4BA ", 183, 180, 186, 255},
        {"FFF", 255, 255, 255, 255},
        {"000", 0, 0, 0, 255},
        {"F00", 255, 0, 0, 255},
        {"abc", 0xAA, 0xBB, 0xCC, 255},
        {"80FF0000", 255, 0, 0, 128},      // alpha comes first
        {"FF000080", 0, 0, 128, 255},
        {"", 0, 0, 0, 0},
        {"#", 0, 0, 0, 0},
        {"12345", 0, 0, 0, 0},
        {"GGGGGG", 0, 0, 0, 255},          // no digits read, still six characters
        {"12G", 0, 17, 34, 255},           // reading stops at G, the length counts it
        {"B7 4BA", 0, 0, 0xB7, 255},       // inner characters stay and stop the reading
    };
    for (const auto& c : cases) {
        const QColor color = UIColor::fromHex(QString::fromUtf8(c.text));
        EXPECT_EQ(color.red(), c.red) << c.text;
        EXPECT_EQ(color.green(), c.green) << c.text;
        EXPECT_EQ(color.blue(), c.blue) << c.text;
        EXPECT_EQ(color.alpha(), c.alpha) << c.text;
    }
}

TEST(Palette, BundledTableHoldsEveryEntryWithLightAndDarkValues)
{
    QFile file(QString::fromLatin1(ColorCatalog::kResourcePath));
    // The parser throws on empty input, so the test stops here when the table cannot be opened.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto table = nlohmann::json::parse(file.readAll().toStdString());
    // Each row pairs an accessor's result with the exact key in the table, where capitals matter
    // (brushRed, but GenerateBack). A colour added to the table needs a row here too, because the
    // sizes are compared below.
    const std::vector<std::pair<std::optional<Color>, const char*>> entries = {
        {UIColor::error(), "Error"}, {UIColor::errorContainer(), "ErrorContainer"},
        {UIColor::onErrorContainer(), "OnErrorContainer"}, {UIColor::onSurface(), "OnSurface"},
        {UIColor::onSurfaceHighest(), "OnSurfaceHighest"}, {UIColor::onSurfaceVariant1(), "OnSurfaceVariant1"},
        {UIColor::onSurfaceVariant2(), "OnSurfaceVariant2"}, {UIColor::outlineActive(), "OutlineActive"},
        {UIColor::outlineNonActive(), "OutlineNonActive"}, {UIColor::outlineNonActive1(), "OutlineNonActive1"},
        {UIColor::onPrimaryContainer(), "OnPrimaryContainer"}, {UIColor::primaryContainer(), "PrimaryContainer"},
        {UIColor::onPrimary(), "OnPrimary"}, {UIColor::primary(), "Primary"},
        {UIColor::primaryVariant(), "PrimaryVariant"}, {UIColor::primaryVariantInverse(), "PrimaryVariantInverse"},
        {UIColor::onSuccessContainer(), "OnSuccessContainer"}, {UIColor::successContainer(), "SuccessContainer"},
        {UIColor::surface(), "Surface"}, {UIColor::surfaceBright(), "SurfaceBright"},
        {UIColor::surfaceContainerFixed(), "SurfaceContainerFixed"}, {UIColor::surfaceContainerHigh(), "SurfaceContainerHigh"},
        {UIColor::surfaceContainerHighest(), "SurfaceContainerHighest"}, {UIColor::surfaceContainerLow(), "SurfaceContainerLow"},
        {UIColor::surfaceContainerMedium(), "SurfaceContainerMedium"}, {UIColor::onWarningContainer(), "OnWarningContainer"},
        {UIColor::warning(), "Warning"}, {UIColor::brushRed(), "brushRed"},
        {UIColor::aspectDark(), "aspectDark"}, {UIColor::generateBack(), "GenerateBack"},
        {UIColor::promptBorder(), "promptBorder"},
        {UIColor::launchBackground(), "LaunchBackground"}, {UIColor::launchCard(), "LaunchCard"},
        {UIColor::launchText(), "LaunchText"}, {UIColor::launchSecondaryText(), "LaunchSecondaryText"},
        {UIColor::launchStatusText(), "LaunchStatusText"}, {UIColor::launchAccent(), "LaunchAccent"},
        {UIColor::messageBarText(), "MessageBarText"},
    };
    for (const auto& [color, name] : entries) {
        // This must be an ASSERT: the next line dereferences the optional.
        ASSERT_TRUE(color.has_value()) << name;
        EXPECT_EQ(color->name(), QString::fromLatin1(name));
        // The table is const, and the const operator[] of nlohmann::json requires the key to
        // exist.
        ASSERT_TRUE(table.contains(name)) << name;
        EXPECT_TRUE(table[name].contains("light") && table[name].contains("dark")) << name;
    }
    // The loop proves that every row is in the table. As no name is repeated in the rows, equal
    // sizes then prove that the table holds nothing else.
    EXPECT_EQ(table.size(), entries.size());
    // Read twice, an entry is the same colour, and it follows the appearance.
    EXPECT_EQ(UIColor::onSurface(), UIColor::onSurface());
    EXPECT_NE(UIColor::onSurface()->resolved(UserInterfaceStyle::Light), UIColor::onSurface()->resolved(UserInterfaceStyle::Dark));
    // This accessor returns a plain Color, not an optional, and has no row above. Its dark value
    // is the B7B4BA of the hex cases.
    EXPECT_EQ(UIColor::messageBarBackground().resolved(UserInterfaceStyle::Dark), QColor(183, 180, 186));
}

TEST(Palette, MissingColoursAreAbsentOrLoggedOneByOne)
{
    ColorCatalog& catalog = ColorCatalog::shared();
    const QString resource = QString::fromLatin1(ColorCatalog::kResourcePath);
    // Loading must replace the earlier entries, not add to them: Warning is in the bundled table,
    // yet has to be absent below.
    ASSERT_TRUE(catalog.load(R"({"Error": {"light": "#B3261E", "dark": "#F2B8B5"}})"));
    QStringList lines;
    // The sink writes to a local list by reference, so it is taken out again before that list
    // goes.
    Diagnostics::setSink([&](const QString& line) { lines << line; });

    EXPECT_FALSE(UIColor::namedColor(QStringLiteral("Warning")).has_value());
    EXPECT_TRUE(UIColor::namedColor(QStringLiteral("Error")).has_value());
    EXPECT_FALSE(UIColor::namedColor(QStringLiteral("error")).has_value()); // names are case-sensitive
    const Color fallback = UIColor::requiredNamedColor(QStringLiteral("aspectDark"));
    EXPECT_TRUE(fallback.resolved(UserInterfaceStyle::Light).isValid());
    // One line in all shows that the two failed lookups through namedColor stayed silent and only
    // requiredNamedColor reported its miss. The ASSERT also guards the call to first() below.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("From Func requiredNamedColor: "))) << lines.first().toStdString();

    Diagnostics::setSink({});
    ASSERT_TRUE(catalog.loadFile(resource));
}

} // namespace
} // namespace ornivel
