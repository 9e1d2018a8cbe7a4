/*
 * Defines two value types that the object store can save, each offering schema(), toRow() and
 * fromRow(). The store's tests declare the schema when opening a file, and the two conversions
 * carry an object to a row and back. Both types compare by value, so a test can check an object
 * that made the round trip.
 */
#pragma once

#include "platform/objectstore/ObjectMapping.h"
#include "platform/objectstore/ObjectRow.h"
#include "platform/objectstore/ObjectSchema.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace ornivel::test {

// Two small stored classes for the object-store tests: Note has a property of every kind, a
// primary key and two indexes, written by hand; Entry has no key and goes through ObjectMapping.
struct Note {
    QUuid id;
    QString title;
    std::optional<QString> body;
    std::optional<qint64> count;
    std::optional<bool> flag;
    QDateTime at;
    TextList tags;

    bool operator==(const Note&) const = default;

    static const ObjectSchema& schema()
    {
        // The first flag marks a property as optional and the second as the primary key. The list
        // at the end declares one index on title and one on at.
        static const ObjectSchema schema(QStringLiteral("Note"), {
            {QStringLiteral("id"), PropertyType::Uuid, false, true},
            {QStringLiteral("title"), PropertyType::Text, false, false},
            {QStringLiteral("body"), PropertyType::Text, true, false},
            {QStringLiteral("count"), PropertyType::Integer, true, false},
            {QStringLiteral("flag"), PropertyType::Boolean, true, false},
            {QStringLiteral("at"), PropertyType::Date, false, false},
            {QStringLiteral("tags"), PropertyType::TextList, false, false},
        }, {{QStringLiteral("title")}, {QStringLiteral("at")}});
        return schema;
    }

    // The names must match those in schema(); an optional without a value is handed on as it is.
    ObjectRow toRow() const
    {
        ObjectRow row;
        row.set(QStringLiteral("id"), id);
        row.set(QStringLiteral("title"), title);
        row.set(QStringLiteral("body"), body);
        row.set(QStringLiteral("count"), count);
        row.set(QStringLiteral("flag"), flag);
        row.set(QStringLiteral("at"), at);
        row.set(QStringLiteral("tags"), tags);
        return row;
    }

    static Note fromRow(const ObjectRow& row)
    {
        // The values follow the order of the fields above, so a new field needs its place here
        // too. Required properties missing from the row become null or empty values, while
        // optional ones stay absent.
        return Note{row.uuid(QStringLiteral("id")).value_or(QUuid()),
                    row.text(QStringLiteral("title")).value_or(QString()),
                    row.text(QStringLiteral("body")),
                    row.integer(QStringLiteral("count")),
                    row.boolean(QStringLiteral("flag")),
                    row.date(QStringLiteral("at")).value_or(QDateTime()),
                    row.textList(QStringLiteral("tags"))};
    }
};

// A class without a primary key.
struct Entry {
    QString name;
    qint64 rank = 0;

    bool operator==(const Entry&) const = default;

    static const ObjectMapping<Entry>& mapping()
    {
        // Schema and both conversions come from this one mapping, so a new property is added here
        // once.
        static const auto mapping = ObjectMapping<Entry>(QStringLiteral("Entry"))
                                        .property(QStringLiteral("name"), &Entry::name)
                                        .property(QStringLiteral("rank"), &Entry::rank);
        return mapping;
    }
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static Entry fromRow(const ObjectRow& row) { return mapping().fromRow(row); }
};

} // namespace ornivel::test
