#pragma once

namespace ornivel {

// Registers the community card's nib ("CommunityCell"). Call once at start.
void registerCommunityViews();

} // namespace ornivel
