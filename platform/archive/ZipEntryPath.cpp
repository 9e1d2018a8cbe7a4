/*
 * Turns an entry name into a list of path components, or into nothing when a rule fails. Checks on
 * the whole name come first, then it is split at slashes and each piece is checked. Names are
 * refused, not repaired: "a/./b" gives nothing instead of "a/b".
 */
#include "platform/archive/ZipEntryPath.h"

namespace ornivel {

namespace {
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

bool startsWithDriveLetter(const QString& name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':')
        && ((name.at(0) >= QLatin1Char('a') && name.at(0) <= QLatin1Char('z'))
            || (name.at(0) >= QLatin1Char('A') && name.at(0) <= QLatin1Char('Z')));
}
} // namespace

std::optional<ZipEntryPath> ZipEntryPath::parse(const QString& entryName)
{
    if (entryName.isEmpty() || entryName.toUtf8().size() > maxPathBytes) return std::nullopt;
    if (entryName.startsWith(QLatin1Char('/')) || entryName.contains(QLatin1Char('\\'))) return std::nullopt;
    if (startsWithDriveLetter(entryName) || hasControlCharacter(entryName)) return std::nullopt;

    QString name = entryName;
    const bool directory = name.endsWith(QLatin1Char('/'));
    // Takes off a single slash, so "a//" becomes "a/", whose empty last component is refused
    // below.
    if (directory) name.chop(1);

    const QStringList components = name.split(QLatin1Char('/'));
    for (const QString& component : components) {
        if (component.isEmpty() || component == QLatin1String(".") || component == QLatin1String(".."))
            return std::nullopt;
        // Counts UTF-8 bytes, not characters: 128 letters "é" are 256 bytes and are refused.
        if (component.toUtf8().size() > maxComponentBytes) return std::nullopt;
    }
    return ZipEntryPath(components, directory);
}

} // namespace ornivel
