/*
 * Loads a JSON object of texts into a hash and looks keys up in it, with one shared table behind
 * localized.
 */
#include "platform/kit/base/Localizable.h"

#include "platform/core/Diagnostics.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace ornivel {

Localizable& Localizable::shared()
{
    static Localizable* table = [] {
        auto* t = new Localizable;
        QFile file(QString::fromLatin1(kResourcePath));
        // When the resource cannot be opened the table stays empty, and each look-up gives back
        // its key.
        if (file.open(QIODevice::ReadOnly)) t->load(file.readAll());
        return t;
    }();
    return *table;
}

QString Localizable::string(const QString& key) const
{
    return m_strings.value(key, key);
}

bool Localizable::load(const QByteArray& json)
{
    // The last argument turns exceptions off, so a syntax error comes back as a discarded
    // document.
    const auto document = nlohmann::json::parse(json.constBegin(), json.constEnd(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Diagnostics::log(QStringLiteral("Localizable.load"), QStringLiteral("the strings table is not a JSON object"));
        return false;
    }
    QHash<QString, QString> strings;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) continue;
        strings.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
    }
    // The new table replaces the old one whole: keys the document lacks are gone afterwards.
    m_strings = std::move(strings);
    return true;
}

QString localized(const QString& key)
{
    return Localizable::shared().string(key);
}

} // namespace ornivel
