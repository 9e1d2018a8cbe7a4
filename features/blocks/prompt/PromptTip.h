#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace ornivel {

// One first-use tip of the prompt box: the feature it belongs to and what the bubble says. A
// list tip carries rows with the keys "name" and "icon".
struct PromptTip {
    QString featureId;
    QString heading;
    QString info;
    QList<QMap<QString, QString>> listItems;

    static inline const QString kPromptGenerator = QStringLiteral("PromptGenerator");
    static inline const QString kRandomPrompt = QStringLiteral("RandomPrompt");
    static inline const QString kTagKeywords = QStringLiteral("TagKeywords");
    static inline const QString kPromptFeatures = QStringLiteral("PromptFeatures");

    static std::optional<PromptTip> forFeature(const QString& featureId);

    bool operator==(const PromptTip&) const = default;
};

} // namespace ornivel
