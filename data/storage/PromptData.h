#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace ornivel {

// One prompt-history entry, detached from the database.
struct PromptData {
    QUuid id;
    QDateTime creationTime;
    QString promptText;
    std::optional<QString> negativePromptText;

    bool operator==(const PromptData&) const = default;
};

} // namespace ornivel
