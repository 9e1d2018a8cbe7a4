#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One tip of the textual onboarding. The list of these comes from remote configuration and is
// also kept, encoded, in the user-defaults store.
struct TextualFeatureOnboardingModel {
    std::optional<QString> featureId; // key "feature_id"
    std::optional<QString> description;
    std::optional<bool> enableOnboarding; // key "enable_onboarding"; absent counts as false

    static Result<TextualFeatureOnboardingModel, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const TextualFeatureOnboardingModel&) const = default;
};

} // namespace ornivel
