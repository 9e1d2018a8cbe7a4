/*
 * Fills a table of named colours from JSON and answers lookups by name and style. The shared
 * catalogue is built on first use, from the resource file if there is one, and otherwise starts
 * empty. Loading goes from loadFile through load to parseHex, and lookups through color to entry.
 */
#include "platform/kit/base/ColorCatalog.h"

#include "platform/core/Diagnostics.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace ornivel {

ColorCatalog& ColorCatalog::shared()
{
    static ColorCatalog* catalog = [] {
        auto* c = new ColorCatalog;
        // Checked first because a missing resource would otherwise make loadFile log a failure;
        // here it simply leaves the catalogue empty.
        if (QFile::exists(QString::fromLatin1(kResourcePath))) c->loadFile(QString::fromLatin1(kResourcePath));
        return c;
    }();
    return *catalog;
}

bool ColorCatalog::contains(const QString& name) const
{
    return m_entries.contains(name);
}

std::optional<ColorCatalog::Entry> ColorCatalog::entry(const QString& name) const
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd()) return std::nullopt;
    return *it;
}

std::optional<QColor> ColorCatalog::color(const QString& name, UserInterfaceStyle style) const
{
    const auto found = entry(name);
    if (!found) return std::nullopt;
    return style == UserInterfaceStyle::Dark ? found->dark : found->light;
}

bool ColorCatalog::load(const QByteArray& json)
{
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
    // tested below.
    const auto document = nlohmann::json::parse(json.constBegin(), json.constEnd(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Diagnostics::log(QStringLiteral("ColorCatalog.load"), QStringLiteral("the colour table is not a JSON object"));
        return false;
    }
    // Built aside and swapped in at the end, so a rejected document leaves the old table
    // untouched. An empty JSON object is accepted and empties the table.
    QHash<QString, Entry> entries;
    for (const auto& [key, value] : document.items()) {
        const QString name = QString::fromStdString(key);
        std::optional<QColor> light;
        std::optional<QColor> dark;
        if (value.is_object()) {
            if (auto it = value.find("light"); it != value.end() && it->is_string())
                light = parseHex(QString::fromStdString(it->get<std::string>()));
            if (auto it = value.find("dark"); it != value.end()) {
                if (it->is_string()) dark = parseHex(QString::fromStdString(it->get<std::string>()));
                // A dark value that is present but malformed rejects the whole entry by dropping
                // its light value. Only a missing dark value falls back to the light one.
                if (!dark) light.reset();
            }
        }
        if (!light) {
            Diagnostics::log(QStringLiteral("ColorCatalog.load"), QStringLiteral("colour \"%1\" is malformed").arg(name));
            // One bad entry does not fail the load: the rest are kept and the result is still
            // true.
            continue;
        }
        entries.insert(name, Entry{*light, dark.value_or(*light)});
    }
    m_entries = std::move(entries);
    return true;
}

bool ColorCatalog::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Diagnostics::log(QStringLiteral("ColorCatalog.loadFile"), QStringLiteral("cannot read %1").arg(path));
        return false;
    }
    return load(file.readAll());
}

void ColorCatalog::insert(const QString& name, Entry entry)
{
    m_entries.insert(name, entry);
}

void ColorCatalog::clear()
{
    m_entries.clear();
}

std::optional<QColor> ColorCatalog::parseHex(const QString& text)
{
    if (!text.startsWith(QLatin1Char('#'))) return std::nullopt;
    const QStringView digits = QStringView(text).mid(1);
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    if (digits.size() == 6) return QColor::fromRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    // With eight digits the alpha is the lowest byte, so each colour channel sits 8 bits higher
    // than in the six-digit form: "#FF800040" gives red 255, green 128, blue 0 and alpha 64.
    return QColor::fromRgb((value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

} // namespace ornivel
