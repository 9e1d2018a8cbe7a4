/*
 * Keeps a list of changes and can replay it on a database transaction, replay it on rows already
 * read, or turn it into JSON and back. Both replays walk the changes in order, so a later change
 * sees the effect of an earlier one: adding key 1 and then removing it leaves no such object. A
 * change uses only the fields its kind needs, and toJson() writes just those. fromJson() checks
 * classes, property names and value shapes, and gives a whole batch or none.
 */
#include "platform/objectstore/WriteBatch.h"

#include "platform/objectstore/RowSelection.h"
#include "platform/objectstore/WriteTransaction.h"

#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace ornivel {

namespace {

// One value as a one-key object naming its kind; an absent value as null. Integers go as text,
// which JSON numbers cannot hold exactly past 2^53.
QJsonValue valueToJson(const PropertyValue& value)
{
    // One overload for each kind a PropertyValue can hold: the integer 7 becomes {"i":"7"}.
    // valueFromJson() must know the same letters.
    struct Encode {
        QJsonValue operator()(std::monostate) const { return QJsonValue::Null; }
        QJsonValue operator()(qint64 v) const { return QJsonObject{{QStringLiteral("i"), QString::number(v)}}; }
        QJsonValue operator()(bool v) const { return QJsonObject{{QStringLiteral("b"), v}}; }
        QJsonValue operator()(const QString& v) const { return QJsonObject{{QStringLiteral("t"), v}}; }
        QJsonValue operator()(const QDateTime& v) const
        {
            // An invalid date is {"d":null}, which keeps it apart from an absent value, written as
            // plain null. A valid one keeps its instant in milliseconds but not its time zone, and
            // is read back as UTC.
            return QJsonObject{{QStringLiteral("d"), v.isValid() ? QJsonValue(QString::number(v.toMSecsSinceEpoch())) : QJsonValue()}};
        }
        QJsonValue operator()(const QUuid& v) const { return QJsonObject{{QStringLiteral("u"), v.toString(QUuid::WithoutBraces)}}; }
        QJsonValue operator()(const TextList& v) const
        {
            QJsonArray list;
            for (const std::optional<QString>& text : v) list.append(text ? QJsonValue(*text) : QJsonValue());
            return QJsonObject{{QStringLiteral("l"), list}};
        }
    };
    return std::visit(Encode{}, value);
}

// The outer optional tells bad data from good: nullopt means the data cannot be read, while a
// PropertyValue holding nothing is a proper absent value.
std::optional<PropertyValue> valueFromJson(const QJsonValue& data)
{
    // Only an explicit null counts as absent. A missing key gives an undefined value, which is not
    // null and turns into an empty object, so the size check below refuses it.
    if (data.isNull()) return PropertyValue();
    const QJsonObject object = data.toObject();
    if (object.size() != 1) return std::nullopt;
    const QString kind = object.begin().key();
    const QJsonValue v = object.begin().value();
    bool ok = false;
    if (kind == u"i" && v.isString()) {
        // ok is false for text that is not a number or does not fit 64 bits, and control then
        // falls to the nullopt at the end.
        const qint64 n = v.toString().toLongLong(&ok);
        if (ok) return PropertyValue(n);
    } else if (kind == u"b" && v.isBool()) {
        return PropertyValue(v.toBool());
    } else if (kind == u"t" && v.isString()) {
        return PropertyValue(v.toString());
    } else if (kind == u"d") {
        if (v.isNull()) return PropertyValue(QDateTime());
        const qint64 ms = v.toString().toLongLong(&ok);
        if (ok) return PropertyValue(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
    } else if (kind == u"u" && v.isString()) {
        const QUuid uuid(v.toString());
        // QUuid gives the null id for text it cannot parse, so a null result is accepted only when
        // the text spells the null id itself.
        if (!uuid.isNull() || v.toString() == QUuid().toString(QUuid::WithoutBraces)) return PropertyValue(uuid);
    } else if (kind == u"l" && v.isArray()) {
        TextList list;
        for (const QJsonValue& text : v.toArray()) {
            if (text.isNull()) list.append(std::nullopt);
            else if (text.isString()) list.append(text.toString());
            else return std::nullopt;
        }
        return PropertyValue(list);
    }
    return std::nullopt;
}

} // namespace

QJsonArray WriteBatch::toJson() const
{
    // Indexed by the value of Kind, so the order must follow the enum; fromJson() compares with
    // the same words.
    static const char* const kinds[] = {"add", "addOrUpdate", "remove", "removeAll"};
    QJsonArray changes;
    for (const Change& change : m_changes) {
        QJsonObject item{{QStringLiteral("kind"), QLatin1String(kinds[int(change.kind)])},
                         {QStringLiteral("class"), change.schema->className()}};
        switch (change.kind) {
        case Kind::add:
        case Kind::addOrUpdate: {
            QJsonObject row;
            for (qsizetype i = 0; i < change.row.names().size(); ++i) row.insert(change.row.names()[i], valueToJson(change.row.valueAt(i)));
            item.insert(QStringLiteral("row"), row);
            break;
        }
        case Kind::remove: item.insert(QStringLiteral("key"), valueToJson(change.key)); break;
        case Kind::removeAll: {
            QJsonArray conditions;
            // Only the conditions are written; a query's sort, cursor and window do not survive
            // the trip.
            for (const ObjectQuery::Condition& condition : change.query.conditions())
                conditions.append(QJsonObject{{QStringLiteral("property"), condition.property}, {QStringLiteral("value"), valueToJson(condition.value)}});
            item.insert(QStringLiteral("where"), conditions);
            break;
        }
        }
        changes.append(item);
    }
    return changes;
}

std::optional<WriteBatch> WriteBatch::fromJson(const QJsonArray& data, const QList<ObjectSchema>& classes)
{
    WriteBatch batch;
    for (const QJsonValue& value : data) {
        const QJsonObject item = value.toObject();
        const QString className = item.value(QStringLiteral("class")).toString();
        const auto schema = std::find_if(classes.begin(), classes.end(), [&](const ObjectSchema& s) { return s.className() == className; });
        if (schema == classes.end()) return std::nullopt;
        const QString kind = item.value(QStringLiteral("kind")).toString();
        // The schema pointer refers into classes itself, so growing or replacing that list would
        // leave the batch pointing at nothing.
        Change change{Kind::add, &*schema, {}, {}, {}};
        if (kind == u"add" || kind == u"addOrUpdate") {
            change.kind = kind == u"add" ? Kind::add : Kind::addOrUpdate;
            const QJsonObject row = item.value(QStringLiteral("row")).toObject();
            for (auto it = row.begin(); it != row.end(); ++it) {
                const std::optional<PropertyValue> property = valueFromJson(it.value());
                // One unknown property or unreadable value refuses the whole batch, so its other
                // changes are not made without this one.
                if (!property || !schema->property(it.key())) return std::nullopt;
                change.row.set(it.key(), *property);
            }
        } else if (kind == u"remove") {
            change.kind = Kind::remove;
            const std::optional<PropertyValue> key = valueFromJson(item.value(QStringLiteral("key")));
            if (!key) return std::nullopt;
            change.key = *key;
        } else if (kind == u"removeAll") {
            change.kind = Kind::removeAll;
            // An empty list of conditions yields a query that selects the whole class.
            for (const QJsonValue& condition : item.value(QStringLiteral("where")).toArray()) {
                const QString property = condition.toObject().value(QStringLiteral("property")).toString();
                const std::optional<PropertyValue> v = valueFromJson(condition.toObject().value(QStringLiteral("value")));
                if (!v || !schema->property(property)) return std::nullopt;
                change.query.where(property, *v);
            }
        } else {
            return std::nullopt;
        }
        batch.m_changes.append(std::move(change));
    }
    return batch;
}

bool WriteBatch::touches(const ObjectSchema& schema) const
{
    // Compared by class name, not by address, because a batch from fromJson() may point at other
    // ObjectSchema objects than T::schema() gives.
    return std::any_of(m_changes.begin(), m_changes.end(),
                       [&schema](const Change& change) { return change.schema->className() == schema.className(); });
}

void WriteBatch::applyTo(WriteTransaction& transaction) const
{
    for (const Change& change : m_changes) {
        // The results of the calls below are not looked at: a failure stays in the transaction and
        // ends the loop here on the next round.
        if (transaction.failed()) return;
        switch (change.kind) {
        case Kind::add: transaction.add(*change.schema, change.row); break;
        case Kind::addOrUpdate: transaction.addOrUpdate(*change.schema, change.row); break;
        case Kind::remove: transaction.remove(*change.schema, change.key); break;
        case Kind::removeAll: transaction.removeAll(*change.schema, change.query); break;
        }
    }
}

void WriteBatch::applyTo(const ObjectSchema& schema, QList<ObjectRow>& storedOrder) const
{
    const PropertySchema* primaryKey = schema.primaryKey();
    // Builds a test for the row with the given key. The inner lambda holds the key by reference,
    // so the key must outlive it. Without a primary key it matches no row: addOrUpdate then
    // appends and remove does nothing.
    const auto hasKey = [primaryKey](const PropertyValue& key) {
        return [primaryKey, &key](const ObjectRow& row) { return primaryKey && row.value(primaryKey->name) == key; };
    };
    for (const Change& change : m_changes) {
        if (change.schema->className() != schema.className()) continue;
        switch (change.kind) {
        case Kind::add: storedOrder.append(change.row); break;
        case Kind::addOrUpdate: {
            const PropertyValue key = primaryKey ? change.row.value(primaryKey->name) : PropertyValue();
            const auto stored = std::find_if(storedOrder.begin(), storedOrder.end(), hasKey(key));
            // The whole row is replaced, not merged, and keeps its place in the list; a new key
            // goes to the end.
            if (stored != storedOrder.end()) *stored = change.row;
            else storedOrder.append(change.row);
            break;
        }
        case Kind::remove: storedOrder.removeIf(hasKey(change.key)); break;
        case Kind::removeAll:
            storedOrder.removeIf([&](const ObjectRow& row) { return RowSelection::matches(row, change.query.conditions()); });
            break;
        }
    }
}

} // namespace ornivel
