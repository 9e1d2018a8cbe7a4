#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace ornivel {

// One bookmarked negative prompt with its tags, detached from the database.
struct NegativePromptData {
    QUuid id;
    QDateTime creationTime;
    QStringList tags;
    std::optional<QString> negativePromptText;

    bool operator==(const NegativePromptData&) const = default;
};

} // namespace ornivel
