#pragma once

#include "data/records/Style.h"
#include "platform/objectstore/ObjectMapping.h"

namespace ornivel {

// A style marked as favourite in one feature's picker: a full copy of the catalogue entry at the
// time it was marked. Identified by styleIdentifier and featureType; nothing keeps that pair unique.
struct StoredFavouriteStyle {
    QString featureType;
    qint64 styleIdentifier = 0;
    std::optional<qint64> styleId;
    std::optional<QString> styleName;
    std::optional<QString> styleThumb;
    std::optional<QString> initPrompt;
    std::optional<QString> initNegPrompt;
    std::optional<bool> isPopular;

    StoredFavouriteStyle() = default;
    StoredFavouriteStyle(const Style& style, const QString& featureType);
    Style toStyle() const;

    static const ObjectMapping<StoredFavouriteStyle>& mapping();
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static StoredFavouriteStyle fromRow(const ObjectRow& row) { return mapping().fromRow(row); }

    bool operator==(const StoredFavouriteStyle&) const = default;
};

} // namespace ornivel
