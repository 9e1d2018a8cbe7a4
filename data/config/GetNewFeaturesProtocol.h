#pragma once

#include "data/records/NewFeature.h"

#include <QList>

#include <optional>

namespace ornivel {

// Remote configuration "features_in_whats_new" as the what's-new entries; none while there is no
// configuration or the value does not decode. Read synchronously, anew on every call; never fails.
class GetNewFeaturesProtocol {
public:
    virtual ~GetNewFeaturesProtocol() = default;
    virtual std::optional<QList<NewFeature>> execute() const = 0;
};

} // namespace ornivel
