#include "platform/objectstore/WriteBatch.h"

#include "platform/objectstore/RowSelection.h"
#include "platform/objectstore/WriteTransaction.h"

#include <algorithm>

namespace ornivel {

bool WriteBatch::touches(const ObjectSchema& schema) const
{
    return std::any_of(m_changes.begin(), m_changes.end(),
                       [&schema](const Change& change) { return change.schema->className() == schema.className(); });
}

void WriteBatch::applyTo(WriteTransaction& transaction) const
{
    for (const Change& change : m_changes) {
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
