#pragma once

#include "data/storage/PromptData.h"
#include "platform/objectstore/ObjectMapping.h"

namespace ornivel {

// A prompt-history entry as the database keeps it; the history is shown newest first by
// creationTime, the time it was last recorded.
struct StoredPromptData {
    QUuid id;
    QDateTime creationTime;
    QString promptText;
    std::optional<QString> negativePromptText;

    StoredPromptData() = default;
    explicit StoredPromptData(const PromptData& promptData);
    PromptData toPromptData() const&;
    PromptData toPromptData() &&;

    static const ObjectMapping<StoredPromptData>& mapping();
    static const ObjectSchema& schema() { return mapping().schema(); }
    ObjectRow toRow() const { return mapping().toRow(*this); }
    static StoredPromptData fromRow(const ObjectRow& row) { return mapping().fromRow(row); }

    bool operator==(const StoredPromptData&) const = default;
};

} // namespace ornivel
