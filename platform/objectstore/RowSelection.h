#pragma once

#include "platform/objectstore/ObjectQuery.h"
#include "platform/objectstore/ObjectRow.h"
#include "platform/objectstore/ObjectSchema.h"

#include <QList>

namespace ornivel {

// A query answered over rows held in memory, as the store answers it over its table: the rows
// its conditions select, in its order (ties as it says), from the object after its cursor, within
// its window. Texts compare by their UTF-16 code units.
class RowSelection {
public:
    static QList<ObjectRow> select(const ObjectSchema& schema, const ObjectQuery& query, QList<ObjectRow> storedOrder);
    static bool matches(const ObjectRow& row, const QList<ObjectQuery::Condition>& conditions);
};

} // namespace ornivel
