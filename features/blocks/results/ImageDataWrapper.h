#pragma once

#include "features/blocks/results/ImageProvider.h"
#include "features/blocks/jobs/ImageSettingsProvidable.h"

namespace ornivel {

// One result picture together with the request settings that produced it.
struct ImageDataWrapper {
    ImageProvider imageProvider;
    ImageSettingsProvidable imageSettingsProvider;

    bool operator==(const ImageDataWrapper&) const = default;
};

} // namespace ornivel
