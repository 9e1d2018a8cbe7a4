#pragma once

namespace ornivel {

// What the ads SDK reports once its initialisation has finished.
struct AdsInitializationStatus {
    bool ready = false;

    bool operator==(const AdsInitializationStatus&) const = default;
};

} // namespace ornivel
