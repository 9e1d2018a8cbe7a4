/*
 * Registers the factory for the inpainting advanced-settings sheet; each time the factory runs, it
 * builds a new feature controller and wraps it in a new IPAdvanceNav.
 */
#include "features/roads/inpainting/advanced/InpaintingAdvanceScreens.h"

#include "features/roads/inpainting/advanced/IPAdvanceFeatureViewController.h"
#include "features/roads/inpainting/advanced/IPAdvanceNav.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerInpaintingAdvanceScreens()
{
    Storyboard::registerFactory(IPAdvanceNav::kStoryboard, IPAdvanceNav::kIdentifier,
                                [] { return std::make_shared<IPAdvanceNav>(std::make_shared<IPAdvanceFeatureViewController>()); });
}

} // namespace ornivel
