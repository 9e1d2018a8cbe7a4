#pragma once

#include "features/blocks/results/VariationsCustomizableData.h"

#include <QString>

#include <optional>

namespace ornivel {

// The settings of one variations request as the user chose them.
struct VariationData {
    QString prompt;
    std::optional<QString> negativePrompt;
    float alterationValue = 0.0f; // sent as the variation request's strength

    bool operator==(const VariationData&) const = default;
};

static_assert(VariationsCustomizableData<VariationData>);

} // namespace ornivel
