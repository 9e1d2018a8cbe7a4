#pragma once

#include "platform/core/Result.h"
#include "platform/objectstore/ObjectStoreConfiguration.h"

struct sqlite3;

namespace ornivel {

// Brings a freshly opened file to the configured schema. Internal to the object store.
class SchemaUpdate {
public:
    static Outcome<> apply(sqlite3* db, const ObjectStoreConfiguration& configuration);
    // For a file that can only be read: fails only where apply() would refuse the file (a newer
    // version, tables not made by this store); what it would add is left missing.
    static Outcome<> checkReadable(sqlite3* db, const ObjectStoreConfiguration& configuration);
};

} // namespace ornivel
