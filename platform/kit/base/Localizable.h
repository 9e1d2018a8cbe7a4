#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace ornivel {

// The "Localizable" strings table: {"key": "text"}. The shared table reads
// ":/ornivel/Localizable.json" on first use; a key it does not hold reads as the key itself.
class Localizable {
public:
    static constexpr const char* kResourcePath = ":/ornivel/Localizable.json";

    static Localizable& shared();

    QString string(const QString& key) const;
    bool contains(const QString& key) const { return m_strings.contains(key); }

    // Replaces the table. A document that is not a JSON object fails and keeps the table;
    // entries whose value is not a text are skipped.
    bool load(const QByteArray& json);
    void insert(const QString& key, const QString& text) { m_strings.insert(key, text); }
    void clear() { m_strings.clear(); }

private:
    QHash<QString, QString> m_strings;
};

// The text of a key in the shared "Localizable" table, or the key when the table has none.
QString localized(const QString& key);

} // namespace ornivel
