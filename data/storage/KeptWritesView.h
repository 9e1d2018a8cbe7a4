#pragma once

#include "platform/objectstore/ObjectQuery.h"
#include "platform/objectstore/ObjectRow.h"
#include "platform/core/Result.h"
#include "platform/objectstore/ObjectSchema.h"
#include "platform/objectstore/WriteBatch.h"

#include <QList>

#include <optional>

namespace ornivel {

class ObjectStore;

// What a read of one class gives once the kept writes are made, without reading the whole class:
// the kept changes are laid over the page or count the database gives. Kept objects come after
// every stored one in stored order; objects the kept writes delete by key are left out of the
// database's page, which is read that many objects longer to make up for them. Changes whose
// effect on the stored objects cannot be told from the query alone (an add-or-update of a stored
// object, a deletion by conditions that only part of the query's objects meet, a page that
// begins after a changed object) cannot be laid over: the caller answers those over every object
// the query's conditions select.
class KeptWritesView {
public:
    KeptWritesView(const ObjectSchema& schema, const QList<WriteBatch::Change>& changes, const QList<ObjectQuery::Condition>& conditions);

    // Whether the query (over the conditions given above) can be answered by laying over.
    bool overlays(const ObjectQuery& query) const;
    bool overlaysCount() const { return m_overlays; }

    // The query's objects (store may be null: nothing is stored then); only where overlays().
    Result<QList<ObjectRow>> select(const ObjectStore* store, const ObjectQuery& query) const;
    // How many objects the conditions select; only where overlaysCount().
    Result<qint64> count(const ObjectStore* store) const;

private:
    bool hidden(const PropertyValue& key) const;
    bool kept(const PropertyValue& key) const;

    const ObjectSchema& m_schema;
    QList<ObjectQuery::Condition> m_conditions;
    // Whether the database's answer with the changes laid over it is the answer.
    bool m_overlays = true;
    // A deletion by conditions that every object of the query meets: no stored object is shown.
    bool m_storedCleared = false;
    // The primary keys of stored objects the changes delete or replace.
    QList<PropertyValue> m_hiddenKeys;
    // The kept objects the conditions select, in stored order.
    QList<ObjectRow> m_rows;
};

} // namespace ornivel
