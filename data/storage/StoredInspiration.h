#pragma once

#include "data/records/Inspiration.h"
#include "platform/objectstore/ObjectMapping.h"

#include <QList>

namespace ornivel {

// A cached inspiration of the remote catalogue. The seed is kept as a signed 64-bit value.
struct StoredInspiration {
    std::optional<qint64> inspiration_id;
    std::optional<QString> prompt;
    std::optional<QString> inspiration_thumb;
    std::optional<qint64> style_id;
    std::optional<QString> aspect_ratio;
    std::optional<qint64> seed;
    std::optional<qint64> uniqueStyleID;

    StoredInspiration() = default;
    // An absent seed is stored as 0; a seed above the signed range is clamped to its largest value.
    explicit StoredInspiration(const Inspiration& inspiration);
    // Absent numbers and texts read as 0 and the empty text; a negative stored seed reads as 0.
    Inspiration toInspiration() const;

    // See CatalogueCache: one transaction, false when the database cannot be opened or written.
    static bool replaceAll(const QList<Inspiration>& inspirations);
    static QList<Inspiration> loadAll();

    static const ObjectMapping<StoredInspiration>& mapping();
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static StoredInspiration fromRow(const ObjectRow& row) { return mapping().fromRow(row); }

    bool operator==(const StoredInspiration&) const = default;
};

} // namespace ornivel
