/*
 * Registers factories for the two screens under their own storyboard and identifier constants, so
 * Storyboard can build them by name. Registration must come before a lookup of either name; a
 * factory makes a new controller at each call.
 */
#include "features/blocks/single_result/SingleResultScreens.h"

#include "features/blocks/single_result/ImageResultsViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerSingleResultScreens()
{
    Storyboard::registerFactory(SingleImageResultViewController::kStoryboard, SingleImageResultViewController::kIdentifier,
                                [] { return std::make_shared<SingleImageResultViewController>(); });
    Storyboard::registerFactory(ImageResultsViewController::kStoryboard, ImageResultsViewController::kIdentifier,
                                [] { return std::make_shared<ImageResultsViewController>(); });
}

} // namespace ornivel
