/*
 * Registers the factory for the inpainting edit sheet; each run of it puts a new
 * IPEditBottomViewController at the root of a new NavigationController.
 */
#include "features/roads/inpainting/edit/IPEditScreens.h"

#include "features/roads/inpainting/edit/IPEditBottomViewController.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerIPEditScreens()
{
    Storyboard::registerFactory(IPEditSheetConfigurable::kStoryboard, IPEditSheetConfigurable::kIdentifier,
                                [] { return std::make_shared<NavigationController>(std::make_shared<IPEditBottomViewController>()); });
}

} // namespace ornivel
