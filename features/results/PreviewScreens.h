#pragma once

namespace ornivel {

// Registers the full-screen viewers: "ResultCollections"
// ("SingleResultCollectionFullScreenImagePreviewViewController") and "Main"
// ("FullScreenImageViewController"). Call once at start.
void registerPreviewScreens();

} // namespace ornivel
