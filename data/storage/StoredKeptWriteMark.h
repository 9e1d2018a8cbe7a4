#pragma once

#include "platform/objectstore/ObjectMapping.h"

namespace ornivel {

// The last kept write of one run's journal that reached the database, written in the same
// transaction as that write: a journal read again after a kill that came between the write and
// the journal's removal skips what is already made. The store's own bookkeeping, beside the
// app's classes, its table made with the first kept write (LocalStorageManager).
struct StoredKeptWriteMark {
    QString origin;     // the run that kept the writes
    qint64 sequence = 0;

    static const ObjectMapping<StoredKeptWriteMark>& mapping();
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static StoredKeptWriteMark fromRow(const ObjectRow& row) { return mapping().fromRow(row); }

    bool operator==(const StoredKeptWriteMark&) const = default;
};

} // namespace ornivel
