/*
 * Turns a face name such as "Gilroy-SemiBold" into a QFont by matching it against the families
 * Qt's font database lists. A lookup registers the bundled files first, splits the name at its
 * last dash, and compares family and style in a squeezed form. When no family matches,
 * namedOrSystem falls back to the system font at the weight the name carries.
 */
#include "platform/kit/base/Fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace ornivel {

namespace {

struct WeightName {
    const char* name;
    QFont::Weight weight;
};

constexpr WeightName kWeights[] = {
    {"thin", QFont::Thin},       {"hairline", QFont::Thin},    {"extralight", QFont::ExtraLight},
    {"ultralight", QFont::ExtraLight}, {"light", QFont::Light}, {"regular", QFont::Normal},
    {"book", QFont::Normal},     {"medium", QFont::Medium},    {"semibold", QFont::DemiBold},
    {"demibold", QFont::DemiBold}, {"bold", QFont::Bold},      {"extrabold", QFont::ExtraBold},
    {"ultrabold", QFont::ExtraBold}, {"heavy", QFont::Black},  {"black", QFont::Black},
};

// Both sides of a comparison go through this, so "Semi Bold", "semi-bold" and "SemiBold" all
// become "semibold". Names in kWeights must be written in that form to match.
QString squeezed(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('_')) out.append(c.toLower());
    return out;
}

std::optional<QFont::Weight> weightNamed(const QString& name)
{
    const QString key = squeezed(name);
    for (const auto& w : kWeights)
        if (key == QLatin1String(w.name)) return w.weight;
    return std::nullopt;
}

QFont sized(QFont font, double size)
{
    // Whole pixels, and at least 1, since Qt refuses a pixel size of zero or less: 0.3 gives 1,
    // 16.5 gives 17.
    font.setPixelSize(qMax(1, qRound(size)));
    return font;
}

} // namespace

void Fonts::registerBundledFonts()
{
    // The static initialiser runs the registration once per process, even when two threads arrive
    // together.
    static const bool done = [] {
        const QDir dir(QStringLiteral(":/ornivel/fonts"));
        for (const QString& file : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
            QFontDatabase::addApplicationFont(dir.filePath(file));
        return true;
    }();
    (void)done;
}

QFont::Weight Fonts::weightOfFace(const QString& face)
{
    const int dash = face.lastIndexOf(QLatin1Char('-'));
    if (dash < 0) return QFont::Normal;
    return weightNamed(face.mid(dash + 1)).value_or(QFont::Normal);
}

std::optional<QFont> Fonts::named(const QString& face, double size)
{
    registerBundledFonts();
    QString familyPart = face;
    std::optional<QString> stylePart;
    const int dash = face.lastIndexOf(QLatin1Char('-'));
    // The dash splits the name only when a known weight follows: "Gilroy-SemiBold" gives "Gilroy"
    // and "SemiBold", while "Foo-Italic" stays whole as a family name. A dash at position 0 would
    // leave no family.
    if (dash > 0 && weightNamed(face.mid(dash + 1))) {
        familyPart = face.left(dash);
        stylePart = face.mid(dash + 1);
    }
    const QString wanted = squeezed(familyPart);
    for (const QString& family : QFontDatabase::families()) {
        if (squeezed(family) != wanted) continue;
        if (!stylePart) return sized(QFont(family), size);
        for (const QString& style : QFontDatabase::styles(family)) {
            if (squeezed(style) == squeezed(*stylePart)) return sized(QFontDatabase::font(family, style, 12), size);
        }
        // The family lists no style of that name, so the font is asked for by weight and Qt picks
        // the closest face.
        QFont font(family);
        font.setWeight(weightOfFace(face));
        return sized(font, size);
    }
    return std::nullopt;
}

QFont Fonts::namedOrSystem(const QString& face, double size)
{
    if (auto font = named(face, size)) return *font;
    return system(size, weightOfFace(face));
}

QFont Fonts::system(double size, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(weight);
    return sized(font, size);
}

} // namespace ornivel
