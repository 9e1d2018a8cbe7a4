#pragma once

#include "data/records/Model.h"
#include "platform/objectstore/ObjectMapping.h"

namespace ornivel {

// A generation model marked as favourite in one feature's picker: a full copy of the catalogue
// entry at the time it was marked. A model without an id is kept under modelIdentifier -1.
struct StoredFavouriteModel {
    static constexpr qint64 noIdentifier = -1;

    QString featureType;
    qint64 modelIdentifier = noIdentifier;
    std::optional<qint64> modelId;
    std::optional<QString> name;
    std::optional<QString> thumb;
    std::optional<bool> isHdrEnabled;
    std::optional<bool> isStepsSliderEnabled;
    std::optional<bool> isUnclipEnabled;
    std::optional<bool> variateEnabled;
    std::optional<bool> isPopular;
    std::optional<qint64> loadingTimer;

    StoredFavouriteModel() = default;
    StoredFavouriteModel(const Model& model, const QString& featureType);
    // The id is always present, -1 included.
    Model toModel() const;

    static const ObjectMapping<StoredFavouriteModel>& mapping();
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static StoredFavouriteModel fromRow(const ObjectRow& row) { return mapping().fromRow(row); }

    bool operator==(const StoredFavouriteModel&) const = default;
};

} // namespace ornivel
