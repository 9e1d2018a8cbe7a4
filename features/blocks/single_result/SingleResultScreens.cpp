#include "features/results/single/SingleResultScreens.h"

#include "features/results/single/ImageResultsViewController.h"
#include "features/results/single/SingleImageResultViewController.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

void registerSingleResultScreens()
{
    Storyboard::registerFactory(SingleImageResultViewController::kStoryboard, SingleImageResultViewController::kIdentifier,
                                [] { return std::make_shared<SingleImageResultViewController>(); });
    Storyboard::registerFactory(ImageResultsViewController::kStoryboard, ImageResultsViewController::kIdentifier,
                                [] { return std::make_shared<ImageResultsViewController>(); });
}

} // namespace ornivel
