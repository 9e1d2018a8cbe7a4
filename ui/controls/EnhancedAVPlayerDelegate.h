#pragma once

namespace ornivel {
class EnhancedAVPlayer;

// Told every time a player's rate is set; reads the rate from the player (above 0: playing).
class EnhancedAVPlayerDelegate {
public:
    virtual ~EnhancedAVPlayerDelegate() = default;
    virtual void enhancedPlayerDidChangeRate(EnhancedAVPlayer* player) = 0;
};

} // namespace ornivel
