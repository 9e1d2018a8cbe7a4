#pragma once

#include <QString>

#include <optional>

namespace ornivel {

// What the tip of a setting component says: the name over its info button, the bubble's heading
// and text.
struct ComponentTip {
    QString featureId;
    QString infoTextLabel;
    QString heading;
    QString info;

    // The tip of "CFGScale", "Seed", "NegativePrompt", "AddImage" or "Steps"; none for other ids.
    static std::optional<ComponentTip> forFeature(const QString& featureId);
};

} // namespace ornivel
