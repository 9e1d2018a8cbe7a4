#pragma once

#include "data/storage/NegativePromptData.h"
#include "platform/objectstore/ObjectMapping.h"

namespace ornivel {

// A bookmarked negative prompt as the database keeps it. The tags are a list of optional texts;
// entries written by this app are always present.
struct StoredNegativePromptData {
    QUuid id;
    QDateTime creationTime;
    TextList tags;
    std::optional<QString> negativePromptText;

    StoredNegativePromptData() = default;
    explicit StoredNegativePromptData(const NegativePromptData& negativePromptData);
    // Absent entries of the stored list are left out of the tags.
    NegativePromptData toNegativePromptData() const;

    static const ObjectMapping<StoredNegativePromptData>& mapping();
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static StoredNegativePromptData fromRow(const ObjectRow& row) { return mapping().fromRow(row); }

    bool operator==(const StoredNegativePromptData&) const = default;
};

} // namespace ornivel
