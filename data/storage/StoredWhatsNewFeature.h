#pragma once

#include "platform/objectstore/ObjectMapping.h"

namespace ornivel {

// A what's-new entry. The class belongs to the database's schema so that files keep its table,
// but nothing in the app reads or writes it.
struct StoredWhatsNewFeature {
    QUuid id;
    std::optional<QString> featureTitle;
    std::optional<QString> featureDescription;
    std::optional<QString> version;
    std::optional<QString> uploadDate;
    std::optional<QString> videoPath;
    std::optional<QString> thumbnail;
    std::optional<bool> enableUponAppOpen;

    static const ObjectMapping<StoredWhatsNewFeature>& mapping();
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static StoredWhatsNewFeature fromRow(const ObjectRow& row) { return mapping().fromRow(row); }

    bool operator==(const StoredWhatsNewFeature&) const = default;
};

} // namespace ornivel
