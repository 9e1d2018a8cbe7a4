#pragma once

namespace ornivel {

// Registers the storyboard "BatchUpscale": the batch-upscale screen and its results.
void registerBatchUpscaleScreens();

} // namespace ornivel
