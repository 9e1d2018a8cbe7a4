/*
 * Ties the two batch-upscale screens to their identifiers in one storyboard, each with a factory
 * that makes a new controller per call. openResults then asks the storyboard for the results
 * screen by its identifier.
 */
#include "features/roads/face/batch/BatchUpscaleScreens.h"

#include "features/roads/face/batch/BatchUpscaleResultsViewController.h"
#include "features/roads/face/batch/BatchUpscaleViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerBatchUpscaleScreens()
{
    const QString storyboard = BatchUpscaleViewController::kStoryboard;
    Storyboard::registerFactory(storyboard, BatchUpscaleViewController::kIdentifier,
                                [] { return std::make_shared<BatchUpscaleViewController>(); });
    Storyboard::registerFactory(storyboard, BatchUpscaleResultsViewController::kIdentifier,
                                [] { return std::make_shared<BatchUpscaleResultsViewController>(); });
}

} // namespace ornivel
