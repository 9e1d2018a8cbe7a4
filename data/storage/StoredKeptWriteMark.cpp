/*
 * Describes the stored mark to the object store, with origin as the primary key that identifies a
 * mark and sequence as an ordinary property.
 */
#include "data/storage/StoredKeptWriteMark.h"

namespace ornivel {

const ObjectMapping<StoredKeptWriteMark>& StoredKeptWriteMark::mapping()
{
    using S = StoredKeptWriteMark;
    static const auto mapping = ObjectMapping<S>(QStringLiteral("StoredKeptWriteMark"))
                                    .primaryKey(QStringLiteral("origin"), &S::origin)
                                    .property(QStringLiteral("sequence"), &S::sequence);
    return mapping;
}

} // namespace ornivel
