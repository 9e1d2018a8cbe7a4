#pragma once

namespace ornivel {

// Registers the result collections with the storyboards: "ResultCollectionsComponent" (initial:
// "ResultCollectionsComponentViewController"; "CollectionRowChildController") and
// "ResultCollections" ("DiscardCollectionResultViewController"). Call once at start.
void registerResultCollectionsScreens();

} // namespace ornivel
