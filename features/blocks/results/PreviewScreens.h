#pragma once

namespace ornivel {

// Registers the screens a result opens: the full-screen viewers, "ResultCollections"
// ("SingleResultCollectionFullScreenImagePreviewViewController") and "Main"
// ("FullScreenImageViewController"), and the customise sheet, "CustomizeResult"
// ("CustomizeResultBottomSheetViewController"). Call once at start.
void registerPreviewScreens();

} // namespace ornivel
