#pragma once

#include "data/records/SampleAsset.h"
#include "platform/objectstore/ObjectMapping.h"

#include <QList>

namespace ornivel {

// A cached generative-fill sample asset of the remote catalogue.
struct StoredSampleAssets {
    std::optional<qint64> asset_id;
    std::optional<QString> asset_thumb;
    std::optional<QString> asset_original;
    std::optional<QString> asset_video;

    StoredSampleAssets() = default;
    explicit StoredSampleAssets(const SampleAsset& asset);
    SampleAsset toSampleAsset() const;

    // See CatalogueCache: one transaction, false when the database cannot be opened or written.
    static bool replaceAll(const QList<SampleAsset>& assets);
    static QList<SampleAsset> loadAll();

    static const ObjectMapping<StoredSampleAssets>& mapping();
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static StoredSampleAssets fromRow(const ObjectRow& row) { return mapping().fromRow(row); }

    bool operator==(const StoredSampleAssets&) const = default;
};

} // namespace ornivel
