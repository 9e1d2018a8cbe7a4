#pragma once

#include "platform/kit/base/UserInterfaceStyle.h"

namespace ornivel {

// The environment a view controller is drawn in. The style is always resolved here: light or dark.
struct TraitCollection {
    UserInterfaceStyle userInterfaceStyle = UserInterfaceStyle::Light;

    bool operator==(const TraitCollection&) const = default;
};

} // namespace ornivel
