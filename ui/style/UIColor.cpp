/*
 * Serves the app's palette as functions and turns hex text into colours. Two macros generate the
 * catalogue accessors: optional ones go through namedColor and may be empty, required ones go
 * through requiredNamedColor and always give a colour. Both kinds keep their first result in a
 * static, so the catalogue is asked once for each accessor. fromHex works apart from the catalogue
 * and supplies the message bar's background.
 */
#include "ui/style/UIColor.h"

#include "platform/core/Diagnostics.h"

#include <QStringView>
#include <QTextBoundaryFinder>

namespace ornivel::UIColor {

namespace {

// Each entry loads once, on its first read; function-local statics make that safe across threads.
#define ORNIVEL_OPTIONAL_ENTRY(function, assetName)                                   \
    std::optional<Color> function()                                                   \
    {                                                                                 \
        static const std::optional<Color> entry = namedColor(QStringLiteral(assetName)); \
        return entry;                                                                 \
    }

// The fallback is cached like a found colour: a missing name is logged on the accessor's first
// call, and the grey then stays for the rest of the run.
#define ORNIVEL_REQUIRED_ENTRY(function, assetName)                                   \
    Color function()                                                                  \
    {                                                                                 \
        static const Color entry = requiredNamedColor(QStringLiteral(assetName));     \
        return entry;                                                                 \
    }

// Shared by orNeutral and requiredNamedColor, so that both fallbacks look the same.
const QColor kMissingRequired(128, 128, 128);

bool isAlphanumeric(QChar c)
{
    // This follows Unicode, not just ASCII: an accented letter at either end is kept by the
    // trimming in fromHex, though hexDigit then rejects it.
    return c.isLetterOrNumber();
}

// Gives 0 to 15 for an ASCII hex digit in either case and -1 for anything else; 'b' gives 1 + 10 =
// 11.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

// The quoted name must match the catalogue's spelling, including its case: "Error" starts with a
// capital, "brushRed" does not.
ORNIVEL_OPTIONAL_ENTRY(error, "Error")
ORNIVEL_OPTIONAL_ENTRY(errorContainer, "ErrorContainer")
ORNIVEL_OPTIONAL_ENTRY(onErrorContainer, "OnErrorContainer")
ORNIVEL_OPTIONAL_ENTRY(onSurface, "OnSurface")
ORNIVEL_OPTIONAL_ENTRY(onSurfaceHighest, "OnSurfaceHighest")
ORNIVEL_OPTIONAL_ENTRY(onSurfaceVariant1, "OnSurfaceVariant1")
ORNIVEL_OPTIONAL_ENTRY(onSurfaceVariant2, "OnSurfaceVariant2")
ORNIVEL_OPTIONAL_ENTRY(outlineActive, "OutlineActive")
ORNIVEL_OPTIONAL_ENTRY(outlineNonActive, "OutlineNonActive")
ORNIVEL_OPTIONAL_ENTRY(outlineNonActive1, "OutlineNonActive1")
ORNIVEL_OPTIONAL_ENTRY(onPrimaryContainer, "OnPrimaryContainer")
ORNIVEL_OPTIONAL_ENTRY(primaryContainer, "PrimaryContainer")
ORNIVEL_OPTIONAL_ENTRY(onPrimary, "OnPrimary")
ORNIVEL_OPTIONAL_ENTRY(primary, "Primary")
ORNIVEL_OPTIONAL_ENTRY(primaryVariant, "PrimaryVariant")
ORNIVEL_OPTIONAL_ENTRY(primaryVariantInverse, "PrimaryVariantInverse")
ORNIVEL_OPTIONAL_ENTRY(onSuccessContainer, "OnSuccessContainer")
ORNIVEL_OPTIONAL_ENTRY(successContainer, "SuccessContainer")
ORNIVEL_OPTIONAL_ENTRY(surface, "Surface")
ORNIVEL_OPTIONAL_ENTRY(surfaceBright, "SurfaceBright")
ORNIVEL_OPTIONAL_ENTRY(surfaceContainerFixed, "SurfaceContainerFixed")
ORNIVEL_OPTIONAL_ENTRY(surfaceContainerHigh, "SurfaceContainerHigh")
ORNIVEL_OPTIONAL_ENTRY(surfaceContainerHighest, "SurfaceContainerHighest")
ORNIVEL_OPTIONAL_ENTRY(surfaceContainerLow, "SurfaceContainerLow")
ORNIVEL_OPTIONAL_ENTRY(surfaceContainerMedium, "SurfaceContainerMedium")
ORNIVEL_OPTIONAL_ENTRY(onWarningContainer, "OnWarningContainer")
ORNIVEL_OPTIONAL_ENTRY(warning, "Warning")
ORNIVEL_OPTIONAL_ENTRY(brushRed, "brushRed")

ORNIVEL_REQUIRED_ENTRY(aspectDark, "aspectDark")
ORNIVEL_REQUIRED_ENTRY(generateBack, "GenerateBack")
ORNIVEL_REQUIRED_ENTRY(promptBorder, "promptBorder")
ORNIVEL_REQUIRED_ENTRY(launchBackground, "LaunchBackground")
ORNIVEL_REQUIRED_ENTRY(launchCard, "LaunchCard")
ORNIVEL_REQUIRED_ENTRY(launchText, "LaunchText")
ORNIVEL_REQUIRED_ENTRY(launchSecondaryText, "LaunchSecondaryText")
ORNIVEL_REQUIRED_ENTRY(launchStatusText, "LaunchStatusText")
ORNIVEL_REQUIRED_ENTRY(launchAccent, "LaunchAccent")
ORNIVEL_REQUIRED_ENTRY(messageBarText, "MessageBarText")

#undef ORNIVEL_OPTIONAL_ENTRY
#undef ORNIVEL_REQUIRED_ENTRY

Color messageBarBackground()
{
    // Six digits, so this is read as RRGGBB: red 183, green 180, blue 186, fully opaque.
    static const Color entry = fromHex(QStringLiteral("B7B4BA"));
    return entry;
}

Color orNeutral(const std::optional<Color>& entry)
{
    return entry.value_or(Color(kMissingRequired));
}

std::optional<Color> namedColor(const QString& name)
{
    return Color::named(name);
}

Color requiredNamedColor(const QString& name)
{
    if (auto color = Color::named(name)) return *color;
    Diagnostics::log(QStringLiteral("requiredNamedColor"), QStringLiteral("the colour table has no \"%1\"").arg(name));
    return Color(kMissingRequired);
}

QColor fromHex(const QString& text)
{
    QStringView trimmed(text);
    while (!trimmed.isEmpty() && !isAlphanumeric(trimmed.front())) trimmed = trimmed.mid(1);
    while (!trimmed.isEmpty() && !isAlphanumeric(trimmed.back())) trimmed.chop(1);

    // Reads like a number scanner: an optional 0x, then hex digits up to the first other character.
    QStringView digits = trimmed;
    // Only digits loses the prefix; trimmed keeps it, so its two characters still count towards
    // the length below.
    if (digits.startsWith(u"0x", Qt::CaseInsensitive)) digits = digits.mid(2);
    quint64 value = 0;
    for (QChar c : digits) {
        const int digit = hexDigit(c);
        // Digits read so far are kept and sit at the low end: "12G456" leaves 0x12, and with its
        // length of 6 that becomes red 0, green 0, blue 18.
        if (digit < 0) break;
        // Each digit moves the earlier ones up four bits, so "1A" goes from 1 to 0x1A. Beyond 16
        // digits the top bits drop out, but a text that long ends in the default case anyway.
        value = (value << 4) | quint64(digit);
    }

    // The length counts user-perceived characters of the whole trimmed text.
    qsizetype length = 0;
    // The finder starts at position 0, so each step to a further boundary is one character; a
    // letter with a combining accent counts once. Empty text has no further boundary, which leaves
    // the length at 0.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed.toString());
    while (graphemes.toNextBoundary() != -1) ++length;

    switch (length) {
    case 3:
        // Multiplying by 17 doubles the digit, as 0xA * 17 = 0xAA, and spreads 0 to 15 over 0 to
        // 255: "F80" gives 255, 136, 0.
        return QColor::fromRgb(int((value >> 8) & 0xF) * 17, int((value >> 4) & 0xF) * 17, int(value & 0xF) * 17, 255);
    case 6:
        return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), 255);
    case 8:
        // Alpha comes from the top byte, ahead of red: "80FF0000" is red at alpha 128.
        return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF),
                               int((value >> 24) & 0xFF));
    default:
        return QColor::fromRgb(0, 0, 0, 0);
    }
}

} // namespace ornivel::UIColor
