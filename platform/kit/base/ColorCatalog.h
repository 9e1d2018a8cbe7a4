#pragma once

#include "platform/kit/base/UserInterfaceStyle.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>

#include <optional>

namespace ornivel {

// The named colours of the app, each with a light and a dark value. The shared catalogue reads
// ":/ornivel/colors.json" on first use: {"Name": {"light": "#RRGGBB", "dark": "#RRGGBB"}}, where
// "dark" may be left out (the light value is used) and "#RRGGBBAA" gives a colour with alpha.
class ColorCatalog {
public:
    struct Entry {
        QColor light;
        QColor dark;
        bool operator==(const Entry&) const = default;
    };

    static constexpr const char* kResourcePath = ":/ornivel/colors.json";

    static ColorCatalog& shared();

    bool contains(const QString& name) const;
    std::optional<QColor> color(const QString& name, UserInterfaceStyle style) const;
    std::optional<Entry> entry(const QString& name) const;

    // Replaces the table with the colours of a JSON document. A document that is not a JSON
    // object fails and leaves the table as it was; entries with a malformed value are skipped
    // with a diagnostics line.
    bool load(const QByteArray& json);
    bool loadFile(const QString& path);
    void insert(const QString& name, Entry entry);
    void clear();

    // "#RRGGBB" or "#RRGGBBAA"; anything else gives nothing.
    static std::optional<QColor> parseHex(const QString& text);

private:
    QHash<QString, Entry> m_entries;
};

} // namespace ornivel
